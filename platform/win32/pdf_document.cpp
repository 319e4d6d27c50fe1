// The "PDF" printer's pages on Windows: drawn with GDI straight onto the chosen printer (the
// default one, or the one PRINTER names), one print job from Create to Finish. The printer makes
// the file where it is one ("Microsoft Print to PDF" asks for its name); nothing is written into
// the program's folder. Texts are real text in Arial, which every Windows has with Cyrillic.
#include <windows.h>
#include <winspool.h>
#undef DrawText  // the document's own name, not Windows' A/W pair

#include <cmath>
#include <string>
#include <vector>

#include "platform/pdf_document.h"
#include "platform/png.h"
#include "platform/win32/pixels.h"
#include "platform/win32/printers.h"
#include "platform/win32/wide.h"

namespace kvelan::platform {
namespace {

// Without the usual overview's help, note the units: callers give sizes and positions in points
// from the paper's top left corner, and State turns them into device units at the last moment.
constexpr const wchar_t* kFontFamily = L"Arial";
constexpr double kUnderlineOffset = 0.09, kUnderlineThickness = 0.055;
constexpr double kPointsPerInch = 72.0, kTenthsOfMillimetrePerPoint = 254.0 / 72.0;
constexpr double kA4Width = 595.28, kA4Height = 841.89;

// The printer's settings with the page size asked for: A4 by its number, another as its size.
std::vector<BYTE> PageSettings(HANDLE printer, const std::wstring& name, double width,
                               double height) {
  // Without an output buffer this call only returns the size needed, which may exceed DEVMODEW
  // because the driver's private data follows the public part.
  const LONG size = DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(name.c_str()),
                                        nullptr, nullptr, 0);
  // The cast keeps the comparison signed, so a negative error result also ends here with empty
  // settings.
  if (size < static_cast<LONG>(sizeof(DEVMODEW))) return {};
  std::vector<BYTE> bytes(static_cast<std::size_t>(size));
  auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
  if (DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(name.c_str()), mode, nullptr,
                          DM_OUT_BUFFER) != IDOK)
    return {};
  // The tolerance of one point lets a rounded 595 x 842 count as A4 too.
  if (std::abs(width - kA4Width) < 1 && std::abs(height - kA4Height) < 1) {
    mode->dmPaperSize = DMPAPER_A4;
    mode->dmFields |= DM_PAPERSIZE;
  } else {
    mode->dmPaperSize = 0;
    // Paper sizes are in tenths of a millimetre: a width of 612 points gives 612 * 254 / 72 =
    // 2159, that is 215.9 mm.
    mode->dmPaperWidth = static_cast<short>(std::lround(width * kTenthsOfMillimetrePerPoint));
    mode->dmPaperLength = static_cast<short>(std::lround(height * kTenthsOfMillimetrePerPoint));
    mode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  }
  // The settings started as the printer's own, where landscape may be the default; width and
  // height here are meant for an upright page.
  mode->dmOrientation = DMORIENT_PORTRAIT;
  mode->dmFields |= DM_ORIENTATION;
  return bytes;
}

}  // namespace

// The pages go straight to the printer, so Create's text is the name of the job and not a path.
bool PdfDocumentIsPrintJob() { return true; }

// A failure in drawing is only remembered in `failed`; Finish reads it to choose between printing
// and aborting the whole job.
struct PdfDocument::State {
  HDC dc = nullptr;
  bool inDocument = false, inPage = false, failed = false;
  double scaleX = 1, scaleY = 1;    // device units a point
  double offsetX = 0, offsetY = 0;  // the paper's edge outside the printable area, device units
  HFONT font = nullptr;
  double fontSize = 0;

  // Device coordinates start at the printable area, not at the paper's edge. At 600 dpi with an
  // offset of 100, x = 72 points becomes 600 - 100 = 500.
  int X(double points) const { return static_cast<int>(std::lround(points * scaleX - offsetX)); }
  int Y(double points) const { return static_cast<int>(std::lround(points * scaleY - offsetY)); }

  // Keeps one font and makes a new one only when the size changes. After a failure `font` is null,
  // so the next call tries again.
  void UseFont(double size) {
    if (font && size == fontSize) return;
    if (font) DeleteObject(font);
    // The negative height asks for the em size rather than the cell height: 12 points at 600 dpi
    // give -100.
    font = CreateFontW(-static_cast<int>(std::lround(size * scaleY)), 0, 0, 0, FW_NORMAL, FALSE,
                       FALSE, FALSE, RUSSIAN_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kFontFamily);
    fontSize = size;
    if (!font) failed = true;
    else SelectObject(dc, font);
  }
};

PdfDocument::PdfDocument() : state_(std::make_unique<State>()) {}

PdfDocument::~PdfDocument() { Finish(); }

bool PdfDocument::Create(const char* title, double pageWidth, double pageHeight) {
  // Ends an earlier document first, since its device context and font are about to be replaced.
  Finish();
  State& s = *state_;
  // Stays set through every early return below; Finish then reports failure and frees whatever was
  // made by then.
  s.failed = true;
  std::wstring printer = ChosenPrinter();
  HANDLE handle = nullptr;
  if (printer.empty() || !OpenPrinterW(printer.data(), &handle, nullptr)) return false;
  const std::vector<BYTE> settings = PageSettings(handle, printer, pageWidth, pageHeight);
  ClosePrinter(handle);
  // Empty settings are passed as null, which leaves the printer's defaults in force.
  s.dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr,
                   settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data()));
  if (!s.dc) return false;
  s.scaleX = GetDeviceCaps(s.dc, LOGPIXELSX) / kPointsPerInch;
  s.scaleY = GetDeviceCaps(s.dc, LOGPIXELSY) / kPointsPerInch;
  s.offsetX = GetDeviceCaps(s.dc, PHYSICALOFFSETX);
  s.offsetY = GetDeviceCaps(s.dc, PHYSICALOFFSETY);
  const std::wstring name = WideFromUtf8(title);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocW(s.dc, &document) <= 0) return false;
  s.inDocument = true;
  SetBkMode(s.dc, TRANSPARENT);
  SetTextColor(s.dc, RGB(0, 0, 0));
  SetTextAlign(s.dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  s.failed = false;
  // Making a first font here lets Create itself report that none can be had; the job has already
  // started, so Finish aborts it.
  s.UseFont(12);
  return !s.failed;
}

void PdfDocument::BeginPage() {
  State& s = *state_;
  if (!s.inDocument || s.inPage) return;
  if (StartPage(s.dc) <= 0) s.failed = true;
  s.inPage = true;
  // Some drivers reset the device context at every page.
  SetBkMode(s.dc, TRANSPARENT);
  SetTextColor(s.dc, RGB(0, 0, 0));
  SetTextAlign(s.dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  // UseFont skips a size it already holds, so a font lost in such a reset would not be selected
  // again by the next DrawText.
  if (s.font) SelectObject(s.dc, s.font);
}

void PdfDocument::DrawPicture(std::span<const uint8_t> colours, int width, int height,
                              const PdfBox& box) {
  State& s = *state_;
  if (!s.inPage || width <= 0 || height <= 0 ||
      colours.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The mask keeps the index within the 16 colours.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = kPalette[colours[i] & 15];
  const int left = s.X(box.x), top = s.Y(box.y);
  // Width and height are differences of rounded edges, so boxes that share an edge in points also
  // share it on the device, without gap or overlap.
  if (!StretchPixels(s.dc, pixels.data(), width, height, left, top, s.X(box.x + box.width) - left,
                     s.Y(box.y + box.height) - top))
    s.failed = true;
}

void PdfDocument::DrawText(double x, double baseline, std::string_view cp866, double size,
                           bool underline) {
  State& s = *state_;
  if (!s.inPage || cp866.empty()) return;
  s.UseFont(size);
  const std::wstring text = WideFromCp866(cp866);
  if (!TextOutW(s.dc, s.X(x), s.Y(baseline), text.c_str(), static_cast<int>(text.size())))
    s.failed = true;
  if (underline) {
    const double top = baseline + kUnderlineOffset * size;
    // FillRect leaves out the bottom row, so the line needs at least one unit of height. With
    // scale 1 and no offset, size 6 at baseline 100 has both edges rounding to 101; the maximum
    // makes the bottom 102.
    const RECT line{s.X(x), s.Y(top), s.X(x + TextWidth(cp866, size)),
                    std::max(s.Y(top + kUnderlineThickness * size), s.Y(top) + 1)};
    FillRect(s.dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
}

// Measures with the printer's own font and returns points; the result is 0 outside a document or
// when measuring fails.
double PdfDocument::TextWidth(std::string_view cp866, double size) {
  State& s = *state_;
  if (!s.inDocument) return 0;
  s.UseFont(size);
  const std::wstring text = WideFromCp866(cp866);
  SIZE extent{};
  if (!GetTextExtentPoint32W(s.dc, text.c_str(), static_cast<int>(text.size()), &extent)) return 0;
  return extent.cx / s.scaleX;
}

void PdfDocument::EndPage() {
  State& s = *state_;
  if (!s.inPage) return;
  // The prefix selects the GDI function; the bare name would call this method again.
  if (::EndPage(s.dc) <= 0) s.failed = true;
  s.inPage = false;
}

bool PdfDocument::Finish() {
  State& s = *state_;
  // Closing the page comes first because it can still set `failed`, which decides below whether
  // the job is printed.
  if (s.inPage) EndPage();
  if (s.inDocument) {
    if (s.failed) AbortDoc(s.dc);  // nothing half printed
    else if (EndDoc(s.dc) <= 0) s.failed = true;
  }
  if (s.font) DeleteObject(s.font);
  if (s.dc) DeleteDC(s.dc);
  s.font = nullptr;
  s.fontSize = 0;
  s.dc = nullptr;
  s.inDocument = false;
  // Taken before the flag is set again for the idle state.
  const bool ok = !s.failed;
  s.failed = true;  // until the next Create
  return ok;
}

}  // namespace kvelan::platform

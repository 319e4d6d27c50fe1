// The PDF printer's document in the browser: the same pages, written as a print document the
// browser lays out exactly (one SVG a page, in points, the page's size set for printing), which
// the print job hands to the browser's print dialog. Pictures keep their 16 colours as crisp
// pixels (a 4-bit BMP each); texts are real text in DejaVu Sans, or the browser's sans-serif
// where that is missing, measured by the browser in the same font.
#include <emscripten.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/pdf_document.h"
#include "platform/png.h"

namespace kvelan::platform {
namespace {

// clang-format off
EM_JS(double, PageTextWidth, (const char* utf8, double size), {
  return Module.kvelan.textWidth(UTF8ToString(utf8), size);
});
// clang-format on

// The underline, in parts of the font size: its top below the baseline and its thickness.
constexpr double kUnderlineOffset = 0.09, kUnderlineThickness = 0.055;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string Escaped(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size())
      group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[group >> 18 & 63];
    out += kDigits[group >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return out;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// A 4-bit BMP of the 16 colours: rows bottom first, each padded to four bytes.
std::string Bmp(std::span<const uint8_t> colours, int width, int height) {
  const uint32_t rowBytes = (static_cast<uint32_t>(width) + 7) / 8 * 4;
  const uint32_t offset = 14 + 40 + 16 * 4;
  std::string out = "BM";
  PutLittleEndian(out, offset + rowBytes * static_cast<uint32_t>(height), 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, offset, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<uint32_t>(width), 4);
  PutLittleEndian(out, static_cast<uint32_t>(height), 4);
  PutLittleEndian(out, 1, 2);  // planes
  PutLittleEndian(out, 4, 2);  // bits a pixel
  for (int field = 0; field < 6; ++field) PutLittleEndian(out, field == 4 ? 16 : 0, 4);
  for (const uint32_t rgb : kPalette) PutLittleEndian(out, rgb, 4);  // B, G, R, 0
  for (int y = height - 1; y >= 0; --y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      const uint8_t colour = colours[static_cast<std::size_t>(y) * width + x] & 15;
      row[static_cast<std::size_t>(x / 2)] |= static_cast<char>(x % 2 ? colour : colour << 4);
    }
    out += row;
  }
  return out;
}

}  // namespace

// The print document is a file of the page's, which the print job takes as a PDF file's.
bool PdfDocumentIsPrintJob() { return false; }

struct PdfDocument::State {
  OutputFile file;
  std::string text;  // the document so far
  double width = 0, height = 0;
  bool failed = true;
};

PdfDocument::PdfDocument() : state_(std::make_unique<State>()) {}

PdfDocument::~PdfDocument() { Finish(); }

bool PdfDocument::Create(const char* path, double pageWidth, double pageHeight) {
  Finish();
  if (!state_->file.Create(path)) return false;
  state_->failed = false;
  state_->width = pageWidth;
  state_->height = pageHeight;
  const std::string size = Number(pageWidth) + "pt " + Number(pageHeight) + "pt";
  state_->text =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Kvelan</title><style>\n"
      "@page { size: " +
      size +
      "; margin: 0 }\n"
      "html, body { margin: 0; background: #fff }\n"
      "svg { display: block; width: " +
      Number(pageWidth) + "pt; height: " + Number(pageHeight) +
      "pt; break-after: page }\n"
      "text { font-family: \"DejaVu Sans\", sans-serif; fill: #000; white-space: pre }\n"
      "image { image-rendering: pixelated }\n"
      "</style></head><body>\n";
  return true;
}

void PdfDocument::BeginPage() {
  if (state_->failed) return;
  state_->text += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"page\" viewBox=\"0 0 " +
                  Number(state_->width) + " " + Number(state_->height) + "\">\n";
}

void PdfDocument::DrawPicture(std::span<const uint8_t> colours, int width, int height,
                              const PdfBox& box) {
  if (state_->failed || width <= 0 || height <= 0 ||
      colours.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  state_->text += "<image x=\"" + Number(box.x) + "\" y=\"" + Number(box.y) + "\" width=\"" +
                  Number(box.width) + "\" height=\"" + Number(box.height) +
                  "\" preserveAspectRatio=\"none\" href=\"data:image/bmp;base64," +
                  Base64(Bmp(colours, width, height)) + "\"/>\n";
}

void PdfDocument::DrawText(double x, double baseline, std::string_view cp866, double size,
                           bool underline) {
  if (state_->failed || cp866.empty()) return;
  const std::string utf8 = Utf8FromCp866(cp866);
  state_->text += "<text x=\"" + Number(x) + "\" y=\"" + Number(baseline) + "\" font-size=\"" +
                  Number(size) + "\">" + Escaped(utf8) + "</text>\n";
  if (underline)
    state_->text += "<rect x=\"" + Number(x) + "\" y=\"" +
                    Number(baseline + kUnderlineOffset * size) + "\" width=\"" +
                    Number(PageTextWidth(utf8.c_str(), size)) + "\" height=\"" +
                    Number(kUnderlineThickness * size) + "\"/>\n";
}

double PdfDocument::TextWidth(std::string_view cp866, double size) {
  return PageTextWidth(Utf8FromCp866(cp866).c_str(), size);
}

void PdfDocument::EndPage() {
  if (!state_->failed) state_->text += "</svg>\n";
}

bool PdfDocument::Finish() {
  if (!state_->file.IsOpen()) return false;
  state_->text += "</body></html>\n";
  bool ok = !state_->failed && state_->file.Write(state_->text.data(), state_->text.size());
  ok = state_->file.Close() && ok;
  state_->text.clear();
  state_->failed = true;  // until the next Create
  return ok;
}

}  // namespace kvelan::platform

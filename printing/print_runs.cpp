/*
 * Carries out a print run for the chosen printer type. For the dot-matrix and the laser printer a
 * Compose function writes the whole stream into the print buffer and closes it, and only then is
 * it sent. For PDF the pages are laid out first, then drawn either into a print job or into a
 * file, which is also sent when a print queue exists. The Compose functions leave the screen
 * alone; the Print functions put the signs and boxes around them.
 */
#include "printing/print_runs.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "graphics/colors.h"
#include "graphics/resources.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/pdf_document.h"
#include "platform/platform.h"
#include "printing/pdf_pages.h"
#include "printing/print_buffer.h"
#include "printing/printer_copy.h"
#include "printing/text_modules.h"
#include "ui/boxes.h"

namespace kvelan::printing {
namespace {

using namespace graphics::colors;

// Two literals, because E is a hexadecimal digit: written as one, the escape would take it in and
// read 1BE as a single number.
constexpr std::string_view kLaserReset =
    "\x1B"
    "E";
constexpr std::size_t kArticleIndent = 13;

// Only the filled part of the array; descriptionCount must not exceed kMaxDescriptionLines, as it
// is not limited here.
std::span<const std::string_view> DescriptionOf(const SpeciesPrintData& s) {
  return {s.descriptionLines.data(), s.descriptionCount};
}
std::span<const HerbariumLabel> LabelsOf(const SpeciesPrintData& s) {
  return {s.labels.data(), s.labelCount};
}
std::span<const std::string_view> LinesOf(const ArticlePrintData& a) {
  // The 16-bit count can exceed the array, so it is limited: a lineCount of 400 gives 300 lines.
  return {a.lines.data(), std::min<std::size_t>(a.lineCount, kMaxArticleLines)};
}

void ShowSign(int pictogram) {
  input::HidePointer();
  graphics::ShowPictogram(pictogram);
  input::ShowPointer();
}

void ClearSign() {
  input::HidePointer();
  graphics::ClearPictogramArea();
  input::ShowPointer();
}

// The wait sign and the information box while the buffer is made.
void AnnounceBuffer() {
  ShowSign(graphics::kWaitSign);
  ui::InformationBox("Печать"_cp, "Создается Буфер Печати"_cp, "В Файле PRNBUFF.$$$"_cp, kYellow,
                     kLightBlue, kLightBlue);
}

void SendDotMatrix() {
  ShowSign(graphics::kPrinterSign);
  SendBufferToPrinter();
  ClearSign();
}

// The soft font and the buffer as one job, under the printer sign, the pointer hidden throughout.
void SendLaser() {
  input::HidePointer();
  graphics::ShowPictogram(graphics::kPrinterSign);
  SendToLaserPrinter();
  graphics::ClearPictogramArea();
  input::ShowPointer();
}

bool AnyModule(const ModuleSettings& modules) {
  // With every module off a species run ends at once: no sign is shown and the buffer file is not
  // touched.
  return std::find(modules.begin(), modules.end(), true) != modules.end();
}

constexpr int kPdfBarWidth = 200;  // the progress box's bar, shared out among the pages

void ReportPdfFailure() {
  input::HidePointer();
  ui::MessageBox("Печать"_cp, kPdfWriteFailure);
  input::ShowPointer();
}

// The progress box with the file's name shows the pages being made.
bool DrawPdfPages(const PdfPages& pages, const char* target, const std::string& name) {
  // File names are UTF-8 and the screen's texts CP866; a name that cannot be converted is shown as
  // "PDF", while the file keeps its real name.
  std::string shownName;
  std::size_t bad = 0;
  if (!Cp866FromUtf8(name, shownName, bad)) shownName = "PDF";
  // Rounded down, and the box is given the rounded total so that the bar ends full: 3 pages take
  // 66 columns each and the bar is 198 wide, not 200. The max keeps a page count of 0 from
  // dividing by zero.
  const int pageColumns = kPdfBarWidth / std::max(pages.PageCount(), 1);
  ui::ProgressBox("Печать"_cp, shownName, kYellow, kLightBlue,
                  static_cast<int16_t>(pageColumns * pages.PageCount()));
  return WritePdfFile(target, pages, [pageColumns](int) {
    for (int i = 0; i < pageColumns; ++i) ui::ProgressStep(kLightBlue);
  });
}

// The pages are written under the temporary name and renamed only once the file is whole, so a
// failed run leaves no partial file under the final name.
bool MakePdfFile(const PdfPages& pages, const std::string& name) {
  const bool written = DrawPdfPages(pages, kPdfTemporaryName, name);
  if (written && platform::RenameNewFile(kPdfTemporaryName, name.c_str())) return true;
  // Only a file this run began; a folder of the name is not ours.
  if (platform::FileOpensForReading(kPdfTemporaryName)) platform::RemoveFile(kPdfTemporaryName);
  return false;
}

// Where the platform's document is a job on the printer, the pages go there under the
// printer sign, named after what was printed; nothing is written into the folder.
void PrintPdfPages(const PdfPages& pages, const std::string& baseName) {
  // The base name serves as the document's name as it is, with no search for a free name, no
  // extension and no renaming; a failure is reported as the printer's, not as a file's.
  ShowSign(graphics::kPrinterSign);
  if (!DrawPdfPages(pages, baseName.c_str(), baseName)) ReportPrinterUnreachable();
  ClearSign();
}

// Without any print queue the file is the result.
void RunPdf(const PdfPages& pages, const std::string& baseName) {
  if (platform::PdfDocumentIsPrintJob()) {
    PrintPdfPages(pages, baseName);
    return;
  }
  ShowSign(graphics::kWaitSign);
  const std::string name = FreePdfName(baseName);
  // An empty name means that every numbered name is taken; it is tested first, so MakePdfFile is
  // not called with it.
  if (name.empty() || !MakePdfFile(pages, name)) {
    ReportPdfFailure();
  } else if (platform::Current().PrinterQueueExists()) {
    // The finished file stays in the folder whatever becomes of the sending.
    ShowSign(graphics::kPrinterSign);
    SendPdfToPrinter(name.c_str());
  }
  ClearSign();
}

}  // namespace

// The modules follow each other on paper in the order of the calls here. Any type but Laser gets
// the dot-matrix stream, so PDF must be sorted out before, as RunSpeciesPrint does.
void ComposeSpeciesBuffer(PrinterType type, const ModuleSettings& modules,
                          const SpeciesPrintData& species) {
  if (type == PrinterType::Laser) {
    CreatePrintBuffer(kLaserBufferFailure);
    if (modules[kPictureModule]) RasterPictureLaser(species.picture);
    // The icon's raster is told whether the picture went before it in the same buffer.
    if (modules[kInformationModule])
      RasterIconLaser(species.icon, species.informationLines, modules[kPictureModule]);
    if (modules[kDescriptionModule]) PrintDescriptionLaser(DescriptionOf(species));
    if (modules[kLabelsModule]) PrintLabelsLaser(LabelsOf(species));
    ClosePrintBuffer(kLaserBufferFailure);
    return;
  }
  CreatePrintBuffer(kBufferFailure);
  EmitByte(0x0A);
  if (modules[kPictureModule]) RasterPictureDotMatrix(species.picture);
  if (modules[kInformationModule]) RasterIconDotMatrix(species.icon, species.informationLines);
  if (modules[kDescriptionModule]) PrintDescriptionDotMatrix(DescriptionOf(species));
  if (modules[kLabelsModule]) PrintLabelsDotMatrix(LabelsOf(species));
  ClosePrintBuffer(kBufferFailure);
}

void ComposeArticleBuffer(PrinterType type, const ArticlePrintData& article) {
  CreatePrintBuffer(kLaserBufferFailure);
  if (type == PrinterType::Laser) {
    // The reset drops the font selection, so the soft font is selected after it; the other way
    // round the text would print in the printer's own font.
    EmitText(kLaserReset);
    EmitSoftFontSelect();
  } else {
    EmitByte(0x0A);
    // ESC @ puts the printer back to its defaults, so near letter quality can only be switched on
    // after it.
    EmitReset();
    EmitCrLf();
    EmitNlqOn();
  }
  EmitIndentedLines(LinesOf(article), kArticleIndent);
  ClosePrintBuffer(kLaserBufferFailure);
}

// DotMatrix is the fallback: a type added to the enum would print there until it gets a branch of
// its own.
void RunSpeciesPrint(PrinterType type, const ModuleSettings& modules,
                     const SpeciesPrintData& species) {
  if (type == PrinterType::Pdf) PrintSpeciesPdf(modules, species);
  else if (type == PrinterType::Laser) PrintSpeciesLaser(modules, species);
  else PrintSpeciesDotMatrix(modules, species);
}

void RunArticlePrint(PrinterType type, const ArticlePrintData& article) {
  if (type == PrinterType::Pdf) PrintArticlePdf(article);
  else if (type == PrinterType::Laser) PrintArticleLaser(article);
  else PrintArticleDotMatrix(article);
}

void PrintSpeciesDotMatrix(const ModuleSettings& modules, const SpeciesPrintData& species) {
  if (!AnyModule(modules)) return;
  AnnounceBuffer();
  ComposeSpeciesBuffer(PrinterType::DotMatrix, modules, species);
  SendDotMatrix();
}

void PrintSpeciesLaser(const ModuleSettings& modules, const SpeciesPrintData& species) {
  if (!AnyModule(modules)) return;
  AnnounceBuffer();
  ComposeSpeciesBuffer(PrinterType::Laser, modules, species);
  SendLaser();
}

// An article has no modules to choose, so unlike the species runs this one has no early return.
void PrintArticleDotMatrix(const ArticlePrintData& article) {
  AnnounceBuffer();
  ComposeArticleBuffer(PrinterType::DotMatrix, article);
  SendDotMatrix();
}

void PrintArticleLaser(const ArticlePrintData& article) {
  AnnounceBuffer();
  ComposeArticleBuffer(PrinterType::Laser, article);
  SendLaser();
}

void PrintSpeciesPdf(const ModuleSettings& modules, const SpeciesPrintData& species) {
  if (!AnyModule(modules)) return;
  // Static, so the large item table is not on the stack. Each layout starts its count and pages
  // afresh, but keeps a pointer to `species`, which must therefore live until RunPdf returns.
  static PdfPages pages;
  pages.LayOutSpecies(modules, species);
  RunPdf(pages, SpeciesPdfBaseName(species.name));
}

void PrintArticlePdf(const ArticlePrintData& article) {
  static PdfPages pages;
  pages.LayOutArticle(article);
  // Article 7 gives the base name "Статья-7", and as a file "Статья-7.pdf", or "Статья-7-2.pdf"
  // when that is taken.
  RunPdf(pages, ArticlePdfBaseName(article.number));
}

}  // namespace kvelan::printing

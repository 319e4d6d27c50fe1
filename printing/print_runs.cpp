#include "printing/print_runs.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "graphics/colors.h"
#include "graphics/resources.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "printing/print_buffer.h"
#include "printing/printer_copy.h"
#include "printing/text_modules.h"
#include "ui/boxes.h"

namespace kvelan::printing {
namespace {

using namespace graphics::colors;

constexpr std::string_view kLaserReset =
    "\x1B"
    "E";
constexpr std::size_t kArticleIndent = 13;

std::span<const std::string_view> DescriptionOf(const SpeciesPrintData& s) {
  return {s.descriptionLines.data(), s.descriptionCount};
}
std::span<const HerbariumLabel> LabelsOf(const SpeciesPrintData& s) {
  return {s.labels.data(), s.labelCount};
}
std::span<const std::string_view> LinesOf(const ArticlePrintData& a) {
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
  return std::find(modules.begin(), modules.end(), true) != modules.end();
}

}  // namespace

void ComposeSpeciesBuffer(PrinterType type, const ModuleSettings& modules,
                          const SpeciesPrintData& species) {
  if (type == PrinterType::Laser) {
    CreatePrintBuffer(kLaserBufferFailure);
    if (modules[kPictureModule]) RasterPictureLaser(species.picture);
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
    EmitText(kLaserReset);
    EmitSoftFontSelect();
  } else {
    EmitByte(0x0A);
    EmitReset();
    EmitCrLf();
    EmitNlqOn();
  }
  EmitIndentedLines(LinesOf(article), kArticleIndent);
  ClosePrintBuffer(kLaserBufferFailure);
}

void RunSpeciesPrint(PrinterType type, const ModuleSettings& modules,
                     const SpeciesPrintData& species) {
  if (type == PrinterType::Laser) PrintSpeciesLaser(modules, species);
  else PrintSpeciesDotMatrix(modules, species);
}

void RunArticlePrint(PrinterType type, const ArticlePrintData& article) {
  if (type == PrinterType::Laser) PrintArticleLaser(article);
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

}  // namespace kvelan::printing

// The print runs: the buffer composed module by module for the chosen printer, then sent as one
// job. The wait sign and the information box show while the buffer is made, the printer sign
// while it is sent; the boxes stay on screen for the dialog to erase.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/cp866.h"
#include "printing/print_data.h"

namespace kvelan::printing {

enum class PrinterType : uint8_t { DotMatrix = 1, Laser = 2, Pdf = 3 };  // the selector's choices

// The species modules in their run order.
enum Module : int { kPictureModule, kInformationModule, kDescriptionModule, kLabelsModule };
inline constexpr int kModuleCount = 4;
using ModuleSettings = std::array<bool, kModuleCount>;

// Called with the pointer shown; returns with it shown. With no module on a species run does
// nothing at all. A printer out of reach has had its message box; a failure of the buffer file
// has ended the program.
void RunSpeciesPrint(PrinterType type, const ModuleSettings& modules,
                     const SpeciesPrintData& species);
void RunArticlePrint(PrinterType type, const ArticlePrintData& article);

// The buffer alone, PRNBUFF.$$$ written and closed as the runs leave it; nothing is shown or
// sent. The laser article buffer selects the soft font again right after its printer reset
// ESC "E", which drops it as the primary font, so that the article prints in it.
void ComposeSpeciesBuffer(PrinterType type, const ModuleSettings& modules,
                          const SpeciesPrintData& species);
void ComposeArticleBuffer(PrinterType type, const ArticlePrintData& article);

void PrintSpeciesDotMatrix(const ModuleSettings& modules, const SpeciesPrintData& species);
void PrintSpeciesLaser(const ModuleSettings& modules, const SpeciesPrintData& species);
void PrintArticleDotMatrix(const ArticlePrintData& article);
void PrintArticleLaser(const ArticlePrintData& article);

// The PDF printer: the pages made into a file of the current directory named after what was
// printed (pdf_pages.h), under the progress box of its pages; written under the temporary name
// PDFBUFF.$$$ and renamed when complete. Then, when there is a print queue, the file goes to it
// as one PDF job. A file that cannot be written, or a queue out of reach, has its message box
// and the program goes on.
void PrintSpeciesPdf(const ModuleSettings& modules, const SpeciesPrintData& species);
void PrintArticlePdf(const ArticlePrintData& article);
inline constexpr const char* kPdfTemporaryName = "PDFBUFF.$$$";
inline constexpr std::string_view kPdfWriteFailure = "Невозможно Записать Файл PDF"_cp;

}  // namespace kvelan::printing

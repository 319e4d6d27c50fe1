// The print dialogs "Параметры Печати": the species dialog with its four module check boxes and
// the article dialog, both with the printer type selector. The choices are kept for the whole
// run, also when a dialog is cancelled, and the printer type is shared by both dialogs.
#pragma once

#include <array>
#include <string_view>

#include "platform/counted_string.h"
#include "printing/print_data.h"
#include "printing/print_runs.h"

namespace kvelan::printing {

// The check box captions, in the modules' run order.
inline constexpr int kModuleNameCapacity = 30;
extern const std::array<CountedString<kModuleNameCapacity>, kModuleCount> ModuleNames;

// Once at start-up: the start-up settings ("Информация" and "Описание" on, the dot-matrix
// printer) and the dialog window with its controls. Draws nothing.
void InitPrintDialogs();

// Called with the pointer shown; return with the dialog's area light grey and the pointer
// hidden, the screen below to be redrawn by the caller. Started, they print.
void PrintSpecies(const SpeciesPrintData& species);
void PrintArticle(const ArticlePrintData& article);

}  // namespace kvelan::printing

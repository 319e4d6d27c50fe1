/*
 * Runs the two print dialogs in one shared window and starts the print run that was asked for.
 * InitPrintDialogs has to come first, as it sizes and places the window and every control.
 * PrintSpecies and PrintArticle then draw the window, wait in the modal loop for a button, print
 * while the dialog is still on the screen, and erase it last. The window, the controls and the
 * module settings are shared state that outlives each dialog, which is how the choices are kept.
 */
#include "printing/print_dialogs.h"

#include <string>

#include "graphics/colors.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/patterns.h"
#include "ui/selector.h"
#include "ui/style.h"
#include "ui/window.h"

namespace kvelan::printing {

// InitPrintDialogs gives caption k to box k, and box k is stored in Modules[k], so this order must
// stay that of the module indices.
const std::array<CountedString<kModuleNameCapacity>, kModuleCount> ModuleNames = {
    "Рисунок"_cp, "Информация"_cp, "Описание"_cp, "Гербарные этикетки"_cp};

namespace {

using namespace graphics::colors;
using ui::Hit;

constexpr ModuleSettings kStartUpModules = {false, true, true, false};
constexpr int kWidth = 254, kHeight = 255;
constexpr int kTitleBarHeight = 22;
constexpr uint8_t kHeadingColour = kLightRed;

// The lasting copy of the check marks: PrintSpecies loads the boxes from it before drawing and
// stores them back after the loop.
ModuleSettings Modules;

ui::Window DialogWindow;
std::array<ui::CheckBox, kModuleCount> ModuleBoxes;
ui::Button StartButton, CancelButton;
ui::Selector PrinterSelector;  // its choice is the printer type

// What the species dialog was handed, kept until the next species print, with its own copy of
// the information lines.
SpeciesPrintData HandedSpecies;
std::array<CountedString<kInformationLineCapacity>, kInformationLineCount> InformationCopy;

int X() { return DialogWindow.x; }
int Y() { return DialogWindow.y; }

// The cast needs the selector to number its choices as PrinterType does, so the captions in
// InitPrintDialogs and the enum must change together.
PrinterType ChosenPrinter() { return static_cast<PrinterType>(PrinterSelector.currentChoice); }

// The controls both dialogs share: the buttons, the groove across the window and the selector.
void DrawCommonControls(std::string_view printerHeading) {
  ui::DrawButtonRaised(StartButton);
  ui::DrawButtonRaised(CancelButton);
  graphics::HorizontalLine(Y() + 130, X() + 5, X() + kWidth - 6, ui::kShadow);
  graphics::HorizontalLine(Y() + 131, X() + 5, X() + kWidth - 6, ui::kHighlight);
  graphics::TextAt(X() + 77, Y() + 160, printerHeading, kHeadingColour);
  ui::DrawSelector(PrinterSelector);
}

// One pass of the dialog loop for a click at (px, py); `start` is set by "Начать".
Hit DialogClick(bool withModules, bool& start, int px, int py) {
  if (ui::ButtonHit(StartButton, px, py)) {
    ui::PressButton(StartButton);
    start = true;
    return Hit::Leave;
  }
  if (ui::ButtonHit(CancelButton, px, py)) {
    ui::PressButton(CancelButton);
    return Hit::Leave;
  }
  // The article dialog does not draw the boxes, yet they keep their places from InitPrintDialogs;
  // without this test a click there would toggle a box that is not shown.
  if (withModules) {
    for (ui::CheckBox& box : ModuleBoxes) {
      if (ui::CheckBoxHit(box, px, py)) {
        ui::ToggleCheckBox(box);
        return Hit::Handled;
      }
    }
  }
  return ui::SelectorClick(PrinterSelector, px, py) ? Hit::Handled : Hit::Miss;
}

// True when "Начать" ended the dialog.
bool RunDialog(bool withModules) {
  // Set through the reference by DialogClick, and still false when "Отменить" ended the loop.
  bool start = false;
  ui::RunModalLoop(
      [withModules, &start](int px, int py) { return DialogClick(withModules, start, px, py); });
  return start;
}

// Removes the dialog with its title bar and whatever the print run left inside it.
void EraseDialog() {
  input::HidePointer();
  graphics::SolidRect(X(), Y() - kTitleBarHeight, X() + kWidth, Y() + kHeight, ui::kFace);
}

}  // namespace

void InitPrintDialogs() {
  Modules = kStartUpModules;
  ui::InitWindow(DialogWindow, kWidth, kHeight, "Параметры Печати"_cp, kLightBlue, 0);
  // Before any control is placed, because X() and Y() read the window's position.
  ui::CentreWindow(DialogWindow);
  for (int k = 0; k < kModuleCount; ++k)
    ui::InitCheckBox(ModuleBoxes[k], X() + 45, Y() + 39 + 20 * k, ModuleNames[k].View(), kBlue, 1);
  ui::InitButton(StartButton, 100, 25, "Начать"_cp, kBlack);
  ui::PlaceButton(StartButton, X() + 22, Y() + 215);
  ui::InitButton(CancelButton, 100, 25, "Отменить"_cp, kBlack);
  ui::PlaceButton(CancelButton, X() + 132, Y() + 215);
  ui::InitSelector(PrinterSelector, 100, "Матричный"_cp, "Лазерный"_cp, 1);
  ui::AddSelectorChoice(PrinterSelector, "PDF");
  ui::PlaceSelector(PrinterSelector, X() + 77, Y() + 175);
}

void PrintSpecies(const SpeciesPrintData& species) {
  HandedSpecies = species;
  for (std::size_t t = 0; t < InformationCopy.size(); ++t) {
    // The struct copy above took only views. The information lines get storage here, while the
    // description, the labels and the pictures still belong to the caller.
    InformationCopy[t].Assign(species.informationLines[t]);
    HandedSpecies.informationLines[t] = InformationCopy[t].View();
  }
  input::HidePointer();
  ui::DrawWindow(DialogWindow);
  for (int k = 0; k < kModuleCount; ++k) ModuleBoxes[k].marked = Modules[k] ? 1 : 0;
  graphics::TextAt(X() + 57, Y() + 30, "Модули для печати:"_cp, kHeadingColour);
  for (const ui::CheckBox& box : ModuleBoxes) ui::DrawCheckBox(box);
  DrawCommonControls("Тип принтера:"_cp);
  input::ShowPointer();

  const bool start = RunDialog(true);
  // Stored before `start` is looked at, so marks changed in a cancelled dialog are kept too.
  for (int k = 0; k < kModuleCount; ++k) Modules[k] = ModuleBoxes[k].marked != 0;
  if (start) RunSpeciesPrint(ChosenPrinter(), Modules, HandedSpecies);
  EraseDialog();
}

void PrintArticle(const ArticlePrintData& article) {
  CountedString<kArticleTitleWidth> title(article.title);
  const int n = title.Length();
  input::HidePointer();
  ui::DrawWindow(DialogWindow);
  graphics::TextAt(X() + 77, Y() + 60, "Печать Статьи"_cp, kHeadingColour);
  // Centred at 8 pixels a character: a title of 20 characters starts at 254 / 2 - 80 = 47 pixels
  // from the window's left edge.
  graphics::TextAt(X() + kWidth / 2 - 4 * n, Y() + 85, title.View(), kLightBlue);
  DrawCommonControls("Тип Принтера:"_cp);
  input::ShowPointer();

  if (RunDialog(false)) RunArticlePrint(ChosenPrinter(), article);
  EraseDialog();
}

}  // namespace kvelan::printing

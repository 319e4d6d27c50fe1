#include "shell/main_screen.h"

#include <algorithm>

#include "catalogue/article_index.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "ui/bevels.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/patterns.h"
#include "ui/window.h"

namespace kvelan::shell {

std::array<uint8_t, graphics::kLogoBlockSize> PictureBuffer;
catalogue::Selection ListSelection;
uint16_t ListTop = 0;

namespace {

using catalogue::SpeciesListCount;
using ui::Hit;

// --- Controls --------------------------------------------------------------------------------

ui::Button ScrollUpButton, ScrollDownButton, DistributionButton;
std::array<ui::Button, catalogue::kMaxArticles> ArticleButtons;
ui::CheckBox AcceptedNamesBox, SynonymsBox, RussianNamesBox;

// With five articles the distribution button would fall below the screen at y = 470; the six
// buttons then share the column at a closer spacing.
int16_t ColumnButtonY(int slot) {
  if (catalogue::ArticleCount < catalogue::kMaxArticles) return static_cast<int16_t>(230 + 40 * slot);
  return static_cast<int16_t>(268 + 34 * (slot - 1));
}

// --- Drawing -----------------------------------------------------------------------------------

constexpr int16_t kListLeft = 308, kListTop = 60, kListRight = 576, kListBottom = 404;

void DrawRowText(int row) {
  const int position = ListTop + row;
  graphics::TextAt(316, static_cast<int16_t>(77 + 17 * row), catalogue::EntryText(position),
                   catalogue::EntryColour(position));
}

void BlankRow(int row) {
  graphics::UseFillColor(15);
  graphics::dev::FillBox(316, static_cast<int16_t>(62 + 17 * row), 571,
                         static_cast<int16_t>(77 + 17 * row));
}

// --- Handlers ------------------------------------------------------------------------------------

int MaxTop() { return SpeciesListCount > kVisibleRows ? SpeciesListCount - kVisibleRows : 0; }

void ScrollList(const ui::Button& button, int step) {
  ui::ScrollWhileHeld(
      button,
      [step] {
        const int top = ListTop + step;
        if (SpeciesListCount <= kVisibleRows || top < 0 || top > MaxTop()) return false;
        ListTop = static_cast<uint16_t>(top);
        return true;
      },
      DrawList, ui::FrameWait::Retrace);
}

void OutlineRow(int row, uint8_t colour) {
  input::HidePointer();
  graphics::OutlineRect(313, static_cast<int16_t>(61 + 17 * row), 572,
                        static_cast<int16_t>(78 + 17 * row), colour);
  input::ShowPointer();
}

Hit ListClick(int16_t py) {
  const int row = (py - 60) / 17;
  if (row == 0 || row > SpeciesListCount || row > kVisibleRows) return Hit::Handled;
  OutlineRow(row, 12);
  input::WaitForRelease();
  OutlineRow(row, 15);
  // The species card of catalogue::EntrySpecies(ListTop + row) opens here once it exists.
  return Hit::Handled;
}

void ToggleBox(ui::CheckBox& box) {
  ui::ToggleCheckBox(box, false);
  ListSelection = {AcceptedNamesBox.marked != 0, SynonymsBox.marked != 0,
                   RussianNamesBox.marked != 0};
  catalogue::BuildSpeciesList(ListSelection);
  catalogue::SortSpeciesList();
  ListTop = 0;
  DrawList();
  input::ShowPointer();
}

Hit MainScreenClick(int16_t px, int16_t py) {
  if (ui::ButtonHit(ScrollDownButton, px, py)) {
    ScrollList(ScrollDownButton, +1);
    return Hit::Handled;
  }
  if (ui::ButtonHit(ScrollUpButton, px, py)) {
    ScrollList(ScrollUpButton, -1);
    return Hit::Handled;
  }
  // The accepted-names box reaches up into the list area's rows below the list (y 416..419),
  // which hold no entry: the boxes are tested first.
  for (ui::CheckBox* box : {&AcceptedNamesBox, &SynonymsBox, &RussianNamesBox}) {
    if (ui::CheckBoxHit(*box, px, py)) {
      ToggleBox(*box);
      return Hit::Handled;
    }
  }
  if (ui::PointInRect(kListLeft, kListTop, kListRight, 420, px, py)) return ListClick(py);
  // The screens behind these buttons come later; until then they give their press animation.
  if (ui::ButtonHit(DistributionButton, px, py)) {
    ui::PressButton(DistributionButton);
    return Hit::Handled;
  }
  for (int i = 0; i < catalogue::ArticleCount; ++i) {
    if (ui::ButtonHit(ArticleButtons[i], px, py)) {
      ui::PressButton(ArticleButtons[i]);
      return Hit::Handled;
    }
  }
  if (ui::ButtonHit(ui::ExitButton, px, py)) {
    ui::PressButton(ui::ExitButton, false);  // the pointer stays hidden to the end
    return Hit::Leave;
  }
  return Hit::Miss;
}

}  // namespace

void CreateMainScreenControls() {
  ui::InitButton(ScrollUpButton, 40, 40, "Up\x18", 0);
  ui::PlaceButton(ScrollUpButton, 586, 58);
  ui::InitButton(ScrollDownButton, 40, 40, "Dn\x19", 0);
  ui::PlaceButton(ScrollDownButton, 586, 367);
  ui::InitCheckBox(AcceptedNamesBox, 386, 415, "Принятые названия"_cp, 0, ListSelection.acceptedNames);
  ui::InitCheckBox(SynonymsBox, 386, 435, "Синонимы"_cp, 7, ListSelection.synonyms);
  ui::InitCheckBox(RussianNamesBox, 386, 455, "Русские названия"_cp, 9, ListSelection.russianNames);
  for (int i = 1; i <= catalogue::ArticleCount; ++i) {
    ui::InitButton(ArticleButtons[i - 1], 250, 30, catalogue::Article(i).Title(), 0);
    ui::PlaceButton(ArticleButtons[i - 1], 28, ColumnButtonY(i));
  }
  ui::InitButton(DistributionButton, 250, 30, "Распространение в регионе"_cp, 0);
  ui::PlaceButton(DistributionButton, 28, ColumnButtonY(catalogue::ArticleCount + 1));
}

void DrawMainScreen() {
  ui::DrawScreenTitleBar("Квеланы Ларимовецкой Области"_cp);
  ui::RaisedBevel(0, 27, 639, 479);
  graphics::SolidRect(kListLeft, kListTop, kListRight, kListBottom, 15);
  ui::DeepSunkenBevel(306, 58, 578, 406);
  ui::SunkenBevel(45, 60, 262, 260);
  graphics::DrawPicture(PictureBuffer.data());
  graphics::TextAt(395, 51, "Список видов:"_cp, 0);
  graphics::TextAt(320, 430, "Состав:"_cp, 0);
  for (int i = 0; i < catalogue::ArticleCount; ++i) ui::DrawButtonRaised(ArticleButtons[i]);
  ui::DrawButtonRaised(DistributionButton);
  ui::DrawButtonRaised(ScrollUpButton);
  ui::DrawButtonRaised(ScrollDownButton);
  ui::DrawCheckBox(AcceptedNamesBox);
  ui::DrawCheckBox(SynonymsBox);
  ui::DrawCheckBox(RussianNamesBox);
  DrawList();
}

// Every entry text is 32 characters, so opaque rows repaint their full width in place.
void DrawList() {
  if (SpeciesListCount == 0) {
    graphics::SolidRect(kListLeft, kListTop, kListRight, kListBottom, 15);
    return;
  }
  const int last = std::min<int>(ListTop + kVisibleRows, SpeciesListCount);
  graphics::UseFillColor(15);
  graphics::SetTextOpaque(true);
  for (int row = 1; row <= last - ListTop; ++row) DrawRowText(row);
  for (int row = last - ListTop + 1; row <= kVisibleRows; ++row) BlankRow(row);
  graphics::SetTextOpaque(false);
}

void MainLoop() { ui::RunModalLoop(MainScreenClick); }

}  // namespace kvelan::shell

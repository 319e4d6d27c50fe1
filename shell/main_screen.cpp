#include "shell/main_screen.h"

#include <algorithm>

#include "articles/viewer.h"
#include "card/card.h"
#include "catalogue/article_index.h"
#include "distribution/map_screen.h"
#include "graphics/colors.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "ui/bevels.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/patterns.h"
#include "ui/style.h"
#include "ui/window.h"

namespace kvelan::shell {

std::array<uint8_t, graphics::kLogoBlockSize> PictureBuffer;
catalogue::Selection ListSelection;
uint16_t ListTop = 0;

namespace {

using catalogue::SpeciesListCount;
using graphics::Rect;
using ui::Hit;

// --- Layout ------------------------------------------------------------------------------------

// The list: a white field of 18 rows of 17 pixels. Row r (1..18) shows entry top + r; its text
// stands on the baseline 77 + 17 r, 32 characters of 8 pixels from x 316 to 571.
constexpr Rect kListField{308, 60, 576, 404};
constexpr Rect kListFrame{306, 58, 578, 406};  // deep sunken bevel
constexpr int kRowPitch = 17;
constexpr int kRowZeroBaseline = 77;
constexpr int kRowLeft = 316, kRowRight = 571;
// A click strictly inside this area goes to the list, at row (y - 60) div 17; the area reaches
// below the field, where rows 19..21 hold no entry, and row 0 is the field's top margin.
constexpr Rect kListClickArea{308, 60, 576, 420};

constexpr uint8_t kListColour = graphics::kWhite;
constexpr uint8_t kLabelColour = graphics::kBlack;

int RowBaseline(int row) { return kRowZeroBaseline + kRowPitch * row; }
Rect RowCells(int row) { return {kRowLeft, RowBaseline(row) - 15, kRowRight, RowBaseline(row)}; }
// Drawn around a row while it is held.
Rect RowOutline(int row) {
  return {kRowLeft - 3, RowBaseline(row) - 16, kRowRight + 1, RowBaseline(row) + 1};
}
int RowAt(int py) { return (py - kListClickArea.y1) / kRowPitch; }

// --- Controls --------------------------------------------------------------------------------

ui::Button ScrollUpButton, ScrollDownButton, DistributionButton;
std::array<ui::Button, catalogue::kMaxArticles> ArticleButtons;
ui::CheckBox AcceptedNamesBox, SynonymsBox, RussianNamesBox;

// With five articles the distribution button would fall below the screen at y = 470; the six
// buttons then share the column at a closer spacing.
int ColumnButtonY(int slot) {
  if (catalogue::ArticleCount < catalogue::kMaxArticles) return 230 + 40 * slot;
  return 268 + 34 * (slot - 1);
}

// --- Drawing -----------------------------------------------------------------------------------

void DrawRowText(int row) {
  const int position = ListTop + row;
  graphics::TextAt(kRowLeft, RowBaseline(row), catalogue::EntryText(position),
                   catalogue::EntryColour(position));
}

void BlankRow(int row) {
  const Rect cells = RowCells(row);
  graphics::UseFillColor(kListColour);
  graphics::dev::FillBox(cells.x1, cells.y1, cells.x2, cells.y2);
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

Hit ListClick(int py) {
  const int row = RowAt(py);
  if (row == 0 || row > SpeciesListCount || row > kVisibleRows) return Hit::Handled;
  ui::HeldOutline(RowOutline(row), kListColour, [] {});
  card::OpenSpeciesCard(catalogue::EntrySpecies(ListTop + row));
  DrawMainScreen();
  input::ShowPointer();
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

Hit MainScreenClick(int px, int py) {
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
  if (ui::PointInRect(kListClickArea, px, py)) return ListClick(py);
  if (ui::ButtonHit(DistributionButton, px, py)) {
    ui::PressButton(DistributionButton, false);
    distribution::RunDistributionMap();
    DrawMainScreen();
    input::ShowPointer();
    return Hit::Handled;
  }
  for (int i = 0; i < catalogue::ArticleCount; ++i) {
    if (ui::ButtonHit(ArticleButtons[i], px, py)) {
      ui::PressButton(ArticleButtons[i]);
      articles::OpenArticle(i + 1);
      DrawMainScreen();
      input::ShowPointer();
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
  using namespace graphics::colors;
  ui::InitButton(ScrollUpButton, 40, 40, "Up\x18", kBlack);
  ui::PlaceButton(ScrollUpButton, 586, 58);
  ui::InitButton(ScrollDownButton, 40, 40, "Dn\x19", kBlack);
  ui::PlaceButton(ScrollDownButton, 586, 367);
  // The mark colours are those of the list's three kinds of entries: the boxes are its legend.
  ui::InitCheckBox(AcceptedNamesBox, 386, 415, "Принятые названия"_cp, kBlack,
                   ListSelection.acceptedNames);
  ui::InitCheckBox(SynonymsBox, 386, 435, "Синонимы"_cp, kLightGrey, ListSelection.synonyms);
  ui::InitCheckBox(RussianNamesBox, 386, 455, "Русские названия"_cp, kLightBlue,
                   ListSelection.russianNames);
  for (int i = 1; i <= catalogue::ArticleCount; ++i) {
    ui::InitButton(ArticleButtons[i - 1], 250, 30, catalogue::Article(i).Title(), kBlack);
    ui::PlaceButton(ArticleButtons[i - 1], 28, ColumnButtonY(i));
  }
  ui::InitButton(DistributionButton, 250, 30, "Распространение в регионе"_cp, kBlack);
  ui::PlaceButton(DistributionButton, 28, ColumnButtonY(catalogue::ArticleCount + 1));
}

void DrawMainScreen() {
  ui::DrawScreenTitleBar(kProgramTitle);
  ui::RaisedBevel({0, 27, graphics::kScreenRight, graphics::kScreenBottom});
  graphics::SolidRect(kListField, kListColour);
  ui::DeepSunkenBevel(kListFrame);
  ui::SunkenBevel({45, 60, 262, 260});
  graphics::DrawPicture(PictureBuffer.data());
  graphics::TextAt(395, 51, "Список видов:"_cp, kLabelColour);
  graphics::TextAt(320, 430, "Состав:"_cp, kLabelColour);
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
    graphics::SolidRect(kListField, kListColour);
    return;
  }
  const int last = std::min<int>(ListTop + kVisibleRows, SpeciesListCount);
  graphics::UseFillColor(kListColour);
  graphics::SetTextOpaque(true);
  for (int row = 1; row <= last - ListTop; ++row) DrawRowText(row);
  for (int row = last - ListTop + 1; row <= kVisibleRows; ++row) BlankRow(row);
  graphics::SetTextOpaque(false);
}

void MainLoop() { ui::RunModalLoop(MainScreenClick); }

}  // namespace kvelan::shell

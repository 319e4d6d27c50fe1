/*
 * Sets up the species card once, then for each opening loads a species into the shared Card and
 * runs its pages until the card is left. Control passes through Card.currentPage: a click handler
 * only stores the next page there, the page's own loop sees the change and returns, and RunPages
 * starts whatever is now current. InitSpeciesCard must have run before the first OpenSpeciesCard,
 * which reuses its window and buttons.
 */
#include "card/card.h"

#include <string>

#include "card/layout.h"
#include "card/pages.h"
#include "catalogue/catalogue.h"
#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "graphics/unit.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printing/print_dialogs.h"
#include "ui/style.h"

namespace kvelan::card {

SpeciesCard Card;

namespace {

using namespace graphics::colors;
using ui::Hit;

constexpr uint8_t kTitleColour = kLightBlue;

void InitCardButton(int i, int width, int height, std::string_view caption, uint8_t colour, int x,
                    int y) {
  ui::Button& button = Card.PageButton(i);
  ui::InitButton(button, width, height, caption, colour);
  ui::PlaceButton(button, x, y);
}

// Has to run before LoadSpecies, as the fill would wipe out a loaded icon. It starts at byte 8,
// behind the four 16-bit corners, and the corners tell DrawPicture where the block belongs on the
// screen.
void PrepareBuffers() {
  std::fill(Card.iconBlock.begin() + 8, Card.iconBlock.end(), uint8_t{0xFF});
  const graphics::Rect icon = layout::kIconRect, image = layout::kImageRect;
  graphics::SetBlockRect(Card.imageBlock.data(), image.x1, image.y1, image.x2, image.y2);
  graphics::SetBlockRect(Card.iconBlock.data(), icon.x1, icon.y1, icon.x2, icon.y2);
}

void LoadSpecies(int speciesIndex) {
  Card.speciesIndex = static_cast<uint8_t>(speciesIndex);
  LoadDescription(speciesIndex, Card.description);
  LoadSpeciesImage(speciesIndex, Card.imageBlock);
  LoadSpeciesIcon(speciesIndex, Card.iconBlock);
  LoadCardLocalities(speciesIndex, Card.localities);
}

void SetTitle(int speciesIndex) {
  const catalogue::SpeciesRecord& species = catalogue::Species(speciesIndex);
  Card.window.title.Assign(StripTrailingBlanks(species.latinName.View()) + " " +
                           std::string(species.authorName.View()));
}

void DrawCard() {
  input::HidePointer();
  ui::DrawWindow(Card.window);
  // Covers buttons 1 to 5 only; the two scroll buttons belong to the Information page, which draws
  // them itself.
  for (int i = kDescriptionButton; i <= kLeaveButton; ++i) ui::DrawButtonRaised(Card.PageButton(i));
  graphics::ClearPictogramArea();
  input::ShowPointer();
}

// Whatever runs here must leave another value in currentPage when it returns, or the same page
// starts again. Leave is the only way out.
void RunPages() {
  for (;;) {
    switch (Card.currentPage) {
      case CardPage::Information:
        RunInformationPage();
        break;
      case CardPage::Picture:
        RunPicturePage();
        break;
      case CardPage::Localities:
        RunLocalitiesPage();
        break;
      case CardPage::Print:
        RunPrintAction();
        break;
      case CardPage::Leave:
        return;
    }
  }
}

// The Leave button and the close box are pressed and raised together, whichever of them was
// clicked.
void Leave() {
  Card.currentPage = CardPage::Leave;
  const ui::Button& leave = Card.PageButton(kLeaveButton);
  const ui::Button& closeBox = Card.window.closeBox;
  ui::PressFeedback(
      [&] {
        ui::DrawButtonPressed(leave);
        ui::DrawCloseBoxPressed(closeBox);
      },
      [&] {
        ui::DrawButtonRaised(leave);
        ui::DrawCloseBoxRaised(closeBox);
      });
}

}  // namespace

void InitSpeciesCard() {
  using namespace layout;
  // The title stays empty here; SetTitle fills it at every opening.
  ui::InitWindow(Card.window, kW, kH, {}, kTitleColour, 1);
  ui::PlaceWindow(Card.window, kX, kY);
  const int row = kButtonRowY, w = kPageButtonW, h = kPageButtonH;
  InitCardButton(kDescriptionButton, w, h, "Описание"_cp, kPageHidden, kDescriptionButtonX, row);
  InitCardButton(kPictureButton, w, h, "Рисунок"_cp, kPageHidden, kPictureButtonX, row);
  InitCardButton(kLocalitiesButton, w, h, "Находки"_cp, kPageHidden, kLocalitiesButtonX, row);
  InitCardButton(kPrintButton, w, h, "Печать"_cp, kBlack, kPrintButtonX, row);
  InitCardButton(kLeaveButton, w, h, "Выход"_cp, kBlack, kLeaveButtonX, row);
  InitCardButton(kScrollUpButton, kScrollButtonW, kScrollButtonH, "\x18", kBlack, kScrollButtonX,
                 kScrollUpY);
  InitCardButton(kScrollDownButton, kScrollButtonW, kScrollButtonH, "\x19", kBlack, kScrollButtonX,
                 kScrollDownY);
  graphics::LoadRegionMap(Card.regionMap.data(), static_cast<int16_t>(kMapRect.y1));
  printing::InitPrintDialogs();
}

void OpenSpeciesCard(int speciesIndex) {
  input::HidePointer();
  graphics::ShowPictogram(graphics::kWaitSign);
  input::ShowPointer();
  PrepareBuffers();
  LoadSpecies(speciesIndex);
  // The last opening may have ended with any of the three pages marked as shown, so the captions
  // all go back to hidden before the card is drawn.
  for (int i = kDescriptionButton; i <= kLocalitiesButton; ++i)
    Card.PageButton(i).captionColour = kPageHidden;
  // The previous opening left Leave in currentPage; without this reset RunPages would return at
  // once.
  Card.currentPage = Card.previousPage = CardPage::Information;
  SetTitle(speciesIndex);
  DrawCard();
  RunPages();
  input::HidePointer();
  graphics::SolidRect(layout::kCardArea, ui::kFace);
}

// --- Shared by the pages ---------------------------------------------------------------------

void ChangePage(CardPage page) {
  // The current page must be one of the three real pages, because its number selects a button:
  // Information is 1 and so is kDescriptionButton, while Leave is 255 and has no button.
  const CardPage current = Card.currentPage;
  if (page == current) return;
  ui::Button& from = Card.PageButton(static_cast<int>(current));
  ui::Button& to = Card.PageButton(static_cast<int>(page));
  from.captionColour = kPageHidden;
  // An interim colour for the press; the page that opens next sets kPageShown on its own button.
  to.captionColour = kPageChanging;
  // Tests only the change of page, so the icon is outlined both for a click on the icon itself and
  // for one on the Picture button.
  const bool outlineIcon = page == CardPage::Picture && current == CardPage::Information;
  ui::PressFeedback(
      [&] {
        ui::DrawButtonPressed(to);
        ui::DrawButtonRaised(from);
        if (outlineIcon) graphics::OutlineRect(layout::kIconOutline, ui::kHeld);
      },
      [] {});
  Card.previousPage = current;
  Card.currentPage = page;
}

// Returns true for the button of the page already shown too, although ChangePage then does
// nothing: the click has still been used up.
bool PageButtonClick(int px, int py) {
  for (CardPage page : {CardPage::Information, CardPage::Picture, CardPage::Localities}) {
    if (ui::ButtonHit(Card.PageButton(static_cast<int>(page)), px, py)) {
      ChangePage(page);
      return true;
    }
  }
  if (ui::ButtonHit(Card.PageButton(kPrintButton), px, py)) {
    // Keeps the page the user came from, since currentPage now says Print.
    Card.previousPage = Card.currentPage;
    Card.currentPage = CardPage::Print;
    return true;
  }
  return false;
}

bool LeaveClick(int px, int py) {
  if (!ui::CloseBoxHit(Card.window.closeBox, px, py) &&
      !ui::ButtonHit(Card.PageButton(kLeaveButton), px, py))
    return false;
  Leave();
  return true;
}

// Escape leaves without the button feedback that Leave gives. A click that hits nothing is held
// here until the mouse button is released.
void PagePass(input::Action action, int px, int py, PageClick click) {
  if (action == input::Action::Escape) {
    Card.currentPage = CardPage::Leave;
    return;
  }
  if (click(px, py) == Hit::Miss) input::WaitForRelease();
}

void RunPageLoop(PageClick click) {
  // Remembered at entry, because handlers report a change only through Card.currentPage. A click
  // that changes no page, such as one on a scroll button, keeps the loop going.
  const CardPage page = Card.currentPage;
  while (Card.currentPage == page) {
    const input::Action action = input::WaitForAction();
    // These stay 0 for Escape, where PagePass does not look at them.
    int16_t px = 0, py = 0;
    if (action == input::Action::Click) input::GetPointerPosition(px, py);
    PagePass(action, px, py, click);
  }
}

void SelectScreenFont() { graphics::dev::UseBitmapFont(16, graphics::ScreenFont); }

void SelectSmallStrokeFont() {
  constexpr uint8_t kSlantUnchanged = 255;
  graphics::dev::SetTextStyle(0, 0, graphics::kKeepAngle, kSlantUnchanged,
                              graphics::SmallStrokeFont);
}

// --- Picture page ------------------------------------------------------------------------------

namespace {

Hit PicturePageClick(int px, int py) {
  if (PageButtonClick(px, py) || LeaveClick(px, py)) return Hit::Handled;
  return Hit::Miss;
}

}  // namespace

void RunPicturePage() {
  ui::Button& button = Card.PageButton(kPictureButton);
  // Set before the button is drawn, so that the caption appears in its new colour.
  button.captionColour = kPageShown;
  input::HidePointer();
  ui::DrawButtonRaised(button);
  graphics::SolidRect(layout::kPageArea, ui::kFace);
  ui::SunkenBevel(layout::kImageFrame);
  graphics::DrawPicture(Card.imageBlock.data());
  graphics::OutlineRect(layout::kImageOuterLine, kBlack);
  graphics::OutlineRect(layout::kImageInnerLine, kBlack);
  input::ShowPointer();
  RunPageLoop(PicturePageClick);
}

}  // namespace kvelan::card

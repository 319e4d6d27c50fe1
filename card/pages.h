// What the card's pages share: the page loop, the handlers of the buttons every page tests, and
// the fonts the pages switch between.
#pragma once

#include "card/card.h"
#include "graphics/colors.h"
#include "input/input.h"
#include "ui/patterns.h"

namespace kvelan::card {

// Caption colours of the page buttons: a page not shown, the one being changed to while its
// button is held, the page shown.
inline constexpr uint8_t kPageHidden = graphics::kDarkGrey;
inline constexpr uint8_t kPageChanging = graphics::kLightGreen;
inline constexpr uint8_t kPageShown = graphics::kLightRed;

void RunInformationPage();
void RunPicturePage();
void RunLocalitiesPage();
void RunPrintAction();

// Buttons 1..3: the pressed page button (and, from Information to Picture, the icon outlined)
// until release, then the page changes. Nothing happens for the page already shown.
void ChangePage(CardPage page);

// The controls of every page in their test order: the three page buttons and "Печать" first,
// then (after the page's own controls) the close box and "Выход".
bool PageButtonClick(int px, int py);
bool LeaveClick(int px, int py);

// What a click at the pointer does on a page: the page's controls in order, Miss when none.
using PageClick = ui::Hit (*)(int px, int py);

// One pass of the page loop after a button press or a key, with the pointer at (px, py): Esc
// leaves the card, any other key is a click there; a click that hits nothing waits for the
// release.
void PagePass(input::Action action, int px, int py, PageClick click);

// The page loop: passes until the current page is another.
void RunPageLoop(PageClick click);

void SelectScreenFont();
void SelectSmallStrokeFont();

}  // namespace kvelan::card

// The species card: the window in which one species is shown in full, with its Information,
// Picture and Localities pages and its print action.
#pragma once

#include <array>
#include <cstdint>

#include "card/description.h"
#include "card/localities.h"
#include "card/pictures.h"
#include "card/print_lines.h"
#include "graphics/resources.h"
#include "ui/button.h"
#include "ui/window.h"

namespace kvelan::card {

enum class CardPage : uint8_t {
  Information = 1,
  Picture = 2,
  Localities = 3,
  Print = 4,
  Leave = 255
};

// The seven buttons by number: the three page buttons have their page's number.
enum CardButton : int {
  kDescriptionButton = 1,
  kPictureButton = 2,
  kLocalitiesButton = 3,
  kPrintButton = 4,
  kLeaveButton = 5,
  kScrollUpButton = 6,
  kScrollDownButton = 7,
};

// The one card of the run. The window, the buttons and the region map are set up once; the
// species' texts, pictures and localities are read afresh at every opening into buffers that
// are reserved for the whole run.
struct SpeciesCard {
  uint8_t speciesIndex = 0;
  CardPage currentPage = CardPage::Information;
  CardPage previousPage = CardPage::Information;
  ui::Window window;
  std::array<ui::Button, 7> pageButtons;  // button i at [i - 1]
  DescriptionText description;
  IconBlock iconBlock{};
  ImageBlock imageBlock{};
  CardLocalities localities;
  std::array<uint8_t, graphics::kMapBlockSize> regionMap{};
  PrintLines printLines;

  ui::Button& PageButton(int i) { return pageButtons[static_cast<std::size_t>(i - 1)]; }
};

extern SpeciesCard Card;

// Once at start-up, after the catalogue is read: the window, the buttons and the region map.
void InitSpeciesCard();

// Runs the card of the species at catalogue position speciesIndex (1..30) until it is left; the
// card's area is then light grey and the pointer hidden, and the caller redraws its screen.
void OpenSpeciesCard(int speciesIndex);

}  // namespace kvelan::card

// A territory marked on the map: the localities inside it and inside the period, and the window
// that lists its species with their number of finds under four statistics.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "distribution/localities.h"
#include "graphics/unit.h"
#include "ui/button.h"
#include "ui/selector.h"
#include "ui/window.h"

namespace kvelan::distribution {

struct TerritoryEntry {
  int16_t species = 0;  // position in the catalogue
  uint16_t count = 0;   // its selected localities
};

inline constexpr int kVisibleSpeciesRows = 14;
inline constexpr uint8_t kRussianNames = 1, kLatinNames = 2;

// Indices into the locality table, in table order; entry j at [j - 1].
extern std::array<uint16_t, kMaxLocalities> SelectedLocalities;
extern uint16_t SelectedCount;
// The species of the selection in catalogue order; entry e at [e - 1].
extern std::array<TerritoryEntry, catalogue::kMaxSpecies> TerritorySpecies;
extern uint8_t TerritorySpeciesCount, ProtectedSpeciesCount;
extern uint16_t TerritoryListTop;
extern uint8_t NamingMode;

extern ui::Window SpeciesListWindow;
extern ui::Button ListScrollUpButton, ListScrollDownButton, ListExitButton, TerritoryDiagramButton,
    ExportButton;
extern ui::Selector NamingSwitch;  // keeps its choice for the whole run

// Part of SetUpDistribution.
void SetUpTerritoryWindow();

// From the map screen's loop, a button having gone down strictly inside the map at (x0, y0):
// the rubber band, then the territory's window, then the map screen drawn again.
void MarkTerritory(int x0, int y0);

// The selection of the rectangle (edges included) and its window; nothing for an empty one.
void SelectTerritory(const graphics::Rect& territory);
// The first half of it: fills SelectedLocalities.
void SelectLocalities(const graphics::Rect& territory);
uint16_t CountSelectedOfSpecies(int species);
// Fills TerritorySpecies and the two species counts from the selection.
void ListTerritorySpecies();

void RunTerritorySpecies(const graphics::Rect& territory);
void DrawTerritoryWindow();
void DrawTerritoryRows();

// The name the list shows in its naming mode: the catalogue's 32 characters, blanks included.
std::string_view ListedName(int species, uint8_t namingMode);

}  // namespace kvelan::distribution

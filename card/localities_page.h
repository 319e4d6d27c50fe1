// The card's Localities page: the region mini-map with a mark per find and the herbarium label
// of the find under the pointer.
#pragma once

#include <cstdint>

namespace kvelan::card {

// The locality whose label is shown, 0 for none; 0 again each time the page is entered.
extern uint8_t SelectedLocality;

// The mark of locality `number` (nothing for 0): a disc of radius 3 outlined in black.
void DrawLocalityMark(int number, uint8_t fillColour);
// The label panel of the selected locality; nothing while none is.
void DrawLocalityLabel();

// The hover test at a pointer position on the map: every mark that holds the point strictly
// inside its 7 x 7 box is selected in turn, so the last one stays selected.
void SelectLocalitiesAt(int px, int py);

}  // namespace kvelan::card

// The distribution map: every herbarium locality of the region as a disc on the region map, the
// time axis with the two period sliders, and the way into the territory list and the diagram.
#pragma once

#include <cstdint>

#include "graphics/unit.h"
#include "ui/button.h"
#include "ui/window.h"

namespace kvelan::distribution {

// The region map's screen rectangle: locality coordinates lie in it.
inline constexpr graphics::Rect kMapRect{112, 54, 527, 363};

extern ui::Window MapWindow;
extern ui::Button MapExitButton, MapDiagramButton, StartSlider, EndSlider;
extern uint16_t DisplayedCount;  // discs drawn by the last DrawLocalityMarks

// Once at start-up: the windows, buttons and switch of the distribution screens. Draws nothing.
void SetUpDistribution();

// The screen, from the main screen; returns with its area light grey and the pointer hidden.
void RunDistributionMap();
// Its entry (read the map and the localities, draw, pointer shown) and its leaving (release,
// pointer hidden, area light grey), either side of its loop.
void OpenMapScreen();
void CloseMapScreen();

void DrawMapArea();
void DrawLocalityMarks();
void DrawTimeAxis();
// The map window with everything on it, as after a dialog over it closes.
void DrawMapScreen();

// The sliders at both ends of the axis, as every entry finds them.
void PlaceSliders();
void DragStartSlider();
void DragEndSlider();

}  // namespace kvelan::distribution

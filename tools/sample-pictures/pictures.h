// The generators of every sample picture, each a pure function of its number.
#pragma once

#include "canvas.h"

namespace kvelan::tools::samplepics {

inline constexpr int kSpeciesCount = 30;
inline constexpr int kArticlePictureCounts[] = {6, 1, 3, 2};

Canvas SpeciesPicture(int species);               // 320 x 400
Canvas SpeciesIcon(int species);                  // 140 x 175, the same plant smaller
Canvas ArticlePicture(int article, int picture);  // 256 x 175
Canvas Logo();                                    // 200 x 180
Canvas Pictogram(int number);                     // 32 x 32: 1 chart, 2 printer, 3 wait sign

// A species' plant in its 320 x 400 design frame, scaled, turned (radians, about the frame's
// top left corner) and placed at origin; the articles borrow it, some without the soil line.
void DrawPlant(Canvas& canvas, int species, double scale, Pt origin, double angle, bool ground);

}  // namespace kvelan::tools::samplepics

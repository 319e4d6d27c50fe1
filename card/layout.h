// Where the species card draws: every position follows from the window's origin and size.
#pragma once

#include "graphics/unit.h"

namespace kvelan::card::layout {

using graphics::Rect;

// The card window: 500 x 450 with its body's top-left corner at (70, 25).
inline constexpr int kX = 70, kY = 25, kW = 500, kH = 450;

// The body above the button row, cleared by every page.
inline constexpr Rect kPageArea{kX + 3, kY + 3, kX + kW - 3, kY + kH - 35};
// What the card covers, its title bar included; light grey again when it closes.
inline constexpr Rect kCardArea{kX, kY - 22, kX + kW, kY + kH};

// --- Buttons -------------------------------------------------------------------------------------
inline constexpr int kPageButtonW = 85, kPageButtonH = 25;
inline constexpr int kButtonRowY = kY + kH - 31;
inline constexpr int kDescriptionButtonX = kX + 6, kPictureButtonX = kX + 100,
                     kLocalitiesButtonX = kX + 194, kPrintButtonX = kX + 288,
                     kLeaveButtonX = kX + kW - 118;
inline constexpr int kScrollButtonW = 25, kScrollButtonH = 65;
inline constexpr int kScrollButtonX = kX + kW - 30;
inline constexpr int kScrollUpY = kY + 196, kScrollDownY = kY + kH - 102;

// --- Information page
// ------------------------------------------------------------------------------
inline constexpr Rect kUpperFrame{kX + 6, kY + 5, kX + kW - 7, kY + 189};        // sunken bevel
inline constexpr Rect kTextFrame{kX + 6, kY + 196, kX + kW - 34, kY + kH - 38};  // deep sunken
inline constexpr Rect kTextField{kX + 8, kY + 198, kX + kW - 36, kY + kH - 40};  // white
// The icon block's rectangle, the black frame drawn before it and the one drawn over its edge.
inline constexpr Rect kIconRect{116, 35, 255, 209};
inline constexpr Rect kIconFrame{kX + 45, kY + 9, kX + 186, kY + 185};
inline constexpr Rect kIconEdge{kX + 47, kY + 11, kX + 184, kY + 183};
// Around the icon while the page changes from Information to Picture.
inline constexpr Rect kIconOutline{kX + 43, kY + 7, kX + 188, kY + 187};
// The names panel: headings and values, the first line one step below this.
inline constexpr int kHeadingX = kX + 210, kValueX = kX + 220, kNamesTop = kY + 10;
// Description row j (1..10) stands on y kRowZeroY + kRowPitch j from x kRowX.
inline constexpr int kRowX = kX + 21, kRowZeroY = kY + 201, kRowPitch = 20;
inline constexpr int kVisibleRows = 10;

// --- Picture page
// ----------------------------------------------------------------------------------
inline constexpr Rect kImageRect{160, 35, 479, 434};
inline constexpr Rect kImageFrame{kX + 50, kY + 5, kX + kW - 51, kY + kH - 35};  // sunken bevel
inline constexpr Rect kImageOuterLine{159, 34, 480, 435}, kImageInnerLine{163, 38, 476, 431};

// --- Localities page
// ---------------------------------------------------------------------------------
inline constexpr Rect kMapRect{112, 34, 527, 343};
inline constexpr Rect kLeftMargin{kX + 10, kMapRect.y1, kMapRect.x1, kMapRect.y2};
inline constexpr Rect kRightMargin{kMapRect.x2, kMapRect.y1, kX + kW - 11, kMapRect.y2};
inline constexpr Rect kMapOuterLine{80, 33, 559, 344}, kMapInnerLine{83, 36, 556, 341};
inline constexpr Rect kLocalitiesFrame{kX + 6, kY + 5, kX + kW - 7, kY + 414};  // sunken bevel
inline constexpr Rect kLabelPanel{kX + 10, kY + 339, kX + kW - 11, kY + 410};
inline constexpr Rect kLabelInnerLine{83, 367, 556, 432};
inline constexpr Rect kLabelInside{kX + 14, kY + 343, kX + kW - 15, kY + 406};
inline constexpr Rect kLabelStrip{kX + 200, kY + 321, kX + kW - 15, kY + 337};
inline constexpr int kFindsX = kX + 30, kCounterY = kY + 337;
inline constexpr int kLabelCentreX = kX + 250, kHerbariumEndX = kX + kW - 31;
inline constexpr int kPlaceLineY[3] = {kY + 358, kY + 374, kY + 390};
inline constexpr int kDetailsY = kY + 402;
inline constexpr int kDateHeadX = kX + 30, kDateX = kX + 64, kNumberHeadX = kX + 220,
                     kNumberX = kX + 235, kCollectorHeadX = kX + 320, kCollectorX = kX + 384;
inline constexpr int kMarkRadius = 3;

}  // namespace kvelan::card::layout

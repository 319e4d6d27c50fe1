/*
 * Paints the splash in layers: the panel with its bevels, the picture from the caller's buffer,
 * the text in two stroke fonts, and last a small box in the screen's corner. The slant is state
 * that a change of font leaves alone, so it is switched on for the large text and back to upright
 * before the small font is chosen. The buffer gets its new placement only after its picture has
 * been drawn here.
 */
#include "shell/splash.h"

#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "graphics/unit.h"
#include "platform/cp866.h"
#include "ui/bevels.h"
#include "ui/style.h"

namespace kvelan::shell {

namespace {

constexpr uint8_t kUpright = 0, kSlanted = 1, kSlantUnchanged = 255;

void SelectStrokeFont(const uint8_t* font) {
  graphics::dev::SetTextStyle(0, 0, graphics::kKeepAngle, kSlantUnchanged, font);
}

void SetSlant(uint8_t slant) {
  graphics::dev::SetTextStyle(0, 0, graphics::kKeepAngle, slant, nullptr);
}

}  // namespace

void DrawSplash(uint8_t* pictureBuffer) {
  using graphics::TextAt;
  using namespace graphics::colors;
  constexpr graphics::Rect kPanel{70, 110, 560, 322};
  graphics::SolidRect(kPanel, ui::kFace);
  ui::RaisedBevel(kPanel);
  ui::SunkenBevel({80, 120, 295, 312});
  graphics::DrawPicture(pictureBuffer);

  SelectStrokeFont(graphics::LargeStrokeFont);
  SetSlant(kSlanted);
  TextAt(320, 160, "Квеланы"_cp, kLightRed);
  TextAt(320, 195, "Ларимовецкой"_cp, kLightRed);
  TextAt(320, 230, "Области"_cp, kLightRed);
  TextAt(250, 360, "Loading...", kYellow);
  SetSlant(kUpright);

  SelectStrokeFont(graphics::SmallStrokeFont);
  TextAt(320, 270, "Справочник видов семейства"_cp, kLightBlue);
  TextAt(320, 285, "Выпуск 1.0, декабрь 2026 г."_cp, kLightBlue);
  TextAt(320, 300, "Составители: группа Квелан"_cp, kLightBlue);

  graphics::SetBlockRect(pictureBuffer, 56, 70, 255, 249);
  constexpr graphics::Rect kCornerBox{592, 430, graphics::kScreenRight, graphics::kScreenBottom};
  graphics::SolidRect(kCornerBox, ui::kFace);
  ui::RaisedBevel(kCornerBox);
}

}  // namespace kvelan::shell

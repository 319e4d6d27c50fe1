#include "shell/splash.h"

#include "graphics/fonts.h"
#include "graphics/unit.h"
#include "platform/cp866.h"
#include "ui/bevels.h"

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
  using graphics::SolidRect;
  using graphics::TextAt;
  SolidRect(70, 110, 560, 322, 7);
  ui::RaisedBevel(70, 110, 560, 322);
  ui::SunkenBevel(80, 120, 295, 312);
  graphics::DrawPicture(pictureBuffer);

  SelectStrokeFont(graphics::LargeStrokeFont);
  SetSlant(kSlanted);
  TextAt(320, 160, "Квеланы"_cp, 12);
  TextAt(320, 195, "Ларимовецкой"_cp, 12);
  TextAt(320, 230, "Области"_cp, 12);
  TextAt(250, 360, "Loading...", 14);
  SetSlant(kUpright);

  SelectStrokeFont(graphics::SmallStrokeFont);
  TextAt(320, 270, "Справочник видов семейства"_cp, 9);
  TextAt(320, 285, "Выпуск 1.0, декабрь 2026 г."_cp, 9);
  TextAt(320, 300, "Составители: группа Квелан"_cp, 9);

  graphics::SetBlockRect(pictureBuffer, 56, 70, 255, 249);
  SolidRect(592, 430, 639, 479, 7);
  ui::RaisedBevel(592, 430, 639, 479);
}

}  // namespace kvelan::shell

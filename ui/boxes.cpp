#include "ui/boxes.h"

#include <algorithm>

#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "ui/bevels.h"
#include "ui/button.h"
#include "ui/window.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kFace = 7;
constexpr uint8_t kBarColour = 15;
constexpr uint8_t kMessageTitleColour = 12;
constexpr uint8_t kMessageTextColour = 14;

int TextWidth(std::string_view text) { return 8 * static_cast<int>(text.size()); }

Window CentredBox(int width, int height, std::string_view title, uint8_t titleColour) {
  Window box;
  InitWindow(box, I16(width), I16(height), title, titleColour, 0);
  CentreWindow(box);
  return box;
}

// The polling pattern over the one control; true once "Ok" was pressed and released.
bool WaitForOk(const Button& ok) {
  for (;;) {
    if (input::WaitForAction() == input::Action::Escape) {
      input::HidePointer();
      return false;
    }
    int16_t px = 0, py = 0;
    input::GetPointerPosition(px, py);
    const bool hit = ButtonHit(ok, px, py);
    if (hit) {
      input::HidePointer();
      DrawButtonPressed(ok);
      input::ShowPointer();
    }
    input::WaitForRelease();
    if (hit) {
      input::HidePointer();
      DrawButtonRaised(ok);
      return true;
    }
  }
}

}  // namespace

ProgressState Progress;

void MessageBox(std::string_view title, std::string_view text) {
  const int w = std::max(TextWidth(title), TextWidth(text)) + 60;
  const int h = 65;
  const Window box = CentredBox(w, h, title, kMessageTitleColour);
  const int x = box.x, y = box.y;
  Button ok;
  InitButton(ok, 80, 25, "Ok"_cp, 0);
  PlaceButton(ok, I16(x + w / 2 - 40), I16(y + 35));

  DrawWindow(box);
  DrawButtonRaised(ok);
  SunkenBevel(I16(x + 15), I16(y + 5), I16(x + w - 16), I16(y + 30));
  graphics::TextAt(I16(x + w / 2 - TextWidth(text) / 2), I16(y + 25), text, kMessageTextColour);
  input::ShowPointer();

  WaitForOk(ok);
  graphics::SolidRect(I16(x), I16(y - 25), I16(x + w), I16(y + h), kFace);
}

void InformationBox(std::string_view title, std::string_view line1, std::string_view line2,
                    uint8_t titleColour, uint8_t line1Colour, uint8_t line2Colour) {
  const int w = std::max({TextWidth(title), TextWidth(line1), TextWidth(line2)}) + 40;
  const Window box = CentredBox(w, 50, title, titleColour);
  input::HidePointer();
  DrawWindow(box);
  graphics::TextAt(I16(box.x + (w - TextWidth(line1)) / 2), I16(box.y + 23), line1, line1Colour);
  graphics::TextAt(I16(box.x + (w - TextWidth(line2)) / 2), I16(box.y + 38), line2, line2Colour);
  input::ShowPointer();
}

void ProgressBox(std::string_view title, std::string_view text, uint8_t titleColour,
                 uint8_t textColour, int16_t barWidth) {
  const int d = std::max({TextWidth(title), TextWidth(text), static_cast<int>(barWidth)});
  const int w = d + 20;
  const Window box = CentredBox(w, 70, title, titleColour);
  const int margin = (w - barWidth) / 2;
  Progress = {I16(box.x + margin), I16(box.x + w - margin), I16(box.y + 35), I16(box.y + 55)};

  input::HidePointer();
  DrawWindow(box);
  graphics::TextAt(I16(box.x + (w - TextWidth(text)) / 2), I16(box.y + 23), text, textColour);
  graphics::SolidRect(Progress.currentX, Progress.topY, Progress.endX, Progress.bottomY,
                      kBarColour);
  DeepSunkenBevel(I16(Progress.currentX - 2), I16(Progress.topY - 2), I16(Progress.endX + 2),
                  I16(Progress.bottomY + 2));
  input::ShowPointer();
}

void ProgressStep(uint8_t colour) {
  input::HidePointer();
  graphics::VerticalLine(Progress.currentX, Progress.topY, Progress.bottomY, colour);
  input::ShowPointer();
  if (Progress.currentX < Progress.endX) ++Progress.currentX;
}

}  // namespace kvelan::ui

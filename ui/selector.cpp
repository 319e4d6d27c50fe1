#include "ui/selector.h"

#include "graphics/unit.h"
#include "input/input.h"
#include "ui/bevels.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kFieldColour = 15;
constexpr uint8_t kChoiceColour = 1;
constexpr uint8_t kHeldColour = 12;
constexpr uint8_t kFace = 7;
// Left-pointing triangle, hyphen, right-pointing triangle of the bitmap font.
constexpr std::string_view kArrowCaption = "\x11-\x10";

std::string_view CurrentName(const Selector& s) {
  return s.currentChoice == 2 ? s.choice2.View() : s.choice1.View();
}

void DrawField(const Selector& s) {
  graphics::SolidRect(I16(s.x + 2), I16(s.y + 2), I16(s.x + s.width - 2), I16(s.y + 24),
                      kFieldColour);
  DeepSunkenBevel(s.x, s.y, I16(s.x + s.width), I16(s.y + 26));
  const std::string_view name = CurrentName(s);
  const int n = static_cast<int>(name.size());
  graphics::TextAt(I16(s.x + s.width / 2 - 4 * n + 1), I16(s.y + 20), name, kChoiceColour);
}

void FieldOutline(const Selector& s, uint8_t colour) {
  graphics::OutlineRect(I16(s.x - 2), I16(s.y - 2), I16(s.x + s.width + 2), I16(s.y + 28), colour);
}

void SwitchChoice(Selector& s) { s.currentChoice = s.currentChoice == 2 ? 1 : 2; }

}  // namespace

void InitSelector(Selector& selector, uint8_t width, std::string_view choice1,
                  std::string_view choice2, uint8_t currentChoice) {
  selector.width = width;
  selector.choice1.Assign(choice1);
  selector.choice2.Assign(choice2);
  selector.currentChoice = currentChoice;
  InitButton(selector.arrowButton, 30, 27, kArrowCaption, 0);
}

void PlaceSelector(Selector& selector, int16_t x, int16_t y) {
  selector.x = x;
  selector.y = y;
  PlaceButton(selector.arrowButton, I16(x + selector.width + 4), y);
}

void DrawSelector(const Selector& selector) {
  DrawButtonRaised(selector.arrowButton);
  DrawField(selector);
}

bool SelectorClick(Selector& s, int16_t px, int16_t py) {
  if (PointInRect(s.x, s.y, I16(s.x + s.width), I16(s.y + 28), px, py)) {
    input::HidePointer();
    FieldOutline(s, kHeldColour);
    input::ShowPointer();
    input::WaitForRelease();
    SwitchChoice(s);
    input::HidePointer();
    FieldOutline(s, kFace);
    DrawField(s);
    input::ShowPointer();
    return true;
  }
  if (ButtonHit(s.arrowButton, px, py)) {
    input::HidePointer();
    DrawButtonPressed(s.arrowButton);
    input::ShowPointer();
    input::WaitForRelease();
    SwitchChoice(s);
    input::HidePointer();
    DrawSelector(s);
    input::ShowPointer();
    return true;
  }
  return false;
}

}  // namespace kvelan::ui

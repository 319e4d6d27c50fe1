/*
 * Shows one of two or three names in a field with an arrow button to its right. A click on either
 * gives held feedback until release, then moves currentChoice on and redraws. An empty choice3
 * means there are only two choices, and both the cycle and the displayed name depend on that. Set
 * up the selector first, then place it, because the arrow button's position is worked out from the
 * width.
 */
#include "ui/selector.h"

#include "graphics/colors.h"
#include "graphics/unit.h"
#include "ui/bevels.h"
#include "ui/patterns.h"
#include "ui/style.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kFieldColour = graphics::kWhite;
constexpr uint8_t kChoiceColour = graphics::kBlue;
// Left-pointing triangle, hyphen, right-pointing triangle of the bitmap font.
constexpr std::string_view kArrowCaption = "\x11-\x10";

std::string_view CurrentName(const Selector& s) {
  // A current choice of 3 without a third name falls through to choice1, as does any other value
  // except 2.
  if (s.currentChoice == 3 && !s.choice3.Empty()) return s.choice3.View();
  return s.currentChoice == 2 ? s.choice2.View() : s.choice1.View();
}

void DrawField(const Selector& s) {
  graphics::SolidRect(s.x + 2, s.y + 2, s.x + s.width - 2, s.y + 24, kFieldColour);
  DeepSunkenBevel({s.x, s.y, s.x + s.width, s.y + 26});
  const std::string_view name = CurrentName(s);
  const int n = static_cast<int>(name.size());
  // In a field 100 wide, a name of 5 characters starts at x + 50 - 20 + 1 = x + 31.
  graphics::TextAt(s.x + s.width / 2 - 4 * n + 1, s.y + 20, name, kChoiceColour);
}

// The field's hit area, strictly inside; its held outline lies two pixels outside the bevel.
Rect FieldRect(const Selector& s) { return {s.x, s.y, s.x + s.width, s.y + 28}; }
Rect FieldOutline(const Selector& s) { return {s.x - 2, s.y - 2, s.x + s.width + 2, s.y + 28}; }

uint8_t LastChoice(const Selector& s) { return s.choice3.Empty() ? 2 : 3; }

// The last choice becomes 1, 2 becomes 3 when there is a third, anything else becomes 2.
void SwitchChoice(Selector& s) {
  // Two choices cycle 1, 2, 1 and three cycle 1, 2, 3, 1. A 2 reaches the else branch only when a
  // third choice exists.
  if (s.currentChoice == LastChoice(s)) s.currentChoice = 1;
  else s.currentChoice = s.currentChoice == 2 ? 3 : 2;
}

}  // namespace

void InitSelector(Selector& selector, uint8_t width, std::string_view choice1,
                  std::string_view choice2, uint8_t currentChoice) {
  selector.width = width;
  selector.choice1.Assign(choice1);
  selector.choice2.Assign(choice2);
  // Makes this a two-choice selector again, so a third choice has to be added after this call.
  selector.choice3.Assign({});
  selector.currentChoice = currentChoice;
  InitButton(selector.arrowButton, 30, 27, kArrowCaption, graphics::kBlack);
}

void AddSelectorChoice(Selector& selector, std::string_view choice3) {
  selector.choice3.Assign(choice3);
}

void PlaceSelector(Selector& selector, int x, int y) {
  selector.x = x;
  selector.y = y;
  // The gap leaves room for the field's held outline, which reaches x + width + 2.
  PlaceButton(selector.arrowButton, x + selector.width + 4, y);
}

void DrawSelector(const Selector& selector) {
  DrawButtonRaised(selector.arrowButton);
  DrawField(selector);
}

// The switch happens on release, wherever the pointer is by then.
bool SelectorClick(Selector& s, int px, int py) {
  if (PointInRect(FieldRect(s), px, py)) {
    HeldOutline(FieldOutline(s), kFace, [&] {
      SwitchChoice(s);
      DrawField(s);
    });
    return true;
  }
  if (ButtonHit(s.arrowButton, px, py)) {
    // Used directly instead of PressButton so that the released look draws the raised arrow button
    // and the new name together.
    PressFeedback([&] { DrawButtonPressed(s.arrowButton); },
                  [&] {
                    SwitchChoice(s);
                    DrawSelector(s);
                  });
    return true;
  }
  return false;
}

}  // namespace kvelan::ui

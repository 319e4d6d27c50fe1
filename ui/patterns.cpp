#include "ui/patterns.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kHeldColour = 12;
constexpr uint8_t kFace = 7;

void CheckBoxHighlight(const CheckBox& box, uint8_t colour) {
  graphics::OutlineRect(static_cast<int16_t>(box.x - 2), static_cast<int16_t>(box.y - 2),
                        static_cast<int16_t>(box.x + 17), static_cast<int16_t>(box.y + 17),
                        colour);
}

}  // namespace

void PressButton(const Button& button, bool showAfter) {
  input::PressFeedback([&] { DrawButtonPressed(button); }, [&] { DrawButtonRaised(button); },
                       showAfter);
}

void PressCloseBox(const Button& closeBox, bool showAfter) {
  input::PressFeedback([&] { DrawCloseBoxPressed(closeBox); },
                       [&] { DrawCloseBoxRaised(closeBox); }, showAfter);
}

void ToggleCheckBox(CheckBox& box, bool showAfter) {
  input::HidePointer();
  CheckBoxHighlight(box, kHeldColour);
  input::ShowPointer();
  input::WaitForRelease();
  input::HidePointer();
  CheckBoxHighlight(box, kFace);
  box.marked = box.marked ? 0 : 1;
  DrawCheckBox(box);
  if (showAfter) input::ShowPointer();
}

}  // namespace kvelan::ui

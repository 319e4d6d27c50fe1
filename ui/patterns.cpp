/*
 * Binds the shared press feedback to the drawing functions of each control; the calls block until
 * no mouse button is down.
 */
#include "ui/patterns.h"

namespace kvelan::ui {

void PressButton(const Button& button, bool showAfter) {
  PressFeedback([&] { DrawButtonPressed(button); }, [&] { DrawButtonRaised(button); }, showAfter);
}

void PressCloseBox(const Button& closeBox, bool showAfter) {
  PressFeedback([&] { DrawCloseBoxPressed(closeBox); }, [&] { DrawCloseBoxRaised(closeBox); },
                showAfter);
}

void ToggleCheckBox(CheckBox& box, bool showAfter) {
  HeldOutline(
      Inset(CheckBoxRect(box), -2), kFace,
      [&] {
        // Changes only on release; any non-zero mark counts as set.
        box.marked = box.marked ? 0 : 1;
        DrawCheckBox(box);
      },
      showAfter);
}

}  // namespace kvelan::ui

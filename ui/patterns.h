// The interaction helpers every screen shares: press feedback while a control is held,
// scrolling while a button is held and a modal loop in the polling pattern.
#pragma once

#include <cstdint>

#include "graphics/unit.h"
#include "input/input.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/style.h"

namespace kvelan::ui {

// Press feedback: the held look until no button is down, then the released look. Each look is
// drawn with the pointer hidden; with showAfter false the pointer stays hidden after the
// released look, so that the caller's action can redraw first.
template <class DrawHeld, class DrawReleased>
void PressFeedback(DrawHeld drawHeld, DrawReleased drawReleased, bool showAfter = true) {
  input::HidePointer();
  drawHeld();
  input::ShowPointer();
  input::WaitForRelease();
  input::HidePointer();
  drawReleased();
  if (showAfter) input::ShowPointer();
}

// Controls without a pressed look (a check box, a selector's field, a list row) are outlined in
// light red while held; the released look first draws the same outline in `background`.
template <class DrawReleased>
void HeldOutline(const Rect& outline, uint8_t background, DrawReleased drawReleased,
                 bool showAfter = true) {
  PressFeedback([&] { graphics::OutlineRect(outline, kHeld); },
                [&] {
                  graphics::OutlineRect(outline, background);
                  drawReleased();
                },
                showAfter);
}

// Pressed look until release, then raised again.
void PressButton(const Button& button, bool showAfter = true);
void PressCloseBox(const Button& closeBox, bool showAfter = true);

// Highlights the box while the mouse button is held, then inverts its mark and redraws it.
void ToggleCheckBox(CheckBox& box, bool showAfter = true);

enum class FrameWait { None, Retrace };

// Scroll button behaviour: pressed look; then, until no button is down, one pass after another
// (the first at once, even for a key): `advance` returns true when it moved the position, and
// only then the view is redrawn, after a wait for the next frame when asked, so that holding
// the button moves one step per displayed frame. Raised again at the end.
template <class Advance, class Redraw>
void ScrollWhileHeld(const Button& button, Advance advance, Redraw redraw,
                     FrameWait wait = FrameWait::None) {
  input::HidePointer();
  DrawButtonPressed(button);
  input::ShowPointer();
  do {
    if (advance()) {
      if (wait == FrameWait::Retrace) graphics::WaitVerticalRetrace();
      input::HidePointer();
      redraw();
      input::ShowPointer();
    }
    input::WaitForInputOrFrame();
  } while (input::ButtonDown());
  input::HidePointer();
  DrawButtonRaised(button);
  input::ShowPointer();
}

// What a screen's click handler made of a click at the pointer.
enum class Hit {
  Miss,     // no control contains the point: the loop waits for release
  Handled,  // a control ran its press behaviour and action: poll again
  Leave,    // the control ends the screen
};
enum class LoopEnd { Escape, Control };

// The polling pattern: wait for a button or key, Esc leaves, anything else is a click at the
// pointer handed to `onClick(px, py)`, which tests the screen's controls in its fixed order.
template <class OnClick>
LoopEnd RunModalLoop(OnClick onClick) {
  for (;;) {
    if (input::WaitForAction() == input::Action::Escape) return LoopEnd::Escape;
    int16_t px = 0, py = 0;
    input::GetPointerPosition(px, py);
    const Hit hit = onClick(int{px}, int{py});
    if (hit == Hit::Leave) return LoopEnd::Control;
    if (hit == Hit::Miss) input::WaitForRelease();
  }
}

}  // namespace kvelan::ui

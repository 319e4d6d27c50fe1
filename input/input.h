// Mouse and keyboard: the driver operations every screen uses and the polling pattern of every
// screen loop.
#pragma once

#include <cstdint>

namespace kvelan::input {

inline constexpr uint8_t kEscape = 27;
inline constexpr uint8_t kEnter = 13;

// --- Pointing device ---------------------------------------------------------------------------
bool MousePresent();  // resets the driver; true when a device answers
void ResetMouse();    // hidden, centred, full range
void ShowPointer();
void HidePointer();
// Reading the position, the buttons or the keyboard never waits.
void GetPointerPosition(int16_t& x, int16_t& y);
void SetPointerPosition(int16_t x, int16_t y);
bool ButtonDown();  // any of left, right, middle
bool NoButtonDown();
void LimitPointer(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// --- Keyboard ------------------------------------------------------------------------------------
bool KeyAvailable();
uint8_t ReadKey();  // waits for a key

// --- The interaction pattern
// ----------------------------------------------------------------------- The one place where a
// polling loop gives up the processor: until the next input event or, after drawing, until the next
// display frame shows it. Every loop that polls calls it once a pass, so that an idle screen costs
// next to nothing and a loop that draws is paced by the display.
void WaitForInputOrFrame();

enum class Action { Click, Escape };

// Polls until a key is pending or a button is down; a pending key is read even while a button
// is held. Esc gives Escape; any other key is dropped and counts as a click at the pointer, like
// a pressed button. A button still held from before counts again after one wait.
Action WaitForAction();

// Polls until no button is down.
void WaitForRelease();

// A window close, SIGINT or SIGTERM seen by any poll calls this handler (the shell's normal
// termination), which does not return.
using QuitHandler = void (*)();
void SetQuitHandler(QuitHandler handler);

}  // namespace kvelan::input

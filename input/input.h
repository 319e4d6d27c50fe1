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
void GetPointerPosition(int16_t& x, int16_t& y);
void SetPointerPosition(int16_t x, int16_t y);
bool ButtonDown();    // any of left, right, middle
bool NoButtonDown();
void LimitPointer(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// --- Keyboard ------------------------------------------------------------------------------------
bool KeyAvailable();
uint8_t ReadKey();  // waits

// --- The interaction pattern -----------------------------------------------------------------------
enum class Action { Click, Escape };

// Polls until a button is down or a key is pending. Esc gives Escape; any other key is dropped
// and counts as a click at the pointer, like a pressed button.
Action WaitForAction();

// Busy-waits (politely) until no button is down.
void WaitForRelease();

// A window close, SIGINT or SIGTERM seen by any poll calls this handler (the shell's normal
// termination), which does not return.
using QuitHandler = void (*)();
void SetQuitHandler(QuitHandler handler);

}  // namespace kvelan::input

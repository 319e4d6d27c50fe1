#pragma once

#include <cstdint>

namespace kvelan::shell {

// Draws the splash on the black screen, with the logo from the picture buffer, and moves the
// buffer's placement to where the main screen shows the logo.
void DrawSplash(uint8_t* pictureBuffer);

}  // namespace kvelan::shell

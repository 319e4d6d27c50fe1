// The soft font built from any console font, for KVELAN.LSF and for testing the byte rules on
// small fonts.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make-fonts/fontgen.h"

namespace kvelan::lsf {

// Font ID, header, the code page 866 characters 32..255 that the font has, and the commands
// that make the font permanent and primary.
std::vector<uint8_t> BuildLaserSoftFont(const tools::PsfFont& font);

}  // namespace kvelan::lsf

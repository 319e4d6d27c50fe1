// The printer's laser soft font, made from the program's own screen font.
#pragma once

#include <cstdint>
#include <vector>

namespace kvelan::tools {

// The laser soft font used when the folder brings none; false when this build has no generator.
bool LaserSoftFont(std::vector<uint8_t>& bytes);

}  // namespace kvelan::tools

// Pictures of the generated fonts for looking at them (make_fonts --preview DIR).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fontgen.h"

namespace kvelan::tools {

// Writes screen-font.png, large-stroke-font.png and small-stroke-font.png into dir, each with
// the characters at 1:1 and enlarged, labelled with their codes.
bool WritePreviews(const std::string& dir, const std::array<uint8_t, 4096>& screenFont,
                   const std::vector<uint8_t>& large, const std::vector<uint8_t>& small,
                   std::string& error);

// A sheet of every glyph of a Hershey file, numbered by line, for choosing glyphs.
bool WriteHersheySheet(const std::string& jhfPath, const std::string& pngPath,
                       const std::array<uint8_t, 4096>& screenFont, std::string& error);

}  // namespace kvelan::tools

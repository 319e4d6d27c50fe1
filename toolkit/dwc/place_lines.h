// The place lines a find carries verbatim in its record's dynamicProperties.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvelan::tools {

// The place lines a record's dynamicProperties gives verbatim: a JSON object with "placeLines",
// an array of at most three strings. False for anything else.
bool PlaceLinesOf(std::string_view json, std::vector<std::string>& lines);

}  // namespace kvelan::tools

// The canonical scientific name of a record, as the catalogue writes its Latin names.
#pragma once

#include <string>
#include <string_view>

namespace kvelan::tools {

// A record's scientificName without its authorship: the text before the authorship when the
// name ends with it, else the genus, the epithet and an infraspecific rank and epithet.
std::string CanonicalName(std::string_view scientificName, std::string_view authorship);
// The same parsed from the name alone.
std::string ParsedName(std::string_view scientificName);

}  // namespace kvelan::tools

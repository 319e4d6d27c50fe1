// The herbarium localities of the sample species, placed on land of the region map with place
// texts that name the district, water and habitat where each point actually lies.
#pragma once

#include <string>

namespace kvelan::tools::samplepics {

// The whole localities.csv: a header row, then one RFC 4180 row per locality (LF line ends).
std::string LocalitiesCsv();

}  // namespace kvelan::tools::samplepics

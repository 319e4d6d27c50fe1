// The dataset at every limit: 30 species with every name at its full width, 50 synonyms, 400
// localities (50 for each of several species, all 50 of one species at a single point, every
// text of a locality at its full width), descriptions of 200 lines of 54 characters, five
// articles of 300 lines with six pictures each and six captions lines of 24 characters, and
// pictures that pack to as many bytes as their files allow.
#pragma once

#include <filesystem>
#include <string>

#include "toolkit/datafiles/dataset.h"

namespace kvelan::tools {

// The species whose localities all lie at one point, and that point.
inline constexpr int kOnePointSpecies = 7;
inline constexpr uint16_t kOnePointX = limits::kMaxX, kOnePointY = limits::kMaxY;
// The species that holds most of the synonyms (the others have one each or none).
inline constexpr int kSynonymRichSpecies = 1;

Dataset LimitDataset();

// Writes the source folder of the dataset; false with error set when it cannot.
bool WriteLimitSource(const Dataset& dataset, const std::filesystem::path& folder,
                      std::string& error);

}  // namespace kvelan::tools

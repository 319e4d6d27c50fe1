// The pages of the web atlas, each from a decoded dataset whose catalogue is in the program's
// tables (LoadProgramTables).
#pragma once

#include <string>
#include <string_view>

#include "toolkit/atlas/atlas.h"

namespace kvelan::tools::atlas {

void LoadProgramTables(const Dataset& dataset);

// The whole page around a body; title is UTF-8, already escaped.
std::string Page(std::string_view title, std::string_view body);

std::string IndexPage(const Dataset& dataset);
std::string SpeciesPage(const Dataset& dataset, int species, const PixelDegrees& georeference);
std::string MapPage(const Dataset& dataset);
std::string ArticlePage(const Dataset& dataset, int article);

// File names inside the atlas, positions from 1.
std::string SpeciesFile(int species);
std::string ArticleFile(int article);
std::string IconFile(int species);
std::string PictureFile(int species);
std::string ArticlePictureFile(int article, int picture);
inline constexpr char kMapFile[] = "img/map.png", kLogoFile[] = "img/logo.png";

// A coloured line of text as a block of its own: <span class="line cN">...</span>.
std::string ColouredLine(std::string_view cp866, int colour);

}  // namespace kvelan::tools::atlas

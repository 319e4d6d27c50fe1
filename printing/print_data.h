// What a print run reads: the buffers of the species card or of the article viewer, handed over
// by the screen that prints. The views point into the screen's own tables, which stay as they
// are while its print dialog is open.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "printing/raster.h"

namespace kvelan::printing {

inline constexpr int kMaxDescriptionLines = 200;
inline constexpr int kMaxLabels = 50;
inline constexpr int kMaxArticleLines = 300;
inline constexpr int kInformationLineCount = 7;
// Room for the longest information line the card builds: three blanks and a protection
// category's name, 47 characters.
inline constexpr int kInformationLineCapacity = 80;
inline constexpr int kArticleTitleWidth = 50;  // the dialog shows at most this much of a title

// One herbarium label: the fields of one locality of the species, as stored.
struct HerbariumLabel {
  std::array<std::string_view, 3> place;
  std::string_view date, herbarium, collector, number;
};

struct SpeciesPrintData {
  std::string_view name;             // the Latin name, as the catalogue holds it
  const uint8_t* picture = nullptr;  // the card's 320 x 400 PictureBlock
  const uint8_t* icon = nullptr;     // the card's icon PictureBlock, rows of 18 bytes
  std::array<std::string_view, kMaxDescriptionLines> descriptionLines{};  // padded to 54
  std::array<uint8_t, kMaxDescriptionLines> descriptionColours{};         // as on the screen
  uint8_t descriptionCount = 0;
  std::array<HerbariumLabel, kMaxLabels> labels{};  // locality k at [k - 1]
  uint8_t labelCount = 0;
  InformationLines informationLines{};
};

struct ArticlePrintData {
  std::array<std::string_view, kMaxArticleLines> lines{};  // padded to 54
  std::array<uint8_t, kMaxArticleLines> colours{};         // as on the screen
  uint16_t lineCount = 0;
  std::string_view title;
  uint8_t number = 0;  // of the article, 1-based
};

}  // namespace kvelan::printing

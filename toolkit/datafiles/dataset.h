// A dataset as the nine data files hold it: texts already in code page 866, pictures as the
// visible pixels in the 16 colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/png.h"

namespace kvelan::tools {

struct TextLine {
  uint8_t colour = 0;
  std::string text;
};

struct Locality {
  uint16_t x = 0, y = 0;
  std::array<std::string, 3> place;
  std::string date, herbarium, collector, number;
};

struct Species {
  uint8_t idNum = 0;
  std::string latin, author, russian;
  uint8_t importance = 0, category = 0;
  std::vector<TextLine> description;
  platform::IndexedPicture icon, picture;
  std::vector<Locality> localities;
};

struct Synonym {
  uint8_t species = 0;  // position in the catalogue, from 1
  std::string synonym, author;
};

struct ArticlePicture {
  std::vector<std::string> caption;
  platform::IndexedPicture picture;
};

struct Article {
  std::string title;
  std::vector<TextLine> lines;
  std::vector<ArticlePicture> pictures;
};

struct Resources {
  std::array<platform::IndexedPicture, 3> pictograms;
  platform::IndexedPicture map, logo;
};

struct Dataset {
  std::vector<Species> species;
  std::vector<Synonym> synonyms;
  std::vector<Article> articles;
  Resources resources;
  std::vector<uint8_t> printerFont;
};

// Sizes, capacities and limits of the data files.
namespace limits {
inline constexpr int kSpecies = 30, kSynonyms = 50, kLocalities = 400, kLocalitiesPerSpecies = 50;
inline constexpr int kDescriptionLines = 200, kArticleLines = 300, kArticles = 5;
inline constexpr int kPictures = 6, kCaptionLines = 6;
inline constexpr int kLatin = 32, kAuthor = 25, kRussian = 32, kSynonym = 43, kSynonymAuthor = 21;
inline constexpr int kTextLine = 54, kCaptionLine = 24, kTitle = 50;
inline constexpr int kPlace = 50, kDate = 20, kHerbarium = 10, kCollector = 20, kNumber = 10;
inline constexpr int kMapWidth = 416, kMapHeight = 310;
inline constexpr int kMaxX = kMapWidth - 1, kMaxY = kMapHeight - 1;
inline constexpr int kMaxPackedArticlePicture = 64000, kMaxPacked = 65535;
// A title is also the caption of its article's button on the main screen, 250 pixels wide, centred
// at 8 pixels a character and drawn one pixel right while the button is held. Inside the button's
// outline and bevel, two pixels on each side, 30 characters show whole; more run over its edges.
inline constexpr int kTitleOnButton = 30;
}  // namespace limits

struct PictureSize {
  int width, height;
};
inline constexpr PictureSize kIconSize{140, 175}, kPictureSize{320, 400},
    kArticlePictureSize{256, 175}, kMapSize{416, 310}, kLogoSize{200, 180}, kPictogramSize{32, 32};
// Every pictogram is drawn in the square of the screen's bottom right corner.
struct Rectangle {
  int x1, y1, x2, y2;
};
inline constexpr Rectangle kPictogramPlace{600, 440, 631, 471};
// Icons are stored 144 wide: the card's icon rectangle starts 4 columns into its first byte.
inline constexpr int kIconStoredWidth = 144, kIconLeftPad = 4;

}  // namespace kvelan::tools

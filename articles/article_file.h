// KVELAN.ADT: the text of an article and its captioned pictures, read into the viewer's tables,
// which live for the whole run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/counted_string.h"

namespace kvelan::articles {

inline constexpr int kMaxArticleLines = 300;
inline constexpr int kArticleLineWidth = 54;
inline constexpr int kMaxCaptionLines = 6;
inline constexpr int kCaptionWidth = 24;
inline constexpr uint16_t kMaxPackedPicture = 64000;

// 256 x 175 pixels at (80, 35)-(335, 209): 4 x 175 rows of 32 bytes.
inline constexpr int kArticlePictureBytesPerRow = 32;
inline constexpr std::size_t kArticlePictureSize = 22408;

struct ArticleLine {
  CountedString<kArticleLineWidth> text;  // padded with blanks to its full width
  uint8_t colour = 0;
};

// Line i and caption line i at [i - 1].
extern std::array<ArticleLine, kMaxArticleLines> ArticleLines;
extern uint16_t ArticleLineCount;
extern std::array<CountedString<kCaptionWidth>, kMaxCaptionLines> CaptionLines;
extern uint8_t CaptionLineCount;
extern std::array<uint8_t, kArticlePictureSize> ArticlePicture;  // PictureBlock

// Read the text block, and the caption and picture of picture 1..PictureCount, of article
// 1..ArticleCount of the index; return only on success. Nothing is written outside the tables
// and the picture's rows: oversized data ends the program. The picture block's header stays
// as it is.
void LoadArticleText(int article);
void LoadArticlePicture(int article, int picture);

}  // namespace kvelan::articles

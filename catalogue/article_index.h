// The article index KVELAN.ADX: title, picture count and the positions of each article's text
// and pictures in KVELAN.ADT.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/bytes.h"

namespace kvelan::catalogue {

inline constexpr int kMaxArticles = 5;
inline constexpr int kMaxArticlePictures = 6;
inline constexpr int kArticleEntrySize = 80;

// 80 bytes, in memory exactly as in the file.
struct ArticleEntry {
  std::array<uint8_t, kArticleEntrySize> bytes{};

  std::string_view Title() const {
    return {reinterpret_cast<const char*>(bytes.data()) + 1, bytes[0]};
  }
  uint8_t PictureCount() const { return bytes[51]; }
  int32_t TextOffset() const { return OffsetAt(52); }
  int32_t PictureOffset(int i) const { return OffsetAt(56 + 4 * (i - 1)); }  // i = 1..6

 private:
  int32_t OffsetAt(int at) const { return ReadLe<int32_t>(bytes.data() + at); }
};

static_assert(sizeof(ArticleEntry) == kArticleEntrySize);

extern uint8_t ArticleCount;
extern std::array<ArticleEntry, kMaxArticles> ArticleTable;  // entry i at [i - 1]

inline const ArticleEntry& Article(int i) { return ArticleTable[i - 1]; }

void ClearArticleIndex();

// Reads KVELAN.ADX; returns only on success.
void ReadArticleIndex();

}  // namespace kvelan::catalogue

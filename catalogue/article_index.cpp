#include "catalogue/article_index.h"

#include "catalogue/framing.h"

namespace kvelan::catalogue {

uint8_t ArticleCount = 0;
std::array<ArticleEntry, kMaxArticles> ArticleTable;

namespace {

constexpr std::string_view kListMessage = "Error Reading Article List";

// The index's own, shorter messages lack the word File.
FileMessages IndexMessages() {
  FileMessages m = StandardMessages("KVELAN.ADX");
  m.tagRead = "Error Reading ID In <KVELAN.ADX>";
  m.tagInvalid = "Invalid ID In <KVELAN.ADX>";
  m.close = "Cannot Close <KVELAN.ADX>";
  m.fileSuffix = " In <KVELAN.ADX>";
  return m;
}

// A title longer than its field or a picture count the viewer cannot show would make later
// screens read beyond the entry.
bool EntryFits(const ArticleEntry& entry) {
  return entry.bytes[0] <= 50 && entry.PictureCount() >= 1 &&
         entry.PictureCount() <= kMaxArticlePictures;
}

}  // namespace

void ClearArticleIndex() {
  ArticleCount = 0;
  ArticleTable = {};
}

void ReadArticleIndex() {
  DataReader in(IndexMessages());
  in.ExpectTag(kOpenTag);
  const uint8_t count = in.Byte("Error Reading Article Count");
  if (count > kMaxArticles) in.Invalid("Error Reading Article Count");
  in.Bytes(ArticleTable.data(), static_cast<std::size_t>(count) * kArticleEntrySize, kListMessage);
  for (int i = 0; i < count; ++i)
    if (!EntryFits(ArticleTable[i])) in.Invalid(kListMessage);
  ArticleCount = count;
  in.ExpectTag(kCloseTag);
  in.Close();
}

}  // namespace kvelan::catalogue

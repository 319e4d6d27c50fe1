// KVELAN.ADX: the article titles, picture counts and offsets.
#include "catalogue/article_index.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::catalogue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The index is global and the fuzzer runs many cases in one process, so the entries of the case
  // before must go.
  ClearArticleIndex();
  const fuzz::Outcome outcome = fuzz::ReadFile("KVELAN.ADX", data, size, ReadArticleIndex);
  // Holds even when the reading did not return; the entries, numbered from 1, are checked only
  // when it did.
  fuzz::Require(ArticleCount <= kMaxArticles, "the count stays within the table");
  if (!outcome.returned) return 0;
  for (int i = 1; i <= ArticleCount; ++i) {
    fuzz::Require(Article(i).Title().size() <= 50, "a title fits its field");
    fuzz::Require(
        Article(i).PictureCount() >= 1 && Article(i).PictureCount() <= kMaxArticlePictures,
        "an article has 1..6 pictures");
  }
  return 0;
}

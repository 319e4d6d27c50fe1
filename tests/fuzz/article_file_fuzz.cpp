// KVELAN.ADT: an article's text block and one of its pictures, both read from the start of the
// case.
#include <algorithm>

#include "articles/article_file.h"
#include "catalogue/article_index.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::articles;

namespace {

constexpr uint8_t kHeader[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// One article of one picture, its text and picture at offset 0.
void OneArticleAtStart() {
  catalogue::ClearArticleIndex();
  catalogue::ArticleCount = 1;
  catalogue::ArticleTable[0].bytes[51] = 1;
}

void CheckText() {
  fuzz::Require(ArticleLineCount <= kMaxArticleLines, "the line count stays within the table");
  for (int i = 0; i < ArticleLineCount; ++i)
    fuzz::Require(fuzz::Padded(ArticleLines[i].text), "every line is padded to 54");
}

void CheckCaption() {
  fuzz::Require(CaptionLineCount <= kMaxCaptionLines, "the caption stays within its table");
  for (int i = 0; i < CaptionLineCount; ++i)
    fuzz::Require(fuzz::Fits(CaptionLines[i]), "a caption line fits its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  OneArticleAtStart();
  ArticleLineCount = 0;
  if (fuzz::ReadFile("KVELAN.ADT", data, size, [] { LoadArticleText(1); }).returned) CheckText();
  CaptionLineCount = 0;
  std::copy(std::begin(kHeader), std::end(kHeader), ArticlePicture.begin());
  if (fuzz::ReadFile("KVELAN.ADT", data, size, [] { LoadArticlePicture(1, 1); }).returned)
    CheckCaption();
  fuzz::Require(std::equal(std::begin(kHeader), std::end(kHeader), ArticlePicture.begin()),
                "the picture block's header stays as the viewer set it");
  return 0;
}

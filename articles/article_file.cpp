/*
 * Reads one article's text, or one captioned picture, from the data file into tables shared with
 * the viewer. Each load creates its own reader, seeks to an offset taken from the article index
 * and then consumes the fields strictly in file order, with tags and blanks checked between them
 * as markers. Line counts are compared with the table sizes before a loop stores anything, and are
 * published after their lines are in place.
 */
#include "articles/article_file.h"

#include "catalogue/article_index.h"
#include "catalogue/framing.h"
#include "graphics/resources.h"

namespace kvelan::articles {

std::array<ArticleLine, kMaxArticleLines> ArticleLines;
uint16_t ArticleLineCount = 0;
std::array<CountedString<kCaptionWidth>, kMaxCaptionLines> CaptionLines;
uint8_t CaptionLineCount = 0;
// The rows take 4 x 175 x 32 = 22400 bytes; the other 8 are the block header, which SetUpArticles
// fills once and loading leaves alone.
std::array<uint8_t, kArticlePictureSize> ArticlePicture;

namespace {

constexpr char kArticleFile[] = "KVELAN.ADT";

catalogue::FileMessages ArticleMessages() { return catalogue::StandardMessages(kArticleFile); }

void ReadCaption(catalogue::DataReader& in) {
  constexpr std::string_view kSize = "Error Reading Image Description Size";
  const uint8_t count = in.Byte(kSize);
  if (count > kMaxCaptionLines) in.Invalid(kSize);
  for (int i = 0; i < count; ++i)
    in.Text(CaptionLines[i], "Error Reading Image Description Line Length",
            "Error Reading Image Description Line");
  CaptionLineCount = count;
}

}  // namespace

void LoadArticleText(int article) {
  constexpr std::string_view kSize = "Error Reading Article Size";
  catalogue::DataReader in(ArticleMessages());
  in.Seek(catalogue::Article(article).TextOffset());
  in.ExpectTag(catalogue::kOpenTag);
  const uint16_t count = in.Word(kSize);
  if (count > kMaxArticleLines) in.Invalid(kSize);
  for (int i = 0; i < count; ++i) {
    ArticleLine& line = ArticleLines[i];
    line.colour = in.Byte("Error Reading Article Line Color");
    in.Text(line.text, "Error Reading Article Line Length", "Error Reading Article Line");
    // DrawArticleText paints opaque text without clearing the row first, so a short line must
    // carry blanks out to 54 characters to cover a longer line it replaces.
    line.text.PadWithBlanks();
  }
  ArticleLineCount = count;
  in.ExpectTag(catalogue::kCloseTag);
  in.Close();
}

void LoadArticlePicture(int article, int picture) {
  const graphics::PackedPictureMessages messages = {
      "Error Reading Article Image Width", "Error Reading Article Image Height",
      "Error Reading Article Image Buffer Size", "Error Reading Article Image"};
  catalogue::DataReader in(ArticleMessages());
  in.Seek(catalogue::Article(article).PictureOffset(picture));
  in.ExpectTag(catalogue::kOpenTag);
  ReadCaption(in);
  in.ExpectTag(catalogue::kCloseTag);
  in.ExpectTag(catalogue::kCloseTag);
  in.ExpectBlank();
  const uint16_t width = in.Word(messages.width);
  const uint16_t height = in.Word(messages.height);
  graphics::UnpackRows(in, ArticlePicture.data(), ArticlePicture.size(), kArticlePictureBytesPerRow,
                       width, height, messages, kMaxPackedPicture);
  in.ExpectBlank("Inavlid ID In File <KVELAN.ADT>");
  in.ExpectTag(catalogue::kOpenTag);
  in.ExpectBlank();
  in.Close();
}

}  // namespace kvelan::articles

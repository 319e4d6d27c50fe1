/*
 * Reads articles.csv row by row and, for each row, that article's folder into d_.articles. The
 * row's position decides which folder is read, so the article at index 0 comes from articles/1/.
 * In a folder the unbroken run of numbered pictures is counted first, then each is loaded with its
 * caption, and last the files outside that run are looked for. Problems are reported and reading
 * goes on, so one run can show many of them.
 */
#include "toolkit/source/reading.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// articles.csv and each article's folder: its text, pictures and their captions.
class ArticleReader {
 public:
  ArticleReader(FolderReader& folder, Dataset& dataset)
      : folder_(folder), d_(dataset), p_(folder.problems()) {}

  void ReadArticles() {
    const std::string file = "articles.csv";
    for (const auto& r : folder_.Table(file, {"number", "title"})) {
      const int expected = static_cast<int>(d_.articles.size()) + 1;
      // The first row over the limit is reported and ends the loop, so a long surplus gives one
      // message and its folders stay unread.
      if (expected > limits::kArticles) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kArticles) + " articles");
        break;
      }
      // The comparison is between texts, so "01" is refused for 1. The row still counts as article
      // expected: with rows 1, 3, 4 the last two are both reported, and folders 2 and 3 are read
      // for them.
      if (r.fields[0] != std::to_string(expected)) {
        p_.At(file, r.line,
              "number is \"" + r.fields[0] +
                  "\"; articles are numbered 1, 2, ... in order, "
                  "so this one must be " +
                  std::to_string(expected));
      }
      Article a;
      a.title = folder_.Text(file, r.line, r.fields[1], limits::kTitle, "title");
      WarnOfWideTitle(file, r.line, a.title);
      ReadArticleFolder(expected, a);
      d_.articles.push_back(std::move(a));
    }
  }

 private:
  void WarnOfWideTitle(const std::string& file, int line, const std::string& title) {
    // The title is already in code page 866, one byte to a character, so size() counts characters
    // as it would not in UTF-8. A title over kTitle gets no warning here, since Text was given
    // that limit to check.
    const int length = static_cast<int>(title.size());
    if (length <= limits::kTitleOnButton || length > limits::kTitle) return;
    p_.WarnAt(file, line,
              "title has " + std::to_string(length) +
                  " characters; its button on the main screen shows " +
                  std::to_string(limits::kTitleOnButton) + ", and the rest runs over its edges");
  }

  void ReadArticleFolder(int number, Article& a) {
    const std::string dir = "articles/" + std::to_string(number) + "/";
    a.lines = folder_.ColouredLines(dir + "text.txt", limits::kArticleLines);
    int count = 0;
    // Counting stops at the first gap: with pictures 1, 2 and 4 present, count is 2. A name with
    // its extension in capitals counts as present, so Picture can report the extension instead of
    // a gap.
    while (count < limits::kPictures && folder_.PictureExists(PictureName(dir, count + 1, "")))
      ++count;
    if (count == 0)
      p_.In(dir + "picture-1.png", "the file is missing; an article needs at least one picture");
    for (int k = 1; k <= count; ++k) {
      ArticlePicture picture;
      // The result is not tested: a picture that fails has been reported by then, and its entry is
      // still added so that picture k stays at index k - 1.
      folder_.Picture(PictureName(dir, k, ""), kArticlePictureSize, PictureFit::kInside,
                      picture.picture, {0, 0, limits::kMaxPackedArticlePicture});
      picture.caption = CaptionLines(PictureName(dir, k, ".txt"));
      a.pictures.push_back(std::move(picture));
    }
    ReportStrayPictures(dir, count);
  }

  static std::string PictureName(const std::string& dir, int k, const char* extension) {
    return dir + "picture-" + std::to_string(k) + extension;
  }

  void ReportStrayPictures(const std::string& dir, int count) {
    // Starts just after the counted run, so each file found here is either past a gap or over the
    // limit.
    for (int k = count + 1; k <= 99; ++k) {
      for (const char* extension : {".png", ".jpg", ".jpeg", ".txt"}) {
        const std::string name = PictureName(dir, k, extension);
        if (!fs::exists(folder_.Root() / name)) continue;
        // With count 2 and a picture-4.png within the limit, the message asks for picture-3.png. A
        // caption is reported only if its own picture is absent too, and not when count is 0,
        // where the missing first picture has already been reported.
        const bool caption = std::string_view(extension) == ".txt";
        if (k > limits::kPictures)
          p_.In(name, "an article has at most " + std::to_string(limits::kPictures) + " pictures");
        else if (!caption)
          p_.In(name, "picture-" + std::to_string(count + 1) +
                          ".png is missing; pictures are numbered 1, 2, ... without gaps");
        else if (count > 0 && folder_.PictureFiles(PictureName(dir, k, "")).empty())
          p_.In(name, "there is no picture-" + std::to_string(k) + ".png for this caption");
      }
    }
  }

  std::vector<std::string> CaptionLines(const std::string& name) {
    std::string text;
    if (!folder_.Load(name, text)) return {};
    std::vector<std::string> caption;
    int number = 0;
    for (const std::string& line : SplitLines(text)) {
      // The caption keeps its first kCaptionLines lines; the next one is reported and the rest are
      // dropped.
      if (++number > limits::kCaptionLines) {
        p_.At(name, number,
              "more than " + std::to_string(limits::kCaptionLines) + " caption lines");
        break;
      }
      caption.push_back(folder_.Text(name, number, line, limits::kCaptionLine, "line"));
    }
    return caption;
  }

  FolderReader& folder_;
  Dataset& d_;
  Problems& p_;
};

}  // namespace

void ReadArticles(FolderReader& folder, Dataset& dataset) {
  ArticleReader(folder, dataset).ReadArticles();
}

}  // namespace kvelan::tools

// The article file: an article's text block and its captioned pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "articles/article_file.h"
#include "catalogue/article_index.h"
#include "platform/cp866.h"
#include "reader_test_support.h"
#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"
#include "toolkit/datafiles/pack.h"

namespace kvelan::articles {
namespace {

using testing::Ending;
using testing::ErrorLine;
using testing::ExpectEveryCutNamesItsField;
using testing::FileImage;
using testing::ReadWith;
using testing::ScratchDirectory;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kAt = 3;  // every fixture block lies after three other bytes
// The length must stay equal to kAt, since the index entries and the patch positions count from
// there. The bytes begin with the open tag, so a loader that ignored the index offset would pass
// its first tag check and go wrong only later.
const Bytes kBefore = {'G', 'k', 'X'};
const std::string kIdRead = "Error Reading ID In File <KVELAN.ADT>";
const std::string kInvalidId = "Invalid ID In File <KVELAN.ADT>";

// Takes the block by value, so one good block serves many cases, and overwrites without growing
// it: at plus the number of new bytes must not pass the end.
Bytes Patched(Bytes bytes, std::size_t at, std::initializer_list<uint8_t> with) {
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at));
  return bytes;
}

// Article 1 of the index, its text and every picture at the same offset.
void IndexEntry(int32_t offset, uint8_t pictures) {
  catalogue::ClearArticleIndex();
  catalogue::ArticleCount = 1;
  auto& b = catalogue::ArticleTable[0].bytes;
  b[51] = pictures;
  // Seven 32-bit offsets fill bytes 52 to 79, one for the text and six for the pictures, low byte
  // first. The cast to uint32_t lets -1 be stored as four FF bytes.
  for (int at = 52; at < 80; at += 4)
    for (int k = 0; k < 4; ++k)
      b[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(offset) >> (8 * k));
}

struct Line {
  uint8_t colour;
  std::string text;
};

// Lays out the open tag, a 16-bit line count, a colour byte and a length-prefixed text per line,
// and the close tag. Each field carries the message expected when the file ends inside it. A count
// of -1 stores the true number of lines; another value makes the header disagree with what
// follows.
FileImage TextBlock(const std::vector<Line>& lines, int count = -1) {
  FileImage f;
  f.Raw(kBefore, kIdRead)
      .Tag("Gk", kIdRead)
      .Word(static_cast<uint16_t>(count < 0 ? lines.size() : count), "Error Reading Article Size");
  for (const Line& l : lines)
    f.Byte(l.colour, "Error Reading Article Line Color")
        .Text(l.text, "Error Reading Article Line Length", "Error Reading Article Line");
  return f.Tag("Xo", kIdRead);
}

// 16 x 1: plane 3 AA AA, plane 2 the same row again, plane 1 01 02, plane 0 the same again.
const Bytes kSmallPacked = {2, 0xAA, 200, 102, 1, 2, 200};

// The defaults make a valid picture without a caption, so a case needs to set only what it tests.
// A negative captionCount or size means that the true one is stored.
struct Picture {
  std::vector<std::string> caption;
  uint16_t width = 16, height = 1;
  Bytes packed = kSmallPacked;
  int captionCount = -1;
  int size = -1;  // the packed size as stored, when it is not the size of packed
};

// The caption part runs from "Gk" to "Xo", and the picture part the other way round, from "Xo" and
// a blank to a blank, "Gk" and a blank. That is why two "Xo" tags stand side by side in the
// middle.
FileImage PictureBlock(const Picture& p) {
  const std::string e = "Error Reading Article Image";
  FileImage f;
  f.Raw(kBefore, kIdRead)
      .Tag("Gk", kIdRead)
      .Byte(static_cast<uint8_t>(p.captionCount < 0 ? p.caption.size() : p.captionCount),
            "Error Reading Image Description Size");
  for (const std::string& line : p.caption)
    f.Text(line, "Error Reading Image Description Line Length",
           "Error Reading Image Description Line");
  f.Tag("Xo", kIdRead).Tag("Xo", kIdRead).Byte(' ', kIdRead);
  f.Word(p.width, e + " Width").Word(p.height, e + " Height");
  f.Word(static_cast<uint16_t>(p.size < 0 ? p.packed.size() : p.size), e + " Buffer Size");
  // With no packed bytes the field is left out, and the closing blank follows the stored size
  // directly.
  if (!p.packed.empty()) f.Raw(p.packed, e);
  return f.Byte(' ', kIdRead).Tag("Gk", kIdRead).Byte(' ', kIdRead);
}

// The bytes of a small picture block with one thing changed.
Bytes Changed(const std::function<void(Picture&)>& change) {
  Picture p;
  change(p);
  return PictureBlock(p).Bytes();
}

class ArticleReader : public ::testing::Test {
 protected:
  void SetUp() override {
    IndexEntry(kAt, 1);
    // A filler that occurs in none of the packed fixtures, so a byte the loader did not write can
    // be told from one it did.
    ArticlePicture.fill(0xEE);
  }
  static Ending ReadText(const Bytes& bytes) {
    return ReadWith("KVELAN.ADT", bytes, [] { LoadArticleText(1); });
  }
  static Ending ReadPicture(const Bytes& bytes) {
    return ReadWith("KVELAN.ADT", bytes, [] { LoadArticlePicture(1, 1); });
  }
  // Skips the 8-byte header. Rows are 32 bytes apart (256 pixels / 8) however narrow the picture
  // is; in a picture one pixel high, rows 0 to 3 are its four planes.
  static const uint8_t* Row(int r) { return ArticlePicture.data() + 8 + r * 32; }
  ScratchDirectory dir_;
};

// One short line, one empty line and one of the full 54 characters, so padding is tested at both
// ends of its range.
const std::vector<Line> kThreeLines = {
    {9, std::string("Заголовок"_cp)}, {0, ""}, {4, std::string(54, 'z')}};

TEST_F(ArticleReader, TextLinesArePaddedToTheirWidthAndKeepTheirColours) {
  // Two full lines are loaded first, so that leftovers of "a" and "b" would show if the shorter
  // lines that follow were not padded to the end.
  ASSERT_EQ(
      ReadText(TextBlock({{1, std::string(54, 'a')}, {1, std::string(54, 'b')}}).Bytes()).code, 0);
  ASSERT_EQ(ReadText(TextBlock(kThreeLines).Bytes()).code, 0);
  ASSERT_EQ(ArticleLineCount, 3);
  EXPECT_EQ(ArticleLines[0].text.View(), std::string("Заголовок"_cp) + std::string(45, ' '));
  EXPECT_EQ(ArticleLines[1].text.View(), std::string(54, ' '));
  EXPECT_EQ(ArticleLines[2].text.View(), std::string(54, 'z'));
  EXPECT_EQ(ArticleLines[0].colour, 9);
  EXPECT_EQ(ArticleLines[1].colour, 0);
  EXPECT_EQ(ArticleLines[2].colour, 4);
  // An empty text is valid and has to bring the count down from the 3 of the load before.
  ASSERT_EQ(ReadText(TextBlock({}).Bytes()).code, 0);
  EXPECT_EQ(ArticleLineCount, 0);
}

TEST_F(ArticleReader, PictureRowsAndCaptionAsStored) {
  // Read as little-endian words these are 80, 35, 335 (79 + 256) and 209, the corners between
  // which the viewer shows the picture. Loading must leave this placement as it was.
  const uint8_t header[8] = {80, 0, 35, 0, 79, 1, 209, 0};
  std::copy(header, header + 8, ArticlePicture.begin());
  ASSERT_EQ(
      ReadPicture(PictureBlock({{std::string("Рисунок 1"_cp), std::string(24, 'c')}}).Bytes()).code,
      0);
  EXPECT_EQ(Bytes(ArticlePicture.begin(), ArticlePicture.begin() + 8), Bytes(header, header + 8));
  ASSERT_EQ(CaptionLineCount, 2);
  EXPECT_EQ(CaptionLines[0].View(), "Рисунок 1"_cp) << "captions are not padded";
  EXPECT_EQ(CaptionLines[1].View(), std::string(24, 'c'));
  // A width of 16 gives 2 bytes a row. The third byte must still be the filler, which shows that
  // the rest of the 32-byte row is not touched.
  for (int r = 0; r < 4; ++r) {
    const Bytes expected = r < 2 ? Bytes{0xAA, 0xAA, 0xEE} : Bytes{1, 2, 0xEE};
    EXPECT_EQ(Bytes(Row(r), Row(r) + 3), expected) << "row " << r;
  }
  // Height 1 times four planes is four rows, so the fifth must be untouched.
  EXPECT_EQ(Row(4)[0], 0xEE);
  ASSERT_EQ(ReadPicture(PictureBlock({}).Bytes()).code, 0);
  EXPECT_EQ(CaptionLineCount, 0);
}

TEST_F(ArticleReader, EveryCutNamesItsField) {
  ExpectEveryCutNamesItsField("KVELAN.ADT", TextBlock(kThreeLines), [] { LoadArticleText(1); });
  // Two caption lines of different length make the per-line fields occur more than once.
  ExpectEveryCutNamesItsField("KVELAN.ADT", PictureBlock({{"a", "bc"}}),
                              [] { LoadArticlePicture(1, 1); });
}

TEST_F(ArticleReader, MalformedTextBlocks) {
  const Bytes good = TextBlock(kThreeLines).Bytes();
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // Each case breaks one rule. The block of 301 lines holds no lines at all, so its message also
  // proves that the count is checked before the first line is read; 55 is one character over the
  // width.
  const std::vector<Case> cases = {
      {"open tag Gx", Patched(good, kAt + 1, {'x'}), kInvalidId},
      {"close tag Xk", Patched(good, good.size() - 1, {'k'}), kInvalidId},
      {"301 lines", TextBlock({}, 301).Bytes(), "Invalid Article Size In File <KVELAN.ADT>"},
      {"a line of 55", TextBlock({{0, std::string(55, 'y')}}).Bytes(),
       "Invalid Article Line Length In File <KVELAN.ADT>"},
  };
  for (const Case& c : cases) {
    const Ending ending = ReadText(c.bytes);
    EXPECT_EQ(ending.code, 1) << c.what;
    EXPECT_EQ(ending.LastLine(), ErrorLine(c.message)) << c.what;
  }
  // The block itself is good here, and only the offset is impossible, so the error has to come
  // from the seek.
  IndexEntry(-1, 1);
  EXPECT_EQ(ReadText(good).LastLine(), ErrorLine("Error Seeking In File <KVELAN.ADT>"));
}

TEST_F(ArticleReader, MalformedPictureBlocks) {
  const Bytes good = PictureBlock({{"ab"}}).Bytes();
  // This gives 3 + 2 + 1 + 3 = 9, where "ab" takes three bytes with its length. The first "Xo" is
  // at 9 and 10, the second at 11 and 12, and the blank at 13, which is tags + 4.
  const std::size_t end = good.size(), tags = kAt + 2 + 1 + 3;  // after "Gk", count and "ab"
  const std::string e = "Invalid Article Image";
  const std::string suffix = " In File <KVELAN.ADT>";
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // The limits are crossed by the smallest step: 7 caption lines against 6, 25 characters against
  // 24, height 176 against 175. Width 264 is one byte a row more than 256, and width 7 does not
  // fill a single byte.
  const std::vector<Case> cases = {
      {"open tag Xo", Patched(good, kAt, {'X', 'o'}), kInvalidId},
      {"seven caption lines", Changed([](Picture& p) { p.captionCount = 7; }),
       "Invalid Image Description Size" + suffix},
      {"a caption line of 25", PictureBlock({{std::string(25, 'c')}}).Bytes(),
       "Invalid Image Description Line Length" + suffix},
      {"first Xo wrong", Patched(good, tags, {'G', 'k'}), kInvalidId},
      {"second Xo wrong", Patched(good, tags + 3, {'x'}), kInvalidId},
      {"no blank after Xo", Patched(good, tags + 4, {'x'}), kInvalidId},
      {"wider than the block", Changed([](Picture& p) { p.width = 264; }), e + " Width" + suffix},
      {"narrower than a byte", Changed([](Picture& p) { p.width = 7; }), e + " Width" + suffix},
      {"height 0", Changed([](Picture& p) { p.height = 0; }), e + " Height" + suffix},
      {"taller than the block", Changed([](Picture& p) { p.height = 176; }),
       e + " Height" + suffix},
      {"packed size 64001", Changed([](Picture& p) {
         p.packed = {};
         p.size = 64001;
       }),
       e + " Buffer Size" + suffix},
      {"packed size 64000 is read", Changed([](Picture& p) {
         p.packed = {};
         // The largest size accepted. It passes the check and fails only afterwards, because the
         // file holds no packed data, so the message differs from that for 64001.
         p.size = 64000;
       }),
       "Error Reading Article Image"},
      {"rows missing", Changed([](Picture& p) { p.height = 2; }), "Error Reading Article Image"},
      {"code above 200", Changed([](Picture& p) {
         // The three codes of 200 stand for the plane rows after the first, which leaves 201 as
         // the only code out of range.
         p.packed = {201, 0, 200, 200, 200};
       }),
       "Error Reading Article Image"},
      {"no blank after the rows", Patched(good, end - 4, {'x'}), "Inavlid ID In File <KVELAN.ADT>"},
      {"Gk last wrong", Patched(good, end - 3, {'x'}), kInvalidId},
      {"no blank at the end", Patched(good, end - 1, {'x'}), kInvalidId},
  };
  for (const Case& c : cases) {
    const Ending ending = ReadPicture(c.bytes);
    EXPECT_EQ(ending.code, 1) << c.what;
    EXPECT_EQ(ending.LastLine(), ErrorLine(c.message)) << c.what;
  }
}

// A picture that does not fit is refused before a row is written; the largest that fits fills
// the block to its last byte.
TEST_F(ArticleReader, OnlyPicturesThatFitAreUnpacked) {
  Bytes zeros = {32, 0};
  // The first two bytes give one row of 32 zeros, and each 200 repeats it: 1 + 703 rows are the 4
  // x 176 that the height asks for. The data is therefore complete, and only the height can be the
  // reason for refusal.
  zeros.insert(zeros.end(), 4 * 176 - 1, 200);
  EXPECT_EQ(ReadPicture(Changed([&](Picture& p) {
              p.width = 256;
              p.height = 176;
              p.packed = zeros;
            })).code,
            1);
  EXPECT_TRUE(std::all_of(ArticlePicture.begin(), ArticlePicture.end(),
                          [](uint8_t b) { return b == 0xEE; }));
  // Four codes fewer are four plane rows, one pixel line, which leaves the 700 rows of a picture
  // 175 high.
  zeros.resize(zeros.size() - 4);
  ASSERT_EQ(ReadPicture(Changed([&](Picture& p) {
              p.width = 256;
              p.height = 175;
              p.packed = zeros;
            })).code,
            0);
  // Starts after the header, which loading does not write and which still holds the filler.
  EXPECT_TRUE(std::all_of(ArticlePicture.begin() + 8, ArticlePicture.end(),
                          [](uint8_t b) { return b == 0; }));
}

// --- Built data at the limits, and the sample data ---------------------------------------------

class BuiltArticle : public tools::testing::SourceFolder {
 protected:
  ScratchDirectory dir_;
};

TEST_F(BuiltArticle, ThreeHundredLinesAndSixPicturesOfSixCaptionLines) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += std::string(51, 't') + std::to_string(100 + i) + "\n";
  Write("articles/1/text.txt", text);
  for (int k = 1; k <= 6; ++k) {
    const std::string name = "articles/1/picture-" + std::to_string(k);
    // Each picture has a colour of its own, so loading the wrong one, or keeping the one before,
    // would be noticed.
    WritePicture(name + ".png", tools::testing::SolidPicture(256, 175, static_cast<uint8_t>(k)));
    std::string caption;
    for (int line = 1; line <= 6; ++line)
      caption += std::string(23, 'a') + std::to_string(line) + "\n";
    Write(name + ".txt", caption);
  }
  const auto errors = tools::BuildDataFiles(source, out);
  ASSERT_TRUE(errors.empty()) << errors.front();
  testing::CopyDataFiles(out);
  catalogue::ClearArticleIndex();
  catalogue::ReadArticleIndex();
  ASSERT_EQ(catalogue::Article(1).PictureCount(), 6);
  LoadArticleText(1);
  ASSERT_EQ(ArticleLineCount, 300);
  EXPECT_EQ(ArticleLines[299].text.View(), std::string(51, 't') + "400");
  for (int k = 1; k <= 6; ++k) {
    LoadArticlePicture(1, k);
    ASSERT_EQ(CaptionLineCount, 6);
    EXPECT_EQ(CaptionLines[5].View(), std::string(23, 'a') + "6");
    // The 22400 bytes after the header are four planes of 175 rows of 32 bytes. They are turned
    // back into pixels to compare with the source.
    const auto pixels =
        tools::PictureFromPlanes({ArticlePicture.data() + 8, 4 * 175 * 32}, 256, 175, 0, 256);
    EXPECT_EQ(pixels.pixels, tools::testing::SolidPicture(256, 175, static_cast<uint8_t>(k)).pixels)
        << "picture " << k;
  }
}

std::vector<std::string> SourceLines(const std::filesystem::path& path) {
  std::istringstream in(tools::testing::ReadText(path));
  std::vector<std::string> lines;
  // Converts line by line to the code page the loaders deliver, so the results compare directly. A
  // final newline does not add an empty line.
  for (std::string line; std::getline(in, line);) {
    std::string cp866;
    std::size_t bad = 0;
    EXPECT_TRUE(Cp866FromUtf8(line, cp866, bad)) << path;
    lines.push_back(cp866);
  }
  return lines;
}

// The four sample articles read, every picture as drawn and every caption as written.
TEST(SampleArticleData, FourArticlesWithAllTheirPictures) {
  ScratchDirectory dir;
  testing::CopyDataFiles(testing::kSampleData);
  catalogue::ClearArticleIndex();
  catalogue::ReadArticleIndex();
  ASSERT_EQ(catalogue::ArticleCount, 4);
  // Must match the sample sources, since the loops below take their bounds from it.
  const int pictures[] = {6, 1, 3, 2};
  for (int a = 1; a <= 4; ++a) {
    const auto folder = testing::kSampleSource / "articles" / std::to_string(a);
    ASSERT_EQ(catalogue::Article(a).PictureCount(), pictures[a - 1]);
    LoadArticleText(a);
    EXPECT_EQ(ArticleLineCount, SourceLines(folder / "text.txt").size()) << "article " << a;
    for (int k = 1; k <= pictures[a - 1]; ++k) {
      const std::string name = "picture-" + std::to_string(k);
      LoadArticlePicture(a, k);
      const auto caption = SourceLines(folder / (name + ".txt"));
      // An ASSERT, because the loop below indexes caption by the loaded count.
      ASSERT_EQ(CaptionLineCount, caption.size()) << "article " << a << " picture " << k;
      for (int i = 0; i < CaptionLineCount; ++i) EXPECT_EQ(CaptionLines[i].View(), caption[i]);
      platform::IndexedPicture drawn;
      std::string error;
      ASSERT_TRUE(platform::ReadPng((folder / (name + ".png")).string(), drawn, error)) << error;
      const auto pixels =
          tools::PictureFromPlanes({ArticlePicture.data() + 8, 4 * 175 * 32}, 256, 175, 0, 256);
      EXPECT_EQ(pixels.pixels, drawn.pixels) << "article " << a << " picture " << k;
    }
  }
}

}  // namespace
}  // namespace kvelan::articles

// The PDF printer's pages, read back with poppler's tools as a reader would see them: the texts
// in their order page by page (pdftotext), the picture's and the icon's colours where they
// print and the underlines of the information headings (pdftoppm), and labels kept whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "platform/png.h"
#include "platform/text.h"
#include "printing/pdf_pages.h"
#include "printing/print_runs.h"
#include "tests/card_test_support.h"
#include "tests/printing_fixture.h"
#include "tests/test_support.h"

namespace kvelan::printing {
namespace {

using testing::Picture;

constexpr int kRasterDpi = 150;  // a picture pixel is 2 x 2 raster pixels there
constexpr double kFooterTop = kPdfPageHeight - 45;

// --- Reading the PDF back -----------------------------------------------------------------------

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of every page, as pdftotext reads it; empty when the file does not parse.
std::vector<std::string> PageTexts(const std::string& pdf) {
  const std::string out = pdf + ".txt";
  if (std::system(("pdftotext -q '" + pdf + "' '" + out + "'").c_str()) != 0) return {};
  std::vector<std::string> pages;
  std::istringstream text(ReadText(out));
  for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
  return pages;
}

// The words of the first page with their boxes in points, as pdftotext -bbox gives them.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<Word> FirstPageWords(const std::string& pdf) {
  const std::string out = pdf + ".html";
  if (std::system(("pdftotext -q -l 1 -bbox '" + pdf + "' '" + out + "'").c_str()) != 0) return {};
  const std::string html = ReadText(out);
  std::vector<Word> words;
  for (std::size_t at = html.find("<word "); at != std::string::npos;
       at = html.find("<word ", at + 1)) {
    Word w;
    if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                    &w.xMin, &w.yMin, &w.xMax, &w.yMax) != 4)
      continue;
    const std::size_t from = html.find('>', at) + 1;
    w.text = html.substr(from, html.find("</word>", from) - from);
    words.push_back(w);
  }
  return words;
}

// A page rasterised as RGB pixels.
struct Raster {
  int width = 0, height = 0;
  std::string rgb;
  uint32_t At(int x, int y) const {
    const auto i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x));
    return static_cast<uint32_t>(static_cast<uint8_t>(rgb[i]) << 16 |
                                 static_cast<uint8_t>(rgb[i + 1]) << 8 |
                                 static_cast<uint8_t>(rgb[i + 2]));
  }
};

Raster RasterPage(const std::string& pdf, int page) {
  const std::string stem = pdf + "-page";
  const std::string command = "pdftoppm -q -singlefile -r " + std::to_string(kRasterDpi) + " -f " +
                              std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf +
                              "' '" + stem + "'";
  Raster raster;
  if (std::system(command.c_str()) != 0) return raster;
  std::istringstream ppm(ReadText(stem + ".ppm"));
  std::string magic;
  int maxValue = 0;
  ppm >> magic >> raster.width >> raster.height >> maxValue;
  ppm.get();
  raster.rgb.assign(std::istreambuf_iterator<char>(ppm), {});
  if (magic != "P6" || raster.rgb.size() != 3u * raster.width * raster.height) return {};
  return raster;
}

// The smallest rectangle holding every pixel of the colour.
struct Bounds {
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
};
Bounds BoundsOf(const Raster& raster, uint32_t rgb, int fromY = 0) {
  Bounds b;
  for (int y = fromY; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x)
      if (raster.At(x, y) == rgb) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}

// Each of `texts` after the one before it.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const std::string& t : texts) {
    const std::size_t found = text.find(t, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << t << "\" missing or out of order";
    at = found + t.size();
  }
  return ::testing::AssertionSuccess();
}

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// The lines of a page as pdftotext reads them, without the empty ones and the footer's two.
std::vector<std::string> BodyLines(const std::string& page, std::string_view name) {
  std::vector<std::string> lines;
  std::istringstream text(page);
  for (std::string line; std::getline(text, line);)
    if (!line.empty() && line != name && !line.starts_with("Стр. ")) lines.push_back(line);
  return lines;
}

// --- The species and the article ----------------------------------------------------------------

// A picture of sixteen 20 x 25 squares in the colours 0..15 along its top on light blue; an icon
// of light red with a black square at its top left where the screen shows it (the block's first
// four columns are hidden).
constexpr uint8_t kPictureGround = 9, kIconGround = 12;
constexpr uint32_t kLightBlue = 0x5555FF, kLightRed = 0xFF5555;

class PdfPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    species_ = {};
    picture_.Fill(kPictureGround);
    for (int c = 0; c < 16; ++c)
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 20; ++x) picture_.Set(20 * c + x, y, static_cast<uint8_t>(c));
    icon_.Fill(kIconGround);
    for (int y = 0; y < 10; ++y)
      for (int x = 4; x < 14; ++x) icon_.Set(x, y, 0);

    species_.name = "Alba minor                      ";
    species_.picture = picture_.Block();
    species_.icon = icon_.Block();
    for (int i = 0; i < kDescriptionLines; ++i) {
      description_[i] = std::string("Строка описания "_cp) + std::to_string(i + 1);
      description_[i].resize(54, ' ');
      species_.descriptionLines[i] = description_[i];
    }
    species_.descriptionCount = kDescriptionLines;
    for (int k = 0; k < kLabels; ++k) {
      herbaria_[k] = "H" + std::to_string(k + 1);
      species_.labels[k] = {
          {"Лес"_cp, "у реки"_cp, ""}, "12.05.1985", herbaria_[k], "Иванов"_cp, "15"};
    }
    species_.labelCount = kLabels;
    species_.informationLines = {
        "\x1B-1"
        "Вид:"_cp
        "\x1B-0",
        "   Альба малая"_cp,
        "   Alba minor",
        "\x1B-1Категория охраны:\x1B-0"_cp,
        "   Нет"_cp,
        "\x1B-1Хозяйственное значение:\x1B-0"_cp,
        "   Декоративное"_cp};
  }

  // The document of a species print with the modules, read back.
  std::string PrintSpecies(const ModuleSettings& modules) {
    PdfPages pages;
    pages.LayOutSpecies(modules, species_);
    return Write(pages);
  }
  std::string Write(const PdfPages& pages) {
    const std::string path = (dir_.Path() / "print.pdf").string();
    int made = 0;
    EXPECT_TRUE(WritePdfFile(path.c_str(), pages, [&made](int page) { EXPECT_EQ(page, ++made); }));
    EXPECT_EQ(made, pages.PageCount()) << "every page reported";
    return path;
  }

  static constexpr int kDescriptionLines = 120, kLabels = 30;
  kvelan::testing::ScratchDirectory dir_;
  Picture picture_ = Picture::SpeciesPicture();
  Picture icon_ = Picture::SpeciesIcon();
  SpeciesPrintData species_;
  std::string description_[kDescriptionLines];
  std::string herbaria_[kLabels];
};

std::vector<std::string> DescriptionTexts(int count) {
  std::vector<std::string> texts;
  for (int i = 1; i <= count; ++i) texts.push_back("Строка описания " + std::to_string(i) + "\n");
  return texts;
}
std::vector<std::string> LabelHeadings(int count) {
  std::vector<std::string> texts;
  for (int k = 1; k <= count; ++k)
    texts.push_back("Этикетка #" + std::to_string(k) + " из " + std::to_string(count) +
                    ". Гербарий: H" + std::to_string(k) + ".");
  return texts;
}
const std::vector<std::string> kInformationTexts = {"Вид:",        "Альба малая",
                                                    "Alba minor",  "Категория охраны:",
                                                    "Нет",         "Хозяйственное значение:",
                                                    "Декоративное"};

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Every module alone and all four together: the texts in their order, the title first, the
// footer on every page with its number, and the page count.
TEST_F(PdfPrint, ModulesAloneAndTogether) {
  struct Case {
    const char* what;
    ModuleSettings modules;
    std::vector<std::string> texts;
    int pages;
  };
  const Case cases[] = {
      {"the picture", {true, false, false, false}, {}, 1},
      {"the information", {false, true, false, false}, kInformationTexts, 1},
      {"the description", {false, false, true, false}, DescriptionTexts(kDescriptionLines), 3},
      {"the labels", {false, false, false, true}, LabelHeadings(kLabels), 5},
      {"all four",
       {true, true, true, true},
       Joined({kInformationTexts, DescriptionTexts(kDescriptionLines), LabelHeadings(kLabels)}),
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> pages = PageTexts(PrintSpecies(c.modules));
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    std::string all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::string footer = "Стр. " + std::to_string(p + 1) + " из " + std::to_string(c.pages);
      EXPECT_EQ(Count(pages[p], footer), 1u) << "page " << p + 1;
      EXPECT_EQ(Count(pages[p], "Alba minor\n"),
                p == 0 ? 2u + (c.modules[kInformationModule] ? 1 : 0) : 1u)
          << "page " << p + 1 << ": the title on the first page, the name in every footer";
      all += pages[p];
    }
    EXPECT_TRUE(pages[0].starts_with("Alba minor\n")) << "the title first";
    EXPECT_TRUE(InOrder(all, c.texts));
  }
}

// A label lies whole on one page: its heading, places, data line and separator together.
TEST_F(PdfPrint, NoLabelSplitAcrossPages) {
  const std::vector<std::string> pages = PageTexts(PrintSpecies({true, true, true, true}));
  ASSERT_GT(pages.size(), 2u);
  int labels = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::size_t headings = Count(pages[p], "Этикетка #");
    EXPECT_EQ(Count(pages[p], std::string(55, '_')), headings) << "page " << p + 1;
    EXPECT_EQ(Count(pages[p], "Дата: 12.05.1985 N#15 Коллектор: Иванов"), headings)
        << "page " << p + 1;
    EXPECT_EQ(Count(pages[p], "у реки"), headings) << "page " << p + 1;
    labels += static_cast<int>(headings);
  }
  EXPECT_EQ(labels, kLabels);
}

// The picture prints at the laser printer's 4.27 x 5.33 inches with its 16 colours where they
// are; the icon beside its lines without the 4 columns the screen hides.
TEST_F(PdfPrint, PictureAndIconInTheirColours) {
  const std::string pdf = PrintSpecies({true, true, false, false});
  const Raster page = RasterPage(pdf, 1);
  ASSERT_GT(page.width, 0) << "pdftoppm";

  const Bounds picture = BoundsOf(page, kLightBlue);
  EXPECT_NEAR(picture.Width(), 320 * 2, 2);
  EXPECT_NEAR(picture.Height(), 400 * 2, 2);
  EXPECT_NEAR(picture.x1 + picture.x2, page.width, 4) << "centred on the page";
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(page.At(picture.x1 + 2 * (20 * c + 10), picture.y1 + 2 * 12), platform::kPalette[c]);
  }
  EXPECT_EQ(page.At(picture.x1 + 2 * 160, picture.y1 + 2 * 200), kLightBlue) << "the middle";

  const Bounds icon = BoundsOf(page, kLightRed, picture.y2 + 1);  // below the picture
  EXPECT_NEAR(icon.Width(), 140 * 2, 2) << "the visible columns";
  EXPECT_NEAR(icon.Height(), 175 * 2, 2);
  EXPECT_EQ(page.At(icon.x1 + 2 * 5, icon.y1 + 2 * 5), 0x000000u) << "the black square";
  EXPECT_EQ(page.At(icon.x1 + 2 * 12, icon.y1 + 2 * 12), kLightRed) << "below the square";
}

// The headings of the information lines are underlined, the values are not: under each word a
// dark row as long as the word.
TEST_F(PdfPrint, InformationHeadingsUnderlined) {
  const std::string pdf = PrintSpecies({false, true, false, false});
  const std::vector<Word> words = FirstPageWords(pdf);
  const Raster page = RasterPage(pdf, 1);
  ASSERT_GT(page.width, 0);
  const auto underlined = [&](const std::string& text) {
    const auto word =
        std::find_if(words.begin(), words.end(), [&text](const Word& w) { return w.text == text; });
    EXPECT_NE(word, words.end()) << text;
    if (word == words.end()) return false;
    const double scale = kRasterDpi / 72.0;
    // A dark row across the word in its lower half or just below it.
    for (int y = static_cast<int>((word->yMin + word->yMax) / 2 * scale);
         y <= static_cast<int>(word->yMax * scale) + 2; ++y) {
      bool dark = true;
      for (int x = static_cast<int>(word->xMin * scale) + 2;
           x < static_cast<int>(word->xMax * scale) - 2; ++x)
        dark = dark && page.At(x, y) < 0x808080;
      if (dark) return true;
    }
    return false;
  };
  EXPECT_TRUE(underlined("Вид:"));
  EXPECT_TRUE(underlined("охраны:"));
  EXPECT_FALSE(underlined("Альба"));
  EXPECT_FALSE(underlined("Декоративное"));
}

// The widest lines the texts can have stay inside the right margin: a Latin name of 32 wide
// letters, description lines of 54 wide letters, a label with every field full.
TEST_F(PdfPrint, WidestLinesStayInsideTheMargins) {
  const std::string title(32, 'W');
  species_.name = title;
  const std::string wide(54, static_cast<char>("Ш"_cp[0]));
  for (int i = 0; i < 5; ++i) species_.descriptionLines[i] = wide;
  species_.descriptionCount = 5;
  const std::string place(50, 'M'), date(20, 'W'), herbarium(10, 'W'), collector(20, 'W'),
      number(10, 'W');
  species_.labels[0] = {{place, place, place}, date, herbarium, collector, number};
  species_.labelCount = 1;
  const std::vector<Word> words = FirstPageWords(PrintSpecies({false, false, true, true}));
  ASSERT_FALSE(words.empty());
  double right = 0;
  for (const Word& w : words) right = std::max(right, w.xMax);
  EXPECT_LE(right, kPdfPageWidth - 56);
  EXPECT_GT(right, kPdfPageWidth - 100) << "the lines fill the width";
}

// An information line prints whole, on one row where it fits beside the icon, else wrapped at
// its blanks (a word wider than the room at its characters) with the further rows under its
// first word; every row inside the right margin, the lines after it below its last row, and all
// seven beside the icon however long they are.
TEST_F(PdfPrint, InformationLinesWholeInsideTheMargin) {
  const std::string category("   Биологический контроль (Охр.Раст.Ларм.Обл.)"_cp);
  std::string words = "   ";
  for (int i = 1; i <= 12; ++i) words += std::string("слово"_cp) + std::to_string(i) + " ";
  const std::string longWord = "   " + std::string(60, static_cast<char>("Ш"_cp[0]));
  struct Case {
    const char* what;
    std::string line;  // the fifth line, or all seven
    bool allSeven;
    int rows;  // of the fifth line
  };
  const Case cases[] = {
      {"the longest category", category, false, 1},
      {"twelve words", words, false, 2},
      {"one word wider than the room", longWord, false, 3},
      {"seven lines of twelve words", words, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InformationLines lines = species_.informationLines;
    for (std::size_t t = 0; t < lines.size(); ++t)
      if (t == 4 || c.allSeven) lines[t] = c.line;
    species_.informationLines = lines;
    const std::string pdf = PrintSpecies({false, true, true, false});
    const std::vector<Word> words = FirstPageWords(pdf);
    const std::string line = Utf8FromCp866(StripTrailingBlanks(c.line.substr(3)));
    // The words from the line's first, in order, as many characters as the line has.
    const auto first = std::find_if(words.begin(), words.end(),
                                    [&line](const Word& w) { return line.starts_with(w.text); });
    ASSERT_NE(first, words.end());
    std::string read;
    std::vector<double> rows;
    double right = 0;
    for (auto w = first; w != words.end() && read.size() < line.size(); ++w) {
      if (!read.empty() && line[read.size()] == ' ') read += ' ';
      read += w->text;
      if (rows.empty() || w->yMin > rows.back() + 1) {
        rows.push_back(w->yMin);
        EXPECT_NEAR(w->xMin, first->xMin, 0.5) << "each row under the first word: " << w->text;
      }
      right = std::max(right, w->xMax);
    }
    EXPECT_EQ(read, line) << "the line whole";
    EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
    EXPECT_LE(right, kPdfPageWidth - 56) << "inside the right margin";
    for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_GT(rows[r], rows[r - 1] + 8);
    const auto body =
        std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Строка"; });
    ASSERT_NE(body, words.end());
    // The description's lines are shorter than the room left of the lines; the footer is lower.
    for (const Word& w : words)
      if (w.xMin > first->xMin - 1 && w.yMax < kFooterTop) {
        EXPECT_LT(w.yMax, body->yMin) << "beside the icon, above the description: " << w.text;
      }
  }
}

// A heading at the foot of a page goes to the next page with the line after it; so do two
// headings in a row. A heading is a line in a colour of its own between the lines around it, or
// one ending with a colon; a line in a new colour that the next line keeps, or with a blank line
// or the end after it, is not one.
TEST_F(PdfPrint, HeadingKeptWithTheLineAfterIt) {
  PdfPages plain;
  plain.LayOutSpecies({false, false, true, false}, species_);
  std::size_t last = 0;  // the last description line of the first page
  for (const PdfItem& item : plain.Items())
    if (item.kind == PdfItem::Kind::TextLine && item.page == 1) last = item.index;
  ASSERT_GT(last, 3u);

  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, uint8_t>> colours;  // lines in another colour than 0
    std::vector<std::size_t> colons;                       // lines ending with a colon
    std::vector<std::size_t> blanks;                       // blank lines
    std::size_t lastShown, firstShown;  // the first page's last line, the second's first
  };
  const Case cases[] = {
      {"a heading in a colour of its own", {{last, 1}}, {}, {}, last - 1, last},
      {"a heading ending with a colon", {}, {last}, {}, last - 1, last},
      {"two headings", {{last - 1, 1}, {last, 4}}, {}, {}, last - 2, last - 1},
      {"a heading after a blank line", {{last, 1}}, {}, {last - 1}, last - 2, last},
      {"a heading after a blank line of its colour",
       {{last - 1, 1}, {last, 1}},
       {},
       {last - 1},
       last - 2,
       last},
      {"a paragraph in a colour of its own", {{last, 1}, {last + 1, 1}}, {}, {}, last, last + 1},
      {"a colon before a blank line", {}, {last}, {last + 1}, last, last + 2},
  };
  // Line i's text, and not the start of another's ("Строка описания 4" of "... 45").
  const auto shows = [](const std::string& shown, std::size_t i) {
    const std::string text = "Строка описания " + std::to_string(i + 1);
    return shown.starts_with(text) &&
           (shown.size() == text.size() ||
            !std::isdigit(static_cast<unsigned char>(shown[text.size()])));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (auto [line, colour] : c.colours) species_.descriptionColours[line] = colour;
    for (std::size_t line : c.colons) {
      description_[line] = StripTrailingBlanks(description_[line]) + ":";
      species_.descriptionLines[line] = description_[line];
    }
    for (std::size_t line : c.blanks) species_.descriptionLines[line] = std::string_view();
    const std::vector<std::string> pages = PageTexts(PrintSpecies({false, false, true, false}));
    ASSERT_GE(pages.size(), 2u);
    const std::vector<std::string> first = BodyLines(pages[0], "Alba minor");
    const std::vector<std::string> second = BodyLines(pages[1], "Alba minor");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(shows(first.back(), c.lastShown)) << first.back();
    EXPECT_TRUE(shows(second.front(), c.firstShown)) << second.front();
  }
}

// The longest article: its title, all 300 lines in order, the footer with the title.
TEST_F(PdfPrint, LongestArticle) {
  ArticlePrintData article;
  std::vector<std::string> lines(kMaxArticleLines);
  std::vector<std::string> expected = {"О семействе\n"};
  for (int i = 0; i < kMaxArticleLines; ++i) {
    lines[i] = std::string("Строка статьи "_cp) + std::to_string(i + 1);
    article.lines[i] = lines[i];
    expected.push_back("Строка статьи " + std::to_string(i + 1) + "\n");
  }
  article.lineCount = kMaxArticleLines;
  article.title = "О семействе"_cp;
  article.number = 2;
  PdfPages pages;
  pages.LayOutArticle(article);
  const std::vector<std::string> texts = PageTexts(Write(pages));
  ASSERT_EQ(texts.size(), 7u);
  std::string all;
  for (const std::string& page : texts) {
    EXPECT_NE(page.find("О семействе"), std::string::npos) << "the footer's title";
    all += page;
  }
  EXPECT_TRUE(InOrder(all, expected));
}

// The file's name from what was printed, with a number added rather than taking a name that is
// there already.
TEST_F(PdfPrint, FileNames) {
  EXPECT_EQ(SpeciesPdfBaseName("Kvelania grandiflora            "), "Kvelania-grandiflora");
  EXPECT_EQ(SpeciesPdfBaseName("x/y\\z"), "x-y-z");
  EXPECT_EQ(SpeciesPdfBaseName(".hidden"), "-hidden");
  EXPECT_EQ(SpeciesPdfBaseName("   "), "Kvelan");
  EXPECT_EQ(ArticlePdfBaseName(1), "Статья-1");

  EXPECT_EQ(FreePdfName("Alba"), "Alba.pdf");
  kvelan::testing::ScratchDirectory::Write("Alba.pdf", {});
  EXPECT_EQ(FreePdfName("Alba"), "Alba-2.pdf");
  std::filesystem::create_directory("Alba-2.pdf");  // a folder takes the name as well
  EXPECT_EQ(FreePdfName("Alba"), "Alba-3.pdf");
}

// --- The sample's card through the print dialog --------------------------------------------------

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Kvelania intermedia with all four modules as a user prints it: every information line whole
// (the protection category is longer than the raw printers' 40 columns), the page's words inside
// its margins, and no page ending with a heading of the description or a label's first line.
TEST(SampleCardPdf, InformationWholeAndNoHeadingAtAPageFoot) {
  using card::testing::kButtonRow;
  using card::testing::kPrintX;
  card::testing::CardDriver driver;
  driver.UseSampleData();
  driver.Click(kPrintX, kButtonRow);
  driver.Click(245, 159);  // "Рисунок"
  driver.Click(245, 219);  // "Гербарные этикетки"
  driver.Click(319, 300);  // "Лазерный"
  driver.Click(319, 300);  // "PDF"
  driver.Click(264, 339);  // "Начать"
  driver.Key(27);
  ASSERT_EQ(driver.Open(card::testing::CardDriver::SampleSpecies(9)).code, 0);

  const std::vector<std::string> pages = PageTexts("Kvelania-intermedia.pdf");
  ASSERT_GE(pages.size(), 2u) << "the picture, the information, the description, the labels";
  const std::string first = OneLine(pages[0]);
  for (const char* text : {"Квелания промежуточная", "Kvelania intermedia",
                           "Биологический контроль (Охр.Раст.Ларм.Обл.)", "Не имеет"})
    EXPECT_NE(first.find(text), std::string::npos) << text;
  double right = 0;
  for (const Word& w : FirstPageWords("Kvelania-intermedia.pdf")) right = std::max(right, w.xMax);
  EXPECT_LE(right, kPdfPageWidth - 56) << "inside the right margin";

  for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
    const std::vector<std::string> body = BodyLines(pages[p], "Kvelania intermedia");
    ASSERT_FALSE(body.empty()) << "page " << p + 1;
    EXPECT_FALSE(body.back().ends_with(":")) << "page " << p + 1 << " ends with " << body.back();
    EXPECT_FALSE(body.back().starts_with("Этикетка #")) << "page " << p + 1;
  }
}

}  // namespace
}  // namespace kvelan::printing

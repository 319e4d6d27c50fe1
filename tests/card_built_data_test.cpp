// The species card on small data sets made with the data builder: the names panel, the
// description's scrolling, the icon's unwritten columns, and the order of the opening steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "card/card.h"
#include "card/information_page.h"
#include "catalogue/catalogue.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "tests/builder_fixture.h"
#include "tests/card_test_support.h"
#include "toolkit/commands/build.h"

namespace kvelan::card {
namespace {

using platform::IndexedPicture;
using testing::CardDriver;
using testing::DrawnText;
using testing::TextRecorder;
using tools::testing::SolidPicture;

// Four species: 1 without synonyms and with a name line of 51 characters, 2 with one synonym
// whose line is 46 characters, 3 with five synonyms (one line of 47 characters), 4 alone; the
// descriptions have 0, 10, 11 and 200 lines.
class BuiltCard : public tools::testing::SourceFolder, public CardDriver {
 protected:
  void SetUp() override {
    SourceFolder::SetUp();
    const std::string latin32 = "Abcdefghij klmnopqrst uvwxyzabcd";  // 32 characters
    Write("species.csv",
          "id,latin,author,russian,importance,category\n"
          "1," +
              latin32 +
              ",Authorname abcdefgh,Первый вид,1,2\n"
              "2,Beta,Mill.,Второй вид,0,0\n"
              "3,Gamma,L.,Третий вид,2,1\n"
              "4,Delta,L.,Четвертый вид,3,3\n");
    const std::string syn43(43, 's');
    Write("synonyms.csv",
          "species,synonym,author\n"
          "2," +
              syn43 +
              ",L.\n"
              "3,Gamma prima,L.\n3,Gamma secunda,L.\n3," +
              syn43 +
              ",Mi.\n3,Gamma quarta,L.\n"
              "3,Gamma quinta,L.\n");
    Write("localities.csv", "species,x,y,place1,place2,place3,date,herbarium,collector,number\n");
    Remove("species");
    const int lines[] = {0, 10, 11, 200};
    for (int id = 1; id <= 4; ++id) {
      const std::string folder = "species/" + std::to_string(id) + "/";
      std::string text;
      for (int i = 1; i <= lines[id - 1]; ++i)
        text += "{" + std::to_string(i % 16) + "}Line " + std::to_string(i) + "\n";
      Write(folder + "description.txt", text);
      WritePicture(folder + "icon.png", SolidPicture(140, 175, 15));
      WritePicture(folder + "picture.png", SolidPicture(320, 400, 15));
    }
    const auto errors = tools::BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
    kvelan::testing::CopyDataFiles(out);
  }
  void TearDown() override {
    TextRecorder::Stop();
    SourceFolder::TearDown();
  }
};

// Heading and value lines one step apart from y 35 + step: 22 without synonyms, 180 div (n + 9)
// with n, and the synonym heading in the singular for one.
TEST_F(BuiltCard, NamesPanelLinesAndStep) {
  struct Case {
    int species, step;
    std::vector<std::string_view> lines;  // the panel's texts in order
  };
  // The name line of 51 characters is cut at 50.
  const std::string name50 =
      std::string("Abcdefghij klmnopqrst uvwxyzabcd Authorname abcdefgh").substr(0, 50);
  const std::string syn46 = std::string(43, 's') + " L.";
  const std::string syn47cut = std::string(43, 's') + " Mi~";  // of "... Mi."
  const Case cases[] = {
      {1,
       22,
       {"Вид:"_cp, name50, "Первый вид"_cp, "Хозяйственное значение:"_cp, "Лекарственное"_cp,
        "Категория охраны:"_cp, "1(E) Под угрозой исчезновения (Красная Книга"_cp}},
      {2,
       18,
       {"Вид:"_cp, "Beta Mill.", "Второй вид"_cp, "Хозяйственное значение:"_cp, "Не имеет"_cp,
        "Категория охраны:"_cp, "Не имеет"_cp, "Синоним:"_cp, syn46}},
      {3,
       12,
       {"Вид:"_cp, "Gamma L.", "Третий вид"_cp, "Хозяйственное значение:"_cp, "Декоративное"_cp,
        "Категория охраны:"_cp, "0(Ex) Исчезнувший вид (Красная Книга РСФСР)"_cp, "Синонимы:"_cp,
        "Gamma prima L.", "Gamma secunda L.", syn47cut, "Gamma quarta L.", "Gamma quinta L."}},
  };
  recordTexts_ = true;
  for (const Case& c : cases) {
    platform::HeadlessPlatform platform;
    platform.Key(27, 50);
    ASSERT_EQ(Open(platform, {c.species}).code, 0);
    std::vector<const DrawnText*> panel;
    for (const DrawnText& t : TextRecorder::Texts())
      if (t.stroke && t.y < 214) panel.push_back(&t);
    ASSERT_EQ(panel.size(), c.lines.size()) << "species " << c.species;
    for (std::size_t i = 0; i < panel.size(); ++i) {
      const bool heading = i == 0 || i == 3 || i == 5 || i == 7;
      const uint8_t colour = heading ? 14 : i == 1 ? 0 : 1;
      EXPECT_EQ(StripTrailingBlanks(panel[i]->text), c.lines[i])
          << "species " << c.species << " line " << i + 1;
      EXPECT_EQ(panel[i]->x, heading ? 280 : 290) << "species " << c.species << " line " << i + 1;
      EXPECT_EQ(panel[i]->y, 35 + c.step * static_cast<int>(i + 1))
          << "species " << c.species << " line " << i + 1;
      EXPECT_EQ(panel[i]->colour, colour) << "species " << c.species << " line " << i + 1;
    }
  }
}

// Holding scroll-down runs to the last ten lines and stops there, one line a displayed frame;
// holding scroll-up runs back to the first. The rows show lines top + 1 .. top + 10 in their
// own colours; with ten lines or fewer nothing moves.
TEST_F(BuiltCard, DescriptionScrollsWhileHeld) {
  using namespace testing;
  struct Case {
    int species, lines, lastTop;
  };
  const Case cases[] = {{1, 0, 0}, {2, 10, 0}, {3, 11, 1}, {4, 200, 190}};
  recordTexts_ = true;
  for (const Case& c : cases) {
    platform::HeadlessPlatform platform;
    platform.Move(kScrollX, kScrollDownY, 50);
    platform.Press(platform::kLeftButton, 20);
    platform.Release(platform::kLeftButton, 5000);
    platform.Key(27, 50);
    ASSERT_EQ(Open(platform, {c.species}).code, 0);
    EXPECT_EQ(Card.description.descriptionTop, c.lastTop) << c.lines << " lines";
    // The last row drawn on the page: line top + 10, or the text's last line.
    std::vector<const DrawnText*> rows;
    for (const DrawnText& t : TextRecorder::Texts())
      if (t.x == 91) rows.push_back(&t);
    if (c.lines == 0) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    const int last = std::min(c.lastTop + 10, c.lines);
    ASSERT_FALSE(rows.empty());
    const DrawnText& bottom = *rows.back();
    EXPECT_EQ(StripTrailingBlanks(bottom.text), "Line " + std::to_string(last));
    EXPECT_EQ(bottom.text.size(), 54u) << "drawn padded to the full width";
    EXPECT_EQ(bottom.y, 226 + 20 * (last - c.lastTop));
    EXPECT_EQ(bottom.colour, last % 16);
    EXPECT_EQ(static_cast<int>(rows.size()), (last - c.lastTop) * (1 + c.lastTop))
        << "the first drawing and one per step";
  }
  // Up again from the end, and the pace: 100 ms held is about six frames, six lines.
  Hold(kScrollX, kScrollDownY, 5000);
  platform_.Move(kScrollX, kScrollUpY, 50);
  platform_.Press(platform::kLeftButton, 20);
  platform_.Release(platform::kLeftButton, 5000);
  Hold(kScrollX, kScrollDownY, 100);
  Key(27);
  ASSERT_EQ(Open(4).code, 0);
  EXPECT_GE(Card.description.descriptionTop, 5);
  EXPECT_LE(Card.description.descriptionTop, 8);
}

// An icon entry 140 wide leaves the last byte of every row to the card's white; the next card's
// icon, however little it writes, shows nothing of the one before.
TEST_F(BuiltCard, IconColumnsItDoesNotWriteAreWhite) {
  using namespace testing;
  using Bytes = std::vector<uint8_t>;
  // Black entries: 140 x 175, then 144 x 10, which writes only the first 40 of the 704 block
  // rows.
  auto entry = [](uint16_t width, uint16_t height) {
    Bytes packed = {static_cast<uint8_t>(width / 8), 0};
    packed.insert(packed.end(), 4 * height - 1, 200);
    kvelan::testing::FileImage f;
    f.Tag("Xo", "").Byte(' ', "").Word(width, "").Word(height, "");
    f.Word(static_cast<uint16_t>(packed.size()), "").Raw(packed, "");
    return f.Byte(' ', "").Tag("Gk", "").Byte(' ', "").Bytes();
  };
  Bytes icons = entry(140, 175);
  const auto second = static_cast<int32_t>(icons.size());
  const Bytes small = entry(144, 10);
  icons.insert(icons.end(), small.begin(), small.end());
  ScratchDirectory::Write("KVELAN.ICN", icons);
  afterStartUp_ = [second] {
    catalogue::SpeciesTable[0].iconOffset = 0;
    catalogue::SpeciesTable[1].iconOffset = second;
  };
  Snapshot("first");
  Key(27);
  Snapshot("second");
  Key(27);
  ASSERT_EQ(Open({1, 2}).code, 0);
  struct Pixel {
    const char* shot;
    int x, y;
    uint8_t colour;
  };
  const Pixel pixels[] = {
      {"first", 118, 100, 0},   {"first", 247, 100, 0},   {"first", 247, 207, 0},
      {"first", 248, 100, 15},  {"first", 253, 100, 15},  {"first", 253, 207, 15},
      {"first", 254, 100, 0},  // the black line over the icon's edge
      {"second", 118, 100, 15}, {"second", 247, 100, 15}, {"second", 180, 150, 15},
      {"second", 180, 74, 7},  // 40 rows of plane 3 cleared: the intensity of y 35..74
      {"second", 253, 44, 7},   {"second", 180, 75, 15},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(Shot(p.shot).At(p.x, p.y), p.colour) << p.shot << " at " << p.x << ", " << p.y;
}

}  // namespace
}  // namespace kvelan::card

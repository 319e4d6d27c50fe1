// Every problem of a source folder is reported with its file and line, and nothing is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"

namespace kvelan::tools {
namespace {

using testing::SolidPicture;
using testing::SourceFolder;

const std::string kSpeciesHeader = "id,latin,author,russian,importance,category\n";
const std::string kSpecies3 = "3,Beta,Fisch.,Бета,0,0\n";
const std::string kLocalitiesHeader =
    "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// Planes of 0/15 pixels whose bytes differ from their neighbours and from the row above: every
// row is a 52-byte literal, 53 bytes packed, 1240 rows.
platform::IndexedPicture UnpackableMap() {
  // Colour 15 has all four bits set and colour 0 has none, so the four planes of a row carry the
  // same bytes. 310 rows of 4 planes at 53 bytes make 65720, above the 65535 that fit.
  platform::IndexedPicture map = SolidPicture(416, 310, 0);
  for (int y = 0; y < 310; ++y)
    for (int x = 0; x < 416; ++x) {
      // One byte to the right adds 5 and one row down adds 11. Neither is 0 modulo 256, so no byte
      // equals its neighbour or the one above. x = 8, y = 1 gives 5 + 11 = 16.
      const int byte = ((x / 8) * 5 + y * 11) % 256;
      // The leftmost pixel of eight takes the high bit. Byte 16 is 0x10, which the mask meets at x
      // % 8 = 3, so of pixels 8 to 15 only pixel 11 becomes 15.
      map.pixels[y * 416 + x] = (byte & (0x80 >> (x % 8))) ? 15 : 0;
    }
  return map;
}

// One fault and the message it must raise. The change edits a folder that the fixture has already
// filled, so a case states just what differs from it.
struct ErrorCase {
  // Becomes the suffix of the test's name, so it must be unique in the list and keep to letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  std::function<void(SourceFolder&)> change;
  // Compared whole: path, line number and wording all count, so a message reworded in the builder
  // must be reworded here too.
  std::string message;
};
// GoogleTest finds this overload through the argument's namespace and shows the case's name in its
// output instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest makes a new fixture object and runs its set-up again for each parameter, so a case
// does not see the damage done by the one before.
class BuildErrors : public SourceFolder, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BuildErrors, NameFileAndLineAndWriteNothing) {
  GetParam().change(*this);
  const auto errors = BuildDataFiles(source, out);
  // One change may raise several errors, so the message is searched for and not compared with the
  // whole list. Removing the folder species/7, for instance, takes away its pictures too, while
  // the case names just the description.
  EXPECT_NE(std::find(errors.begin(), errors.end(), GetParam().message), errors.end())
      << "got:\n"
      << ::testing::PrintToString(errors);
  EXPECT_FALSE(std::filesystem::exists(out / "KVELAN.DTB"));
}

INSTANTIATE_TEST_SUITE_P(
    Source, BuildErrors,
    ::testing::Values(
        ErrorCase{"LatinNameTooLong",
                  [](SourceFolder& f) {
                    f.Write("species.csv", kSpeciesHeader + "7," + std::string(35, 'a') +
                                               ",L.,А,1,4\n" + kSpecies3);
                  },
                  "species.csv:2: Latin name has 35 characters; at most 32 fit"},
        ErrorCase{"RussianNameCountsCharactersNotBytes",
                  [](SourceFolder& f) {
                    // 33 Cyrillic letters take 66 bytes in UTF-8. The expected 33 shows that the
                    // limit is measured in characters, each of which becomes one byte in code page
                    // 866.
                    f.Write("species.csv", kSpeciesHeader +
                                               "7,A,L.,Ааааааааааааааааааааааааааааааааа,1,4\n" +
                                               kSpecies3);
                  },
                  "species.csv:2: Russian name has 33 characters; at most 32 fit"},
        ErrorCase{"CharacterOutsideCodePage",
                  [](SourceFolder& f) {
                    // The letter is well-formed UTF-8, so this is a different error from the
                    // malformed cases below: the text decodes, but the character has no place in
                    // the code page.
                    f.Write("species.csv", kSpeciesHeader + "7,Alba mïnor,L.,А,1,4\n" + kSpecies3);
                  },
                  "species.csv:2: Latin name holds \"ï\" (U+00EF), which code page 866 lacks"},
        ErrorCase{"MalformedUtf8",
                  [](SourceFolder& f) {
                    // The byte 0xFF occurs nowhere in UTF-8. The message names the column, here
                    // author, and quotes nothing, as the text cannot be decoded.
                    f.Write("species.csv", kSpeciesHeader + "7,Alba,L\xFF,А,1,4\n" + kSpecies3);
                  },
                  "species.csv:2: author is not valid UTF-8"},
        ErrorCase{"OverlongLatinLetter",
                  [](SourceFolder& f) {
                    // C1 81 spells U+0041, the Latin A, in two bytes where one is enough: the
                    // payload bits 00001 and 000001 join to 0x41. UTF-8 forbids such long forms,
                    // so the decoder must refuse it and not return the letter.
                    f.Write("species.csv", kSpeciesHeader + "7,\xC1\x81lba,L.,А,1,4\n" + kSpecies3);
                  },
                  "species.csv:2: Latin name is not valid UTF-8"},
        ErrorCase{"OverlongCyrillicLetter",
                  [](SourceFolder& f) { f.Write("species/7/description.txt", "\xE0\x90\x90\n"); },
                  "species/7/description.txt:1: line is not valid UTF-8"},
        ErrorCase{"OverlongControlCharacter",
                  [](SourceFolder& f) {
                    // C0 8A is a two-byte form of the line feed 0x0A. Decoded leniently, it would
                    // put a line break into the text after the lines had been split. The literal
                    // is cut before b because b would be read as another hexadecimal digit of the
                    // escape.
                    f.Write("articles/1/picture-1.txt",
                            "a\xC0\x8A"
                            "b\n");
                  },
                  "articles/1/picture-1.txt:1: line is not valid UTF-8"},
        ErrorCase{"ImportanceOutOfRange",
                  [](SourceFolder& f) {
                    f.Write("species.csv", kSpeciesHeader + "7,Alba,L.,А,4,4\n" + kSpecies3);
                  },
                  "species.csv:2: importance is \"4\"; it must be a whole number 0..3"},
        ErrorCase{"CategoryNotANumber",
                  [](SourceFolder& f) {
                    f.Write("species.csv", kSpeciesHeader + "7,Alba,L.,А,1,x\n" + kSpecies3);
                  },
                  "species.csv:2: category is \"x\"; it must be a whole number 0..7"},
        ErrorCase{"DuplicateId",
                  [](SourceFolder& f) {
                    // The quotes around the second 3 are CSV syntax and not part of the value, so
                    // both rows have id 3. The message gives both lines: the repeat on 3 and the
                    // first use on 2.
                    f.Write("species.csv", kSpeciesHeader + kSpecies3 + "\"3\",Gamma,L.,Г,0,0\n");
                  },
                  "species.csv:3: id 3 is already used on line 2"},
        ErrorCase{"TooManySpecies",
                  [](SourceFolder& f) {
                    std::string table = kSpeciesHeader;
                    for (int id = 1; id <= 31; ++id) table += std::to_string(id) + ",A,L.,А,0,0\n";
                    f.Write("species.csv", table);
                  },
                  "species.csv:32: more than 30 species"},
        ErrorCase{
            "WrongHeader",
            [](SourceFolder& f) {
              // The names are all present but author and russian are swapped. Columns are taken by
              // position, so the order of the header is part of the format.
              f.Write("species.csv", "id,latin,russian,author,importance,category\n" + kSpecies3);
            },
            "species.csv:1: the header must be \"id,latin,author,russian,importance,category\""},
        ErrorCase{"QuoteNotClosed",
                  [](SourceFolder& f) {
                    f.Write("species.csv", kSpeciesHeader + kSpecies3 + "7,\"Alba,L.,А,1,4\n");
                  },
                  "species.csv:3: a quoted field is not closed"},
        ErrorCase{"LineNumbersCountBreaksInsideQuotes",
                  [](SourceFolder& f) {
                    f.Write("synonyms.csv",
                            "species,synonym,author\n3,\"Beta\nvulgaris\",Mill.\n3,B,M,x\n");
                  },
                  "synonyms.csv:4: the row has 4 fields; the header has 3"},
        ErrorCase{"LineBreakInsideAName",
                  [](SourceFolder& f) {
                    // Inside quotes the CR and LF belong to the field and do not end the row. CR
                    // comes first, so it is the character named.
                    f.Write("synonyms.csv",
                            "species,synonym,author\n3,\"Beta\r\nvulgaris\",Mill.\n");
                  },
                  "synonyms.csv:2: synonym holds the control character U+000D"},
        ErrorCase{"SynonymOfUnknownSpecies",
                  [](SourceFolder& f) {
                    // The row for species 3 is valid and shows that the unknown 44 is reported on
                    // its own line, 3, and not on the first row of the table.
                    f.Write("synonyms.csv",
                            "species,synonym,author\n3,B,M\n44,Beta vulgaris,Mill.\n");
                  },
                  "synonyms.csv:3: species 44 is not in species.csv"},
        ErrorCase{"TooManySynonyms",
                  [](SourceFolder& f) {
                    f.Write("synonyms.csv", "species,synonym,author\n" + Lines(51, "7,S,A"));
                  },
                  "synonyms.csv:52: more than 50 synonyms"},
        ErrorCase{"LocalityOutsideMap",
                  [](SourceFolder& f) {
                    // The map is 416 x 310, counted from 0. x = 416 is one past the last column,
                    // while y = 309 is still the last row, so x alone is at fault.
                    f.Write("localities.csv", kLocalitiesHeader + "7,416,309,,,,,,,\n");
                  },
                  "localities.csv:2: x is \"416\"; it must be a whole number 0..415"},
        ErrorCase{"UnquotedCommaMakesAnExtraField",
                  [](SourceFolder& f) {
                    // The comma after 1985 splits the date in two, giving 11 fields. The next case
                    // quotes a similar date, keeps its comma, and fails on length instead.
                    f.Write("localities.csv",
                            kLocalitiesHeader + "7,1,1,,,,12 мая 1985, утром,,,\n");
                  },
                  "localities.csv:2: the row has 11 fields; the header has 10"},
        ErrorCase{"DateTooLong",
                  [](SourceFolder& f) {
                    f.Write("localities.csv",
                            kLocalitiesHeader + "7,1,1,,,,\"12 мая 1985 года, утром\",,,\n");
                  },
                  "localities.csv:2: date has 23 characters; at most 20 fit"},
        ErrorCase{"HerbariumTooLong",
                  [](SourceFolder& f) {
                    f.Write("localities.csv", kLocalitiesHeader + "7,1,1,,,,,Гербарий МГУ,,\n");
                  },
                  "localities.csv:2: herbarium has 12 characters; at most 10 fit"},
        ErrorCase{"TooManyLocalitiesOfOneSpecies",
                  [](SourceFolder& f) {
                    f.Write("localities.csv", kLocalitiesHeader + Lines(3, "3,1,1,,,,,,,") +
                                                  Lines(51, "7,1,1,,,,,,,"));
                  },
                  "localities.csv:55: species 7 has more than 50 localities"},
        ErrorCase{"TooManyLocalities",
                  [](SourceFolder& f) {
                    std::string table = "id,latin,author,russian,importance,category\n",
                                rows = kLocalitiesHeader;
                    for (int id = 1; id <= 9; ++id) {
                      table += std::to_string(id) + ",A,L.,А,0,0\n";
                      rows += Lines(45, std::to_string(id) + ",1,1,,,,,,,");
                    }
                    f.Write("species.csv", table);
                    f.Write("localities.csv", rows);
                  },
                  "localities.csv:402: more than 400 localities"},
        ErrorCase{"DescriptionLineTooLong",
                  [](SourceFolder& f) {
                    f.Write("species/7/description.txt", "Первая\n" + std::string(57, 'x') + "\n");
                  },
                  "species/7/description.txt:2: line has 57 characters; at most 54 fit"},
        ErrorCase{"DescriptionTooLong",
                  [](SourceFolder& f) { f.Write("species/7/description.txt", Lines(201, "x")); },
                  "species/7/description.txt:201: more than 200 lines"},
        ErrorCase{"ColourOutOfRange",
                  [](SourceFolder& f) { f.Write("species/3/description.txt", "a\r\n{16}b\r\n"); },
                  "species/3/description.txt:2: the line begins with \"{\" but not with a colour "
                  "{0}..{15}; "
                  "write the colour first to begin a line with \"{\""},
        ErrorCase{"MissingPicture", [](SourceFolder& f) { f.Remove("species/3/picture.png"); },
                  "species/3/picture.png: the file is missing"},
        ErrorCase{"MissingSpeciesFolder", [](SourceFolder& f) { f.Remove("species/7"); },
                  "species/7/description.txt: the file is missing"},
        ErrorCase{"MissingTable", [](SourceFolder& f) { f.Remove("localities.csv"); },
                  "localities.csv: the file is missing"},
        ErrorCase{"PictogramOfWrongSize",
                  [](SourceFolder& f) {
                    f.WritePicture("resources/pictogram-2.png", SolidPicture(33, 32, 1));
                  },
                  "resources/pictogram-2.png: picture is 33 x 32; it must be 32 x 32"},
        ErrorCase{"PictogramColourOutsideThePalette",
                  [](SourceFolder& f) {
                    // ImageMagick's PNG24 prefix forces a true-colour file, so the odd colour is
                    // stored as it is. The single point at (10, 4) lets the test check the
                    // reported coordinates.
                    const std::string command =
                        "/usr/bin/convert -size 32x32 xc:'#AAAAAA' -fill '#123456' "
                        "-draw 'point 10,4' PNG24:" +
                        (f.source / "resources/pictogram-1.png").string();
                    // ASSERT_EQ needs a function that returns void, which this lambda does. On
                    // failure it leaves the lambda, not the test that called it.
                    ASSERT_EQ(std::system(command.c_str()), 0);
                  },
                  "resources/pictogram-1.png: pixel (10, 4) is not one of the 16 colours"},
        ErrorCase{"TwoFilesForOnePicture",
                  [](SourceFolder& f) { f.Write("species/3/icon.jpg", "\xFF\xD8"); },
                  "species/3/icon.png: species/3/icon.jpg is a second file for the same picture; "
                  "keep one of them"},
        ErrorCase{"PictureWithItsExtensionInCapitals",
                  [](SourceFolder& f) {
                    // The lower-case file goes first, so the capital one is the sole candidate. It
                    // is empty because the complaint is about its name and not its content.
                    f.Remove("species/7/picture.png");
                    f.Write("species/7/picture.JPG", "");
                  },
                  "species/7/picture.JPG: write the extension in small letters, as "
                  "species/7/picture.jpg"},
        ErrorCase{"PictureThatIsNotAPicture",
                  [](SourceFolder& f) {
                    // Without the removal there would be two files for one picture, which is
                    // another error. The text inside shows that the content decides, whatever the
                    // extension says.
                    f.Remove("resources/logo.png");
                    f.Write("resources/logo.jpeg", "id,latin\n");
                  },
                  "resources/logo.jpeg: not a PNG or JPEG picture"},
        ErrorCase{"MapPacksBeyondItsSizeField",
                  [](SourceFolder& f) { f.WritePicture("resources/map.png", UnpackableMap()); },
                  "resources/map.png: picture packs to 65720 bytes; at most 65535 fit"},
        ErrorCase{"ArticlesOutOfOrder",
                  [](SourceFolder& f) { f.Write("articles.csv", "number,title\n2,Второй\n"); },
                  "articles.csv:2: number is \"2\"; articles are numbered 1, 2, ... in order, so "
                  "this one must be 1"},
        ErrorCase{"TooManyArticles",
                  [](SourceFolder& f) {
                    f.Write("articles.csv", "number,title\n1,a\n2,b\n3,c\n4,d\n5,e\n6,f\n");
                  },
                  "articles.csv:7: more than 5 articles"},
        ErrorCase{"TitleTooLong",
                  [](SourceFolder& f) {
                    f.Write("articles.csv", "number,title\n1," + std::string(51, 't') + "\n");
                  },
                  "articles.csv:2: title has 51 characters; at most 50 fit"},
        ErrorCase{"ArticleTextTooLong",
                  [](SourceFolder& f) { f.Write("articles/1/text.txt", Lines(301, "{3}x")); },
                  "articles/1/text.txt:301: more than 300 lines"},
        ErrorCase{
            "ArticleWithoutPictures",
            [](SourceFolder& f) {
              f.Remove("articles/1/picture-1.png"), f.Remove("articles/1/picture-2.png");
            },
            "articles/1/picture-1.png: the file is missing; an article needs at least one picture"},
        ErrorCase{"GapInPictures",
                  [](SourceFolder& f) {
                    // The fixture's article has pictures 1 and 2, so adding 4 leaves 3 out. The
                    // message is placed on the picture after the gap.
                    f.WritePicture("articles/1/picture-4.png", SolidPicture(256, 175, 1));
                  },
                  "articles/1/picture-4.png: picture-3.png is missing; pictures are numbered 1, 2, "
                  "... without gaps"},
        ErrorCase{"CaptionWithoutPicture",
                  [](SourceFolder& f) { f.Write("articles/1/picture-3.txt", "подпись"); },
                  "articles/1/picture-3.txt: there is no picture-3.png for this caption"},
        ErrorCase{"SeventhPicture",
                  [](SourceFolder& f) {
                    // Pictures 1 and 2 are overwritten and the rest added, each with an empty
                    // caption, so that neither a gap nor a missing caption is what the seventh
                    // picture is blamed for.
                    for (int k = 1; k <= 7; ++k) {
                      f.WritePicture("articles/1/picture-" + std::to_string(k) + ".png",
                                     SolidPicture(256, 175, 1));
                      f.Write("articles/1/picture-" + std::to_string(k) + ".txt", "");
                    }
                  },
                  "articles/1/picture-7.png: an article has at most 6 pictures"},
        ErrorCase{"MissingCaption", [](SourceFolder& f) { f.Remove("articles/1/picture-2.txt"); },
                  "articles/1/picture-2.txt: the file is missing"},
        ErrorCase{"CaptionTooLong",
                  [](SourceFolder& f) { f.Write("articles/1/picture-1.txt", Lines(7, "строка")); },
                  "articles/1/picture-1.txt:7: more than 6 caption lines"},
        ErrorCase{"CaptionLineTooWide",
                  [](SourceFolder&
                         f) { f.Write("articles/1/picture-1.txt", "a\n" + std::string(25, 'c')); },
                  "articles/1/picture-1.txt:2: line has 25 characters; at most 24 fit"}),
    [](const auto& info) { return std::string(info.param.name); });

// A title and the complete list of warnings it must give; an empty list means that the title fits
// its button.
struct TitleCase {
  const char* name;
  std::string title;
  std::vector<std::string> warnings;
};
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class TitleOnItsButton : public SourceFolder, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleOnItsButton, WarnsWhenWiderAndStillBuilds) {
  // The title is written without quotes, so a title in this table must not hold a comma, a quote
  // or a line break.
  Write("articles.csv", "number,title\n1," + GetParam().title + "\n");
  std::vector<std::string> warnings;
  // A warning goes into its own list and leaves the error list empty, so the build must still
  // write its files.
  EXPECT_EQ(BuildDataFiles(source, out, warnings), std::vector<std::string>{});
  EXPECT_EQ(warnings, GetParam().warnings);
  EXPECT_TRUE(std::filesystem::exists(out / "KVELAN.ADX"));
}

// Repeats a whole UTF-8 character, which may be several bytes. The std::string(count, char)
// constructor repeats one byte and would not do for a Cyrillic letter.
std::string Repeat(int count, const std::string& character) {
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

// The titles sit on both limits: 30 is the last length without a warning, 31 the first with one,
// and 50 the longest that still builds.
INSTANTIATE_TEST_SUITE_P(
    Articles, TitleOnItsButton,
    ::testing::Values(
        TitleCase{"ThirtyCharactersFit", std::string(30, 'W'), {}},
        TitleCase{"ThirtyOneRunOver",
                  std::string(31, 'W'),
                  {"articles.csv:2: warning: title has 31 characters; its button on the main "
                   "screen shows 30, and the rest runs over its edges"}},
        TitleCase{"CyrillicCountsCharactersNotBytes", Repeat(30, "Щ"), {}},
        TitleCase{"LongestTitle",
                  Repeat(50, "Щ"),
                  {"articles.csv:2: warning: title has 50 characters; its button on the main "
                   "screen shows 30, and the rest runs over its edges"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceFolder, ATitleTooLongForTheIndexIsAnErrorAlone) {
  Write("articles.csv", "number,title\n1," + std::string(51, 'W') + "\n");
  std::vector<std::string> warnings;
  // 51 is above both the button's 30 and the index's 50, yet the error alone is reported: the
  // warning would add nothing for a title that must be shortened anyway.
  EXPECT_EQ(BuildDataFiles(source, out, warnings),
            std::vector<std::string>{"articles.csv:2: title has 51 characters; at most 50 fit"});
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(SourceFolder, ReportsEveryProblemInOneRun) {
  Write("species.csv", kSpeciesHeader + "7,Alba,L.,А,9,4\n" + kSpecies3);
  Write("articles/1/picture-2.txt", std::string(30, 'c'));
  Remove("resources/logo.png");
  const std::vector<std::string> expected = {
      "species.csv:2: importance is \"9\"; it must be a whole number 0..3",
      "articles/1/picture-2.txt:1: line has 30 characters; at most 24 fit",
      "resources/logo.png: the file is missing"};
  // Compares the whole list, so this also fixes the order, species.csv before the article's
  // caption and that before the logo, and shows that an early error does not stop the later
  // checks.
  EXPECT_EQ(BuildDataFiles(source, out), expected);
}

}  // namespace
}  // namespace kvelan::tools

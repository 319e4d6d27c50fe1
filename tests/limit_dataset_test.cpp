// One over each limit of the dataset at every limit: the builder refuses the source folder with
// its message, and the program refuses the same content made by hand as data files with its
// data-file error, read where the screen that reads it opens.
#include "tools/limit-dataset/limit_dataset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "reader_test_support.h"
#include "screen_points.h"
#include "shell/lifecycle.h"
#include "toolkit/commands/build.h"
#include "toolkit/datafiles/datafiles.h"

namespace kvelan::testing {
namespace {

namespace fs = std::filesystem;
using tools::DataFiles;
using tools::Dataset;
namespace limits = tools::limits;

// The dataset is made once per test process; every case changes a copy of it.
const Dataset& Limits() {
  static const Dataset dataset = tools::LimitDataset();
  return dataset;
}

tools::Species& SpeciesAt(Dataset& d, int position) {
  return d.species[static_cast<std::size_t>(position - 1)];
}
tools::Locality& FirstLocality(Dataset& d) { return d.species[0].localities[0]; }

// One row feeds up to two tests, so the builder and the program are judged on the same overfilled
// dataset. Leaving builderProblems or programMessage empty takes the row out of the matching test.
struct OverLimit {
  const char* name;
  // Runs on a fresh copy of the full dataset and should pass one limit only, since a second
  // problem would break the builder test's exact count.
  std::function<void(Dataset&)> overfill;
  std::vector<std::string> builderProblems;  // how each begins; none where no folder holds it
  Visit visit;                               // where the program reads it
  // Compared with the whole last line of the run after ErrorLine has wrapped it, so spelling and
  // punctuation must match the program's text exactly.
  std::string programMessage;                // empty when no data file can hold it
  // Changes the bytes where the content cannot be encoded as it is.
  std::function<void(DataFiles&)> patch = nullptr;
};

// One ASCII letter adds one character and one byte, so a text at its limit goes just over it: a
// Latin name of 32 becomes 33.
void AddOne(std::string& text) { text += 'z'; }

// Where the size word of article 1's picture k lies in KVELAN.ADT: past its caption block, the
// picture's "Xo", blank, width and height.
std::size_t PictureSizeAt(const DataFiles& f, int k) {
  const std::vector<uint8_t>& adx = f[tools::kAdx];
  // Article 1's entry starts at byte 3 with its title's length byte, and its picture offsets start
  // 56 bytes later, four bytes each: picture 1 at 59, picture 2 at 63. k counts from 1.
  const std::size_t entry = 3, offsetAt = entry + 56 + 4 * static_cast<std::size_t>(k - 1);
  // The offset is stored low byte first. Widening to size_t before the shifts keeps a top byte of
  // 80h or more from overflowing a signed int.
  std::size_t at = adx[offsetAt] | std::size_t{adx[offsetAt + 1]} << 8 |
                   std::size_t{adx[offsetAt + 2]} << 16 | std::size_t{adx[offsetAt + 3]} << 24;
  const std::vector<uint8_t>& adt = f[tools::kAdt];
  // The caption's line count follows two bytes at the start of the block, and the first line's
  // length byte comes right after it.
  const int lines = adt[at + 2];
  at += 3;
  // Each caption line is a length byte and then that many characters, so a line of 24 moves on by
  // 25. Six such lines take 150 bytes, and the fixed nine bytes after them lead to the size word.
  for (int i = 0; i < lines; ++i) at += 1 + std::size_t{adt[at]};
  return at + 2 + 3 + 4;
}
// Files read at start-up need no screen opened. The others open article 1 or species 1's card
// because those are what the cases overfill.
const Visit kStartUp{}, kMap{Opening::MapScreen}, kArticle1{Opening::Article, 1, 1},
    kCard1{Opening::Card, 1, 1};

const std::vector<OverLimit>& Cases() {
  static const std::vector<OverLimit> cases = {
      {"ThirtyOneSpecies",
       [](Dataset& d) {
         d.species.push_back(d.species.back());
         d.species.back().idNum = 31;
         // The dataset already holds all 400 localities, so any copied along with species 30 would
         // pass that limit too and add a second problem.
         d.species.back().localities.clear();
       },
       {"species.csv:32: more than 30 species"},
       kStartUp,
       "Invalid Species Count In File <KVELAN.DTB>"},
      {"FiftyOneSynonyms",
       [](Dataset& d) { d.synonyms.push_back(d.synonyms.back()); },
       {"synonyms.csv:52: more than 50 synonyms"},
       kStartUp,
       "Invalid Synonims Count In File <KVELAN.DTB>"},
      {"LatinName",
       [](Dataset& d) { AddOne(d.species[0].latin); },
       {"species.csv:2: Latin name has 33 characters; at most 32 fit"},
       kStartUp,
       "Invalid Species Latinam Name Size In File <KVELAN.DTB>"},
      {"AuthorName",
       [](Dataset& d) { AddOne(d.species[0].author); },
       {"species.csv:2: author has 26 characters; at most 25 fit"},
       kStartUp,
       "Invalid Species Author Name Size In File <KVELAN.DTB>"},
      {"RussianName",
       [](Dataset& d) { AddOne(d.species[0].russian); },
       {"species.csv:2: Russian name has 33 characters; at most 32 fit"},
       kStartUp,
       "Invalid Species Russian Name Size In File <KVELAN.DTB>"},
      {"Synonym",
       [](Dataset& d) { AddOne(d.synonyms[0].synonym); },
       {"synonyms.csv:2: synonym has 44 characters; at most 43 fit"},
       kStartUp,
       "Invalid Synonim Size In File <KVELAN.DTB>"},
      {"SynonymAuthor",
       [](Dataset& d) { AddOne(d.synonyms[0].author); },
       {"synonyms.csv:2: author has 22 characters; at most 21 fit"},
       kStartUp,
       "Invalid Synonim Author Name Size In File <KVELAN.DTB>"},
      {"FourHundredAndOneLocalities",
       [](Dataset& d) { SpeciesAt(d, 30).localities.push_back(SpeciesAt(d, 8).localities[0]); },
       {"localities.csv:402: more than 400 localities"},
       kMap,
       "Too Many Points In File <KVELAN.PNT>"},
      {"FiftyOneLocalitiesOfOneSpecies",
       [](Dataset& d) {
         // Species 1 gets its 51st locality while species 8 gives one up, so the total stays at
         // 400 and only the limit per species is passed. The copy has to come before the pop.
         SpeciesAt(d, 1).localities.push_back(SpeciesAt(d, 8).localities.back());
         SpeciesAt(d, 8).localities.pop_back();
       },
       {"localities.csv:52: species 1 has more than 50 localities"},
       kCard1,
       "Invalid Point Count In File <KVELAN.PNT>"},
      {"DescriptionLines",
       [](Dataset& d) { d.species[0].description.push_back(d.species[0].description.back()); },
       {"species/1/description.txt:201: more than 200 lines"},
       kCard1,
       "Invalid Description Size In File <KVELAN.DSC>"},
      {"DescriptionLine",
       [](Dataset& d) { AddOne(d.species[0].description[0].text); },
       {"species/1/description.txt:1: line has 55 characters; at most 54 fit"},
       kCard1,
       "Invalid Description Line Length In File <KVELAN.DSC>"},
      {"PlaceLine",
       [](Dataset& d) { AddOne(FirstLocality(d).place[0]); },
       {"localities.csv:2: place1 has 51 characters; at most 50 fit"},
       kMap,
       "Invalid Point Description First Line Size In File <KVELAN.PNT>"},
      {"ThirdPlaceLine",
       [](Dataset& d) { AddOne(FirstLocality(d).place[2]); },
       {"localities.csv:2: place3 has 51 characters; at most 50 fit"},
       kMap,
       "Invalid Point Description Third Line Size In File <KVELAN.PNT>"},
      {"Date",
       [](Dataset& d) { AddOne(FirstLocality(d).date); },
       {"localities.csv:2: date has 21 characters; at most 20 fit"},
       kMap,
       "Invalid Point Date Size In File <KVELAN.PNT>"},
      {"Herbarium",
       [](Dataset& d) { AddOne(FirstLocality(d).herbarium); },
       {"localities.csv:2: herbarium has 11 characters; at most 10 fit"},
       kMap,
       "Invalid Point Herbarium Name Size In File <KVELAN.PNT>"},
      {"Collector",
       [](Dataset& d) { AddOne(FirstLocality(d).collector); },
       {"localities.csv:2: collector has 21 characters; at most 20 fit"},
       kMap,
       "Invalid Point Collector Name Size In File <KVELAN.PNT>"},
      {"SheetNumber",
       [](Dataset& d) { AddOne(FirstLocality(d).number); },
       {"localities.csv:2: number has 11 characters; at most 10 fit"},
       kMap,
       "Invalid Point Number Size In File <KVELAN.PNT>"},
      {"SixArticles",
       [](Dataset& d) { d.articles.push_back(d.articles.back()); },
       {"articles.csv:7: more than 5 articles"},
       kStartUp,
       "Invalid Article Count In <KVELAN.ADX>"},
      {"ArticleTitle",
       [](Dataset& d) { AddOne(d.articles[0].title); },
       {"articles.csv:2: title has 51 characters; at most 50 fit"},
       kStartUp,
       "Invalid Article List In <KVELAN.ADX>",
       // The title's field is 50 characters: by hand, its length byte says 51.
       [](DataFiles& f) { f[tools::kAdx][3] = 51; }},
      {"SevenPictures",
       [](Dataset& d) { d.articles[0].pictures.push_back(d.articles[0].pictures.back()); },
       {"articles/1/picture-7.png: an article has at most 6 pictures",
        "articles/1/picture-7.txt: an article has at most 6 pictures"},
       kStartUp,
       "Invalid Article List In <KVELAN.ADX>"},
      {"ArticleLines",
       [](Dataset& d) { d.articles[0].lines.push_back(d.articles[0].lines.back()); },
       {"articles/1/text.txt:301: more than 300 lines"},
       kArticle1,
       "Invalid Article Size In File <KVELAN.ADT>"},
      {"ArticleLine",
       [](Dataset& d) { AddOne(d.articles[0].lines[0].text); },
       {"articles/1/text.txt:1: line has 55 characters; at most 54 fit"},
       kArticle1,
       "Invalid Article Line Length In File <KVELAN.ADT>"},
      {"CaptionLines",
       [](Dataset& d) {
         auto& caption = d.articles[0].pictures[0].caption;
         // The added line repeats one of legal length, so only the number of lines is wrong.
         caption.push_back(caption.back());
       },
       {"articles/1/picture-1.txt:7: more than 6 caption lines"},
       kArticle1,
       "Invalid Image Description Size In File <KVELAN.ADT>"},
      {"CaptionLine",
       [](Dataset& d) { AddOne(d.articles[0].pictures[0].caption[0]); },
       {"articles/1/picture-1.txt:1: line has 25 characters; at most 24 fit"},
       kArticle1,
       "Invalid Image Description Line Length In File <KVELAN.ADT>"},
      // An article picture packs to far less than its limit; by hand its size says one more.
      {"ArticlePictureSize",
       [](Dataset&) {},
       {},
       kArticle1,
       "Invalid Article Image Buffer Size In File <KVELAN.ADT>",
       [](DataFiles& f) {
         // The place is looked up in the encoded files because it depends on the offset and
         // caption lengths written there.
         const std::size_t at = PictureSizeAt(f, 1);
         // The size is a 16-bit word, low byte first: 1000, or 03E8h, would be stored as E8h, 03h.
         // The picture's data stays as it was, so the size word alone must cause the refusal.
         f[tools::kAdt][at] = static_cast<uint8_t>((limits::kMaxPackedArticlePicture + 1) & 0xFF);
         f[tools::kAdt][at + 1] = static_cast<uint8_t>((limits::kMaxPackedArticlePicture + 1) >> 8);
       }},
      // A species picture of more detail packs to more than its size field holds.
      {"DenserSpeciesPicture",
       [](Dataset& d) {
         // The standard fixes this generator's sequence for a given seed, so every run makes the
         // same noise. Noise over 16 colours leaves the packing few repeats to shorten.
         std::mt19937 random(1);
         for (uint8_t& pixel : d.species[0].picture.pixels)
           pixel = static_cast<uint8_t>(random() % 16);
       },
       {"species/1/picture.png: picture packs to"},
       kStartUp,
       ""},
  };
  return cases;
}

// GoogleTest finds this through the type's namespace and shows the case name in its output instead
// of the struct's raw bytes.
void PrintTo(const OverLimit& c, std::ostream* os) { *os << c.name; }

// Returns copies in table order. The plain function pointer accepts only lambdas that capture
// nothing.
std::vector<OverLimit> CasesWhere(bool (*holds)(const OverLimit&)) {
  std::vector<OverLimit> cases;
  for (const OverLimit& c : Cases())
    if (holds(c)) cases.push_back(c);
  return cases;
}

// Two fixtures over one parameter type let each test be instantiated with its own selection of the
// rows.
class BuilderOverLimit : public ::testing::TestWithParam<OverLimit> {};
class ProgramOverLimit : public ::testing::TestWithParam<OverLimit> {};

TEST_P(BuilderOverLimit, RefusesItWithItsMessage) {
  const OverLimit& c = GetParam();
  // Comes first because the folder and file names below are relative.
  ScratchDirectory dir;
  Dataset d = Limits();
  c.overfill(d);
  std::string error;
  // Writing the folder must succeed even with content over a limit, so that the refusal tested is
  // the builder's own.
  ASSERT_TRUE(tools::WriteLimitSource(d, "source", error)) << error;
  const std::vector<std::string> problems = tools::BuildDataFiles("source", "out");
  // Stops here on a different count, because the loop below indexes both lists together.
  ASSERT_EQ(problems.size(), c.builderProblems.size()) << (problems.empty() ? "" : problems[0]);
  // Only the beginning is compared, so a message may go on with details the table leaves out, such
  // as the size a picture packs to.
  for (std::size_t i = 0; i < problems.size(); ++i)
    EXPECT_EQ(problems[i].substr(0, c.builderProblems[i].size()), c.builderProblems[i]);
  // A refused folder must leave no data file behind.
  EXPECT_FALSE(fs::exists("out/KVELAN.DTB"));
}

TEST_P(ProgramOverLimit, RefusesItWithItsDataFileError) {
  const OverLimit& c = GetParam();
  ScratchDirectory dir;
  Dataset d = Limits();
  c.overfill(d);
  DataFiles files;
  std::vector<std::string> errors;
  // The encoder has to let over-limit content through. errors.front() is evaluated only on
  // failure, so an empty list does no harm on success.
  ASSERT_TRUE(tools::EncodeDataFiles(d, files, errors)) << errors.front();
  // Patching follows encoding, since it changes finished bytes. Most rows have no patch, and
  // calling an empty std::function would throw.
  if (c.patch) c.patch(files);
  for (int f = 0; f < tools::kDataFileCount; ++f)
    ScratchDirectory::Write(tools::kDataFileNames[f], files[f]);
  platform::HeadlessPlatform platform;
  // Input is queued before the run starts. The article count comes from the changed dataset, so it
  // is six in the SixArticles case.
  QueueVisit(platform, c.visit, static_cast<int>(d.articles.size()), ListPositions());
  const Ending ending = RunToEnd(platform, [] { shell::RunKvelan(0); });
  EXPECT_EQ(ending.code, 1);
  EXPECT_EQ(ending.LastLine(), ErrorLine(c.programMessage));
}

// GoogleTest builds test names from this, so each row's name must be unique and hold only letters,
// digits and underscores.
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };
// Some content only a source folder can hold (a picture too detailed to pack), some only data
// files (a packed size no picture of its size reaches).
INSTANTIATE_TEST_SUITE_P(LimitDataset, BuilderOverLimit,
                         ::testing::ValuesIn(CasesWhere([](const OverLimit& c) {
                           // Leaves out ArticlePictureSize, whose dataset is unchanged and would
                           // build without a problem.
                           return !c.builderProblems.empty();
                         })),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(LimitDataset, ProgramOverLimit,
                         ::testing::ValuesIn(CasesWhere([](const OverLimit& c) {
                           // Leaves out DenserSpeciesPicture, which has no encoded form to give
                           // the program.
                           return !c.programMessage.empty();
                         })),
                         kCaseName);

// At the limit itself both accept it: the builder with its warnings of titles wider than their
// buttons, the program on every screen (tests/limit_dataset.sh browses them all).
TEST(LimitDataset, BuilderAcceptsItAndTheProgramReadsEveryBlock) {
  ScratchDirectory dir;
  std::string error;
  ASSERT_TRUE(tools::WriteLimitSource(Limits(), "source", error)) << error;
  std::vector<std::string> warnings;
  // Builds into the current directory, where the program runs below look for their data files.
  // Comparing with an empty list prints any problems on failure.
  EXPECT_EQ(tools::BuildDataFiles("source", ".", warnings), std::vector<std::string>{});
  // Expects one warning for each article title.
  EXPECT_EQ(warnings.size(), static_cast<std::size_t>(limits::kArticles));
  for (const Visit& v : {kStartUp, kMap, kArticle1, kCard1}) {
    // A new platform for each visit keeps one run's queued input and output out of the next.
    platform::HeadlessPlatform platform;
    QueueVisit(platform, v, limits::kArticles, ListPositions());
    EXPECT_EQ(RunToEnd(platform, [] { shell::RunKvelan(0); }).code, 0);
  }
}

}  // namespace
}  // namespace kvelan::testing

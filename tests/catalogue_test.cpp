/*
 * Builds catalogue and article index files byte by byte, reads them back, and checks the resulting
 * tables, the error messages and the species list made from them. FileImage keeps a message beside
 * the bytes of each field, so one image serves both as input and as the table of expected errors.
 * ReadFile and ReadIndex write such bytes to the scratch directory and run the reader to its end,
 * for input that must fail. Tests of good input call the reader directly and then look at the
 * global tables, which the fixture clears first. List tests need the order read, build, then sort,
 * because each step works on what the previous one left.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include "catalogue/article_index.h"
#include "catalogue/species_list.h"
#include "platform/cp866.h"
#include "test_support.h"

namespace kvelan::catalogue {
namespace {

using testing::Ending;
using testing::ErrorLine;
using testing::FileImage;
using testing::RunToEnd;
using testing::ScratchDirectory;

// Expected for a cut in the opening tag as well as in the closing one, so this message alone
// doesn't tell which end of the file was short.
const std::string kIdRead = "Error Reading ID In File <KVELAN.DTB>";
const std::string kSuffix = " In File <KVELAN.DTB>";

// Appends one species record in file order; each text is a size followed by its characters, with a
// separate message for each part. The numbers fixed here are the ones ReadsTablesWithPaddingRules
// expects, such as 300 for the description offset. Callers that pass empty names still get a
// complete record.
void AddSpecies(FileImage& f, uint8_t id, std::string_view russian, std::string_view latin,
                std::string_view author, int32_t points) {
  const std::string e = "Error Reading Species ";
  f.Byte(id, e + "IdNum" + kSuffix)
      .Text(russian, e + "Russian Name Size" + kSuffix, e + "Russian Name" + kSuffix)
      .Text(latin, e + "Latinam Name Size" + kSuffix, e + "Latinam Name" + kSuffix)
      .Text(author, e + "Author Name Size" + kSuffix, e + "Author Name" + kSuffix)
      .Byte(2, e + "Practical Importance" + kSuffix)
      .Byte(7, e + "Security Status" + kSuffix)
      .Offset(100, e + "Icon Offset" + kSuffix)
      .Offset(200, e + "Image Offset" + kSuffix)
      .Offset(300, e + "Description Offset" + kSuffix)
      .Offset(points, e + "Points Offset" + kSuffix);
}

// The species argument is a position in the species table, counted from 1, not an IdNum. The
// species must already be in the image, since the reader rejects a reference of 0 or one past the
// species count.
void AddSynonym(FileImage& f, uint8_t species, std::string_view synonym, std::string_view author) {
  f.Byte(species, "Error Reading Species Reference" + kSuffix)
      .Text(synonym, "Error Reading Synonim Size" + kSuffix, "Error Reading Synonim" + kSuffix)
      .Text(author, "Error Reading Synonim Author Name Size" + kSuffix,
            "Error Reading Synonim Author Name" + kSuffix);
}

// One species and one synonym that belongs to the given species position.
std::vector<uint8_t> SynonymOf(uint8_t species) {
  // The only valid reference here is 1, so 0 and 2 test both sides of the range. Messages are left
  // empty because callers use just the bytes and never ask for MessageAt.
  FileImage f;
  f.Tag("Gk", "").Word(1, "");
  AddSpecies(f, 1, "Квелан"_cp, "Kvelania", "", -255);
  f.Byte(1, "");
  AddSynonym(f, species, "Kvelania minor", "");
  f.Tag("Xo", "");
  return f.Bytes();
}

// Two species and two synonyms; the second species' Latin name fills its 32 characters.
FileImage SmallCatalogue() {
  // The IdNums 7 and 9 differ from the positions 1 and 2, so a reference mistaken for an IdNum
  // would show. The first synonym has exactly 43 characters, the longest allowed, and belongs to
  // the second species, so file order and species order differ too.
  FileImage f;
  f.Tag("Gk", kIdRead).Word(2, "Error Reading Species Count");
  AddSpecies(f, 7, "Квелан луговой"_cp, "Kvelania pratensis", "Zoryan.", -255);
  AddSpecies(f, 9, "Ларимовия"_cp, "Larimovia abcdefghijklmnopqrstuv", "", 400);
  f.Byte(2, "Error Reading Synonims Count");
  AddSynonym(f, 2, "Kvelania longissima subsp. borealis var. xy", "Velm.");
  AddSynonym(f, 1, "Kvelania pratensis", "");
  f.Tag("Xo", kIdRead);
  return f;
}

Ending ReadFile(const std::vector<uint8_t>& bytes) {
  ScratchDirectory::Write("KVELAN.DTB", bytes);
  return RunToEnd([] { ReadCatalogue(); });
}

class CatalogueTest : public ::testing::Test {
 protected:
  // The tables are globals and outlive a test, so without this one test could see the species of
  // another.
  void SetUp() override { ClearCatalogue(); }
  ScratchDirectory dir_;
};

TEST_F(CatalogueTest, ReadsTablesWithPaddingRules) {
  ScratchDirectory::Write("KVELAN.DTB", SmallCatalogue().Bytes());
  ReadCatalogue();
  ASSERT_EQ(SpeciesCount, 2);
  ASSERT_EQ(SynonymCount, 2);
  EXPECT_EQ(Species(1).idNum, 7);
  // The Latin name has 18 characters and gets 14 blanks to reach 32. Synonyms are padded to 43
  // instead, as the second one shows below.
  EXPECT_EQ(Species(1).latinName.View(), "Kvelania pratensis              ");
  EXPECT_EQ(Species(2).latinName.View(), "Larimovia abcdefghijklmnopqrstuv");
  EXPECT_EQ(Utf8FromCp866(RussianNameOf(2).View()), "Ларимовия                       ");
  EXPECT_EQ(Species(1).authorName.View(), "Zoryan.");  // authors stay unpadded
  EXPECT_EQ(Species(2).authorName.length, 0);
  EXPECT_EQ(Species(1).practicalImportance, 2);
  EXPECT_EQ(Species(1).securityStatus, 7);
  EXPECT_EQ(Species(1).descriptionOffset, 300);
  EXPECT_EQ(Species(1).pointsOffset, kNoPoints);
  EXPECT_EQ(Synonym(1).synonym.View().size(), 43u);
  EXPECT_EQ(Synonym(2).synonym.View(), "Kvelania pratensis                         ");
  EXPECT_EQ(Synonym(1).speciesReference, 2);
}

// A file cut at any byte ends with the message of the field the cut falls in.
TEST_F(CatalogueTest, TruncationAtEveryByteNamesTheField) {
  const FileImage image = SmallCatalogue();
  const std::vector<uint8_t> bytes = image.Bytes();
  // The cut is also the index of the first missing byte, and MessageAt gives the message of the
  // field that byte belongs to. Cuts 0 and 1 both break the opening tag and so expect kIdRead. The
  // full length is left out because that file reads without error.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const Ending ending = ReadFile({bytes.begin(), bytes.begin() + static_cast<long>(cut)});
    ASSERT_EQ(ending.code, 1) << "cut at " << cut;
    ASSERT_EQ(ending.LastLine(), ErrorLine(image.MessageAt(cut))) << "cut at " << cut;
  }
}

TEST_F(CatalogueTest, FailuresEndWithThreeLines) {
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>()> bytes;
    std::string message;
  };
  const auto base = SmallCatalogue().Bytes();
  const std::vector<Case> cases = {
      {"tags swapped",
       [&] {
         // Both tags stay valid in themselves but change places, so a reader that accepts either
         // tag at either end would fail this case.
         auto b = base;
         b[0] = 'X';
         b[1] = 'o';
         b[b.size() - 2] = 'G';
         b[b.size() - 1] = 'k';
         return b;
       },
       "Invalid ID In File <KVELAN.DTB>"},
      {"wrong close tag",
       [&] {
         auto b = base;
         b.back() = 'x';
         return b;
       },
       "Invalid ID In File <KVELAN.DTB>"},
      {"close tag missing", [&] { return std::vector<uint8_t>(base.begin(), base.end() - 2); },
       "Error Reading ID In File <KVELAN.DTB>"},
      {"species count above 30",
       [] {
         // The image stops right after the count. A reader that went on to the records before
         // checking the count would report a read error instead of the invalid count.
         FileImage f;
         f.Tag("Gk", "").Word(31, "");
         return f.Bytes();
       },
       "Invalid Species Count In File <KVELAN.DTB>"},
      {"synonym count above 50",
       [] {
         FileImage f;
         f.Tag("Gk", "").Word(0, "").Byte(51, "");
         return f.Bytes();
       },
       "Invalid Synonims Count In File <KVELAN.DTB>"},
      {"Latin name length above 32",
       [] {
         FileImage f;
         // The empty Russian name brings the reader to the Latin size. No characters follow the
         // 33, so the size has to be rejected before the text is read.
         f.Tag("Gk", "").Word(1, "").Byte(1, "").Text("", "", "").Byte(33, "");
         return f.Bytes();
       },
       "Invalid Species Latinam Name Size In File <KVELAN.DTB>"},
      {"synonym length above 43",
       [] {
         FileImage f;
         f.Tag("Gk", "").Word(1, "");
         AddSpecies(f, 1, "", "", "", -255);
         // These bytes are one synonym, a valid reference to species 1, and a size of 44, one more
         // than the table holds.
         f.Byte(1, "").Byte(1, "").Byte(44, "");
         return f.Bytes();
       },
       "Invalid Synonim Size In File <KVELAN.DTB>"},
      {"synonym of species 0", [] { return SynonymOf(0); },
       "Invalid Synonym Reference In File <KVELAN.DTB>"},
      {"synonym of a species past the count", [] { return SynonymOf(2); },
       "Invalid Synonym Reference In File <KVELAN.DTB>"},
  };
  for (const Case& c : cases) {
    const Ending ending = ReadFile(c.bytes());
    EXPECT_EQ(ending.code, 1) << c.what;
    // Must stop the test on a mismatch, because the next lines index the console output by
    // position.
    ASSERT_EQ(ending.console.size(), 3u) << c.what;
    EXPECT_EQ(ending.console[0], "Квеланы Ларимовецкой Области:");
    EXPECT_EQ(ending.console[1], "       Ненормальное Завершение....");
    EXPECT_EQ(ending.console[2], ErrorLine(c.message)) << c.what;
  }
}

TEST_F(CatalogueTest, MissingFileIsAccessDenied) {
  const Ending ending = RunToEnd([] { ReadCatalogue(); });
  EXPECT_EQ(ending.LastLine(), ErrorLine("Acces Denied To File <KVELAN.DTB>"));
}

TEST_F(CatalogueTest, EmptyCatalogueStillReadsSynonymPart) {
  FileImage f;
  // Even with no species the synonym count and the closing tag must be present, so zero species
  // doesn't end the reading early.
  f.Tag("Gk", "").Word(0, "").Byte(0, "").Tag("Xo", "");
  ScratchDirectory::Write("KVELAN.DTB", f.Bytes());
  ReadCatalogue();
  EXPECT_EQ(SpeciesCount, 0);
  EXPECT_EQ(SynonymCount, 0);
}

// --- Article index -----------------------------------------------------------------------------

std::vector<uint8_t> ArticleIndex(int count, uint8_t titleLength = 5, uint8_t pictures = 2) {
  // Each entry takes 80 bytes: the title length at 0, up to 50 title characters from 1, the
  // picture count at 51, a four-byte text offset at 52 and six four-byte picture offsets from 56.
  // The defaults give a valid entry; tests pass other values to break one rule at a time.
  std::vector<uint8_t> b = {'G', 'k', static_cast<uint8_t>(count)};
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> entry(80, ' ');
    entry[0] = titleLength;
    entry[1] = static_cast<uint8_t>('A' + i);
    entry[51] = pictures;
    // The entry starts out filled with blanks. Left in the offsets, they would turn a text offset
    // of 30 into 0x2020201E.
    for (int k = 52; k < 80; ++k) entry[k] = 0;
    entry[52] = static_cast<uint8_t>(10 * (i + 1));
    // The second picture's offset, low byte first, giving 0x1234. Pictures are counted from 1, so
    // the second one starts four bytes after 56.
    entry[56 + 4] = 0x34;
    entry[56 + 5] = 0x12;
    b.insert(b.end(), entry.begin(), entry.end());
  }
  b.push_back('X');
  b.push_back('o');
  return b;
}

Ending ReadIndex(const std::vector<uint8_t>& bytes) {
  ScratchDirectory::Write("KVELAN.ADX", bytes);
  return RunToEnd([] { ReadArticleIndex(); });
}

TEST_F(CatalogueTest, ArticleIndexEntriesAsStored) {
  ScratchDirectory::Write("KVELAN.ADX", ArticleIndex(3));
  ReadArticleIndex();
  ASSERT_EQ(ArticleCount, 3);
  // The stored length of 5 decides the title, so the blanks after the letter belong to it and
  // aren't trimmed.
  EXPECT_EQ(Article(2).Title(), "B    ");
  EXPECT_EQ(Article(2).PictureCount(), 2);
  EXPECT_EQ(Article(3).TextOffset(), 30);
  EXPECT_EQ(Article(1).PictureOffset(2), 0x1234);
}

TEST_F(CatalogueTest, ArticleIndexMessages) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  // Taking 3 bytes off the end removes the closing tag and the last byte of the second entry,
  // which makes it a list error. Taking off 1 leaves the X of the tag, which makes it a tag error.
  const auto good = ArticleIndex(2);
  const std::vector<Case> cases = {
      {"opening tag cut", {'G'}, "Error Reading ID In <KVELAN.ADX>"},
      {"opening tag Gx", {'G', 'x', 0}, "Invalid ID In <KVELAN.ADX>"},
      {"no count", {'G', 'k'}, "Error Reading Article Count"},
      {"last entry cut", {good.begin(), good.end() - 3}, "Error Reading Article List"},
      {"closing tag cut", {good.begin(), good.end() - 1}, "Error Reading ID In <KVELAN.ADX>"},
      {"6 articles", ArticleIndex(6), "Invalid Article Count In <KVELAN.ADX>"},
      {"a title of 51", ArticleIndex(1, 51), "Invalid Article List In <KVELAN.ADX>"},
      {"no pictures", ArticleIndex(1, 5, 0), "Invalid Article List In <KVELAN.ADX>"},
      {"7 pictures", ArticleIndex(1, 5, 7), "Invalid Article List In <KVELAN.ADX>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadIndex(c.bytes).LastLine(), ErrorLine(c.message)) << c.what;
}

// --- Species list ------------------------------------------------------------------------------

class SpeciesListTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    FileImage f;
    f.Tag("Gk", "").Word(3, "");
    AddSpecies(f, 1, "Ясколка"_cp, "Kvelania pratensis", "", -255);
    AddSpecies(f, 2, "Ёжик"_cp, "Abrus minor", "", -255);
    AddSpecies(f, 3, "яблонька"_cp, "kvelania", "", -255);
    f.Byte(3, "");
    // All three synonyms serve the later tests: the first ties with a Latin name in sorting, the
    // other two share 31 characters and differ in the 32nd, where the cut mark is decided.
    AddSynonym(f, 1, "Kvelania pratensis", "");                   // equals an accepted name
    AddSynonym(f, 2, "Abrus minor subspecies longissimusX", "");  // 32nd character not blank
    AddSynonym(f, 3, "Abrus minor subspecies longissi xyz", "");  // 32nd character blank
    f.Tag("Xo", "");
    ScratchDirectory::Write("KVELAN.DTB", f.Bytes());
    ReadCatalogue();
  }

  std::vector<uint16_t> Codes() const {
    // The array can hold more than the current list, so only the first SpeciesListCount codes are
    // compared.
    return {SpeciesList.begin(), SpeciesList.begin() + SpeciesListCount};
  }
};

TEST_F(SpeciesListTest, BuildOrderAndSelections) {
  BuildSpeciesList({true, true, true});
  // A code is the position in its table plus a base: none for Latin names, 1000 for synonyms, 2000
  // for Russian names. Code 1002 is thus the second synonym. Before sorting, the groups follow
  // each other in that order, each in file order.
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{1, 2, 3, 1001, 1002, 1003, 2001, 2002, 2003}));
  BuildSpeciesList({false, true, false});
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{1001, 1002, 1003}));
  BuildSpeciesList({false, false, false});
  EXPECT_EQ(SpeciesListCount, 0);
}

TEST_F(SpeciesListTest, EntryTextColourAndSpecies) {
  BuildSpeciesList({true, true, true});
  // Entry 5 is code 1002, whose 32nd character is an m and becomes the mark. Entry 6 has a blank
  // there and is cut without one.
  EXPECT_EQ(EntryText(5), "Abrus minor subspecies longissi~");
  EXPECT_EQ(EntryText(6), "Abrus minor subspecies longissi ");
  EXPECT_EQ(EntryText(2), "Abrus minor                     ");
  for (int p = 1; p <= SpeciesListCount; ++p) EXPECT_EQ(EntryText(p).size(), 32u);
  EXPECT_EQ(EntryColour(1), 0);
  EXPECT_EQ(EntryColour(4), 7);
  EXPECT_EQ(EntryColour(7), 9);
  EXPECT_EQ(EntrySpecies(5), 2);  // a synonym gives the species it belongs to
  EXPECT_EQ(EntrySpecies(8), 2);
  EXPECT_EQ(SynonymCountOf(2), 1);
  EXPECT_EQ(SynonymCountOf(3), 1);
}

// The "~" says that a synonym was cut: only a text longer than 32 characters whose 32nd
// character is not a blank gets it.
TEST_F(SpeciesListTest, SynonymEntriesMarkOnlyCutTexts) {
  struct Case {
    std::string synonym, entry;
  };
  const std::vector<Case> cases = {
      {"Abrus minor", "Abrus minor                     "},
      {"Abrus minor subspecies longissim", "Abrus minor subspecies longissim"},  // exactly 32
      {"Abrus minor subspecies longissimu", "Abrus minor subspecies longissi~"},
      {"Abrus minor subspecies longissimusX", "Abrus minor subspecies longissi~"},
      {"Abrus minor subspecies longissi xyz", "Abrus minor subspecies longissi "},
      {"Abrus minor subspecies longissi ", "Abrus minor subspecies longissi "},
  };
  FileImage f;
  f.Tag("Gk", "").Word(1, "");
  AddSpecies(f, 1, "Ясколка"_cp, "Kvelania pratensis", "", -255);
  f.Byte(static_cast<uint8_t>(cases.size()), "");
  for (const Case& c : cases) AddSynonym(f, 1, c.synonym, "");
  f.Tag("Xo", "");
  ScratchDirectory::Write("KVELAN.DTB", f.Bytes());
  ReadCatalogue();
  // With synonyms alone selected and no sort, entry i + 1 is the synonym of case i, which the loop
  // below relies on.
  BuildSpeciesList({false, true, false});
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(EntryText(static_cast<int>(i) + 1), cases[i].entry) << "'" << cases[i].synonym << "'";
}

TEST_F(SpeciesListTest, SortByCodePageBytes) {
  BuildSpeciesList({true, true, true});
  // In code page 866 Я is 0x9F, я is 0xEF and Ё is 0xF0, which gives 2001, 2003, 2002. A blank is
  // below the tilde, so 1003 comes before 1002.
  SortSpeciesList();
  // Latin capitals, then small Latin, then Cyrillic with Ё after я; the synonym equal to an
  // accepted name stays next to it, after it as the exchange sort leaves them.
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{2, 1003, 1002, 1, 1001, 3, 2001, 2003, 2002}));
}

}  // namespace
}  // namespace kvelan::catalogue

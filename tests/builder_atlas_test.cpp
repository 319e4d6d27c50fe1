// kvelan-build --atlas: every page made, every link resolving, every picture the program's pixels,
// every dataset text escaped where it goes, and a failed atlas leaving the earlier one as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/cp866.h"
#include "tests/builder_fixture.h"
#include "toolkit/atlas/atlas.h"
#include "toolkit/atlas/text.h"
#include "toolkit/commands/build.h"
#include "toolkit/datafiles/datafiles.h"
#include "toolkit/datafiles/files.h"
#include "tools/limit-dataset/limit_dataset.h"

namespace kvelan::tools::atlas {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

// The values of every attribute of that name.
std::vector<std::string> Values(const std::string& page, const std::string& attribute) {
  std::vector<std::string> values;
  // The leading space keeps a search for src from matching inside a longer name such as data-src.
  // Values come back as written, entities still encoded.
  const std::string opening = " " + attribute + "=\"";
  for (std::size_t at = page.find(opening); at != std::string::npos;
       at = page.find(opening, at + 1)) {
    // Without a closing quote find gives npos, and the length is still more than the page holds,
    // so substr takes the rest of the page.
    const std::size_t start = at + opening.size();
    values.push_back(page.substr(start, page.find('"', start) - start));
  }
  return values;
}

std::vector<std::string> Links(const std::string& page) {
  std::vector<std::string> links = Values(page, "href");
  for (std::string& src : Values(page, "src")) links.push_back(src);
  return links;
}

// Every <script ...> tag as it stands.
std::vector<std::string> ScriptTags(const std::string& page) {
  std::vector<std::string> tags;
  for (std::size_t at = page.find("<script"); at != std::string::npos;
       at = page.find("<script", at + 1))
    tags.push_back(page.substr(at, page.find('>', at) + 1 - at));
  return tags;
}

// EXPECT is used because the fatal ASSERT needs a function returning void; after a failed read the
// test goes on with the picture as ReadPng left it.
platform::IndexedPicture ReadPicture(const fs::path& path) {
  platform::IndexedPicture picture;
  std::string error;
  EXPECT_TRUE(platform::ReadPng(path.string(), picture, error)) << path << ": " << error;
  return picture;
}

void ExpectSamePixels(const fs::path& written, const platform::IndexedPicture& shown) {
  const platform::IndexedPicture picture = ReadPicture(written);
  // Width and height are compared on their own because pixels is one flat sequence: 2 x 8 and 4 x
  // 4 both hold 16.
  EXPECT_EQ(picture.width, shown.width) << written;
  EXPECT_EQ(picture.height, shown.height) << written;
  EXPECT_TRUE(picture.pixels == shown.pixels) << written << " differs from what the program shows";
}

// The pictures a dataset's atlas must hold, by file, with the pixels the program shows.
std::map<std::string, platform::IndexedPicture> ExpectedPictures(const Dataset& d) {
  std::map<std::string, platform::IndexedPicture> pictures = {{"img/map.png", d.resources.map},
                                                              {"img/logo.png", d.resources.logo}};
  // File names count from 1 by the place in the dataset, not by idNum: the first species has
  // icon-1.png even if its number is 7.
  for (std::size_t i = 0; i < d.species.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    pictures["img/icon-" + n + ".png"] = d.species[i].icon;
    pictures["img/picture-" + n + ".png"] = d.species[i].picture;
  }
  for (std::size_t a = 0; a < d.articles.size(); ++a)
    for (std::size_t k = 0; k < d.articles[a].pictures.size(); ++k)
      pictures["img/article-" + std::to_string(a + 1) + "-" + std::to_string(k + 1) + ".png"] =
          d.articles[a].pictures[k].picture;
  return pictures;
}

// Pages of every species and article, links that all lead to a file of the atlas, and every
// picture there with the program's pixels.
void ExpectWholeAtlas(const fs::path& atlas, const Dataset& shown) {
  std::set<std::string> pages = {"index.html", "map.html"};
  for (std::size_t i = 1; i <= shown.species.size(); ++i)
    pages.insert("species-" + std::to_string(i) + ".html");
  for (std::size_t a = 1; a <= shown.articles.size(); ++a)
    pages.insert("article-" + std::to_string(a) + ".html");
  // Both sides are sets of names, so one comparison catches a missing page and an extra one alike.
  std::set<std::string> made;
  for (const auto& entry : fs::directory_iterator(atlas))
    if (entry.path().extension() == ".html") made.insert(entry.path().filename().string());
  EXPECT_EQ(made, pages);
  for (const std::string& page : made) {
    for (const std::string& link : Links(ReadText(atlas / page))) {
      if (link.starts_with("data:")) continue;
      // The whole link is taken as a file name in the atlas folder, so an empty link or one with a
      // fragment, such as map.html#top, would fail.
      EXPECT_TRUE(fs::is_regular_file(atlas / link)) << page << " links to " << link;
      EXPECT_EQ(link.find(':'), std::string::npos) << page << " reaches out to " << link;
    }
  }
  const auto pictures = ExpectedPictures(shown);
  // Looking each file up among the expected names shows that none is extra; names in a folder are
  // unique, so an equal count at the end shows that none is missing.
  std::size_t written = 0;
  for (const auto& entry : fs::directory_iterator(atlas / "img")) {
    ++written;
    const std::string name = "img/" + entry.path().filename().string();
    // Must be fatal: at() below throws for a name that the map does not hold.
    ASSERT_TRUE(pictures.contains(name)) << name << " is not one of the dataset's pictures";
    ExpectSamePixels(entry.path(), pictures.at(name));
  }
  EXPECT_EQ(written, pictures.size());
}

// Works on the folders of SourceFolder: Build turns source into data files in out, MakeAtlas
// writes root/atlas from a data folder, and Decoded reads out back. A test of the fixture's own
// data has to call Build before MakeAtlas.
class AtlasFolder : public testing::SourceFolder {
 protected:
  fs::path Atlas() const { return root / "atlas"; }
  std::vector<std::string> MakeAtlas(const fs::path& data) {
    std::string report;
    return WriteAtlas(data, Atlas(), report);
  }
  void Build() {
    // A failure here returns from Build alone, and the calling test runs on.
    const auto errors = BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  Dataset Decoded() const {
    DataFiles files;
    EXPECT_TRUE(ReadDataFiles(out, files).empty());
    Dataset dataset;
    FieldMap fields;
    std::string error;
    EXPECT_TRUE(DecodeDataFiles(files, dataset, fields, error)) << error;
    return dataset;
  }
};

// The sample's pictures are compared with the very PNGs of its source folder.
TEST_F(AtlasFolder, OfTheSampleHasEveryPageLinkAndPicture) {
  const fs::path data = fs::path(KVELAN_BINARY_DIR) / "data";
  const fs::path sampleSource = fs::path(KVELAN_BINARY_DIR) / "sample-source";
  ASSERT_TRUE(MakeAtlas(data).empty());
  Dataset fromSource;
  // Decoded reads from out, so the member is pointed at the sample's data first.
  out = data;
  const Dataset decoded = Decoded();
  fromSource.resources.map = ReadPicture(sampleSource / "resources/map.png");
  fromSource.resources.logo = ReadPicture(sampleSource / "resources/logo.png");
  // The decoded data give the order and the counts, the source's PNGs the pixels. Source folders
  // are named by idNum but atlas files by position, so the species are added in decoded order to
  // keep the two in step.
  for (const Species& s : decoded.species) {
    const fs::path folder = sampleSource / "species" / std::to_string(s.idNum);
    Species& shown = fromSource.species.emplace_back();
    shown.icon = ReadPicture(folder / "icon.png");
    shown.picture = ReadPicture(folder / "picture.png");
  }
  for (std::size_t a = 0; a < decoded.articles.size(); ++a) {
    Article& article = fromSource.articles.emplace_back();
    for (std::size_t k = 1; k <= decoded.articles[a].pictures.size(); ++k)
      article.pictures.emplace_back().picture =
          ReadPicture(sampleSource / "articles" / std::to_string(a + 1) /
                      ("picture-" + std::to_string(k) + ".png"));
  }
  ExpectWholeAtlas(Atlas(), fromSource);
}

TEST_F(AtlasFolder, OfTheLimitDatasetHasEveryPageLinkAndPicture) {
  // This dataset exists in memory alone, so it is encoded straight into data files without Build,
  // and its own pictures serve as the expected ones.
  const Dataset limit = LimitDataset();
  DataFiles files;
  std::vector<std::string> errors;
  ASSERT_TRUE(EncodeDataFiles(limit, files, errors));
  fs::create_directories(out);
  // Each stream is a temporary closed at the end of its statement, so the bytes are written out
  // before MakeAtlas reads them.
  for (int f = 0; f < kDataFileCount; ++f)
    std::ofstream(out / kDataFileNames[f], std::ios::binary)
        .write(reinterpret_cast<const char*>(files[f].data()),
               static_cast<std::streamsize>(files[f].size()));
  ASSERT_TRUE(MakeAtlas(out).empty());
  ExpectWholeAtlas(Atlas(), limit);
}

// Names and labels made to break out of their places in a page.
constexpr char kScriptName[] = "<script>alert(1)</script>";
constexpr char kAttributeBreak[] = "\"><img src=x onerror=alert(1)>";

TEST_F(AtlasFolder, EscapesEveryDatasetTextWhereItGoes) {
  // A doubled quote inside a quoted CSV field stands for one, so the Russian name begins with a
  // quote and a bracket, which would close an attribute and its tag.
  Write("species.csv", std::string("id,latin,author,russian,importance,category\n") + "7," +
                           kScriptName + ",L.,\"\"\"><img src=x onerror=alert(1)>\",1,4\n" +
                           "3,Beta major,Fisch.,Бета & </script>,0,0\n");
  Write("synonyms.csv", "species,synonym,author\n3,'><b>x</b>,Mill.\n");
  // The first place would end a script block and open another, which matters for the map's data;
  // the collector is a double quote followed by a single one.
  Write("localities.csv",
        "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
        "7,10,20,</script><script>alert(2)</script>,a&b,,12.05.1985,<LE>,\"\"\"'\",15\n");
  Build();
  ASSERT_TRUE(MakeAtlas(out).empty());
  // Every page is searched, whether or not it shows the field in question, so a name printed raw
  // in an unexpected place is caught too.
  for (const auto& entry : fs::directory_iterator(Atlas())) {
    if (entry.path().extension() != ".html") continue;
    const std::string page = ReadText(entry.path());
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(page.find("alert(1)</script>"), std::string::npos) << name;
    EXPECT_EQ(page.find("<script>alert"), std::string::npos) << name;
    EXPECT_EQ(page.find("<img src=x"), std::string::npos) << name;
    EXPECT_EQ(page.find("<b>x"), std::string::npos) << name;
    EXPECT_EQ(page.find("<LE>"), std::string::npos) << name;
    // The page's own scripts only: the atlas's file and its data blocks.
    for (const std::string& tag : ScriptTags(page))
      EXPECT_TRUE(tag == "<script src=\"atlas.js\" defer>" ||
                  tag.starts_with("<script type=\"application/json\""))
          << name << ": " << tag;
    EXPECT_EQ(page.find(" style="), std::string::npos) << name << " styles inline";
  }
  // A page that dropped the texts would pass the searches above, so their escaped forms must be
  // present as well.
  const std::string index = ReadText(Atlas() / "index.html");
  EXPECT_NE(index.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(index.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(index.find("&#39;&gt;&lt;b&gt;x&lt;/b&gt;"), std::string::npos);
  const std::string map = ReadText(Atlas() / "map.html");
  EXPECT_NE(map.find(R"("\u003c/script\u003e\u003cscript\u003ealert(2)\u003c/script\u003e")"),
            std::string::npos);
  EXPECT_NE(map.find(R"("herbarium":"\u003cLE\u003e","collector":"\"'")"), std::string::npos);
  const std::string card = ReadText(Atlas() / "species-1.html");
  EXPECT_NE(card.find("<p class=\"place c0\">a&amp;b</p>"), std::string::npos);
}

TEST(AtlasText, EscapesForHtmlAndForScriptData) {
  const struct {
    std::string utf8, html, json;
  } cases[] = {
      {"a<b>&c", "a&lt;b&gt;&amp;c", R"("a\u003cb\u003e\u0026c")"},
      {"\"'", "&quot;&#39;", R"("\"'")"},
      {"back\\slash", "back\\slash", R"("back\\slash")"},
      {"</script>", "&lt;/script&gt;", R"("\u003c/script\u003e")"},
      {"\u2028\u2029\x01", "\u2028\u2029\x01", R"("\u2028\u2029\u0001")"},
      {"Квелания", "Квелания", "\"Квелания\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlUtf8(c.utf8), c.html) << c.utf8;
    EXPECT_EQ(JsonUtf8(c.utf8), c.json) << c.utf8;
  }
  // Html takes bytes of code page 866, where 0x8A is К, and both converts and escapes them;
  // HtmlUtf8 takes UTF-8.
  EXPECT_EQ(Html("\x8A\xA2\xA5\xAB\xA0\xAD\xA8\xEF <"), "Квелания &lt;") << "from code page 866";
  EXPECT_EQ(JsonUtf8("\xFF"), R"("\ufffd")") << "a broken sequence is never passed on";
}

// Without a dated find the map draws no mark, its sliders do not move and no period is written,
// and every page is still valid HTML.
TEST_F(AtlasFolder, WithoutDatedFindsTheMapHasNoPeriodAndThePagesStayValid) {
  // Both finds lie on the map of 416 x 310 pixels, at opposite corners, so it is the date that
  // keeps them off it: the first has words that give no year, the second is empty.
  Write("localities.csv",
        "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
        "7,0,0,Лес,,,весна 85 г.,LE,,\n7,415,309,Луг,,,,,,\n");
  Build();
  ASSERT_TRUE(MakeAtlas(out).empty());
  const std::string map = ReadText(Atlas() / "map.html");
  EXPECT_EQ(map.find("class=\"find\""), std::string::npos);
  EXPECT_NE(map.find("<span id=\"find-count\">0</span>"), std::string::npos);
  EXPECT_EQ(map.find("id=\"period\""), std::string::npos);
  // With no year to narrow them the bounds stand at 3000 and 0, minimum above maximum, and the
  // slider is expected to be disabled.
  EXPECT_NE(
      map.find("id=\"period-start\" min=\"3000\" max=\"0\" step=\"1\" value=\"3000\" disabled"),
      std::string::npos);
  EXPECT_NE(map.find("\"finds\":[]"), std::string::npos);
  // Undated finds still stand on the card of species 7, with year 0. The second species has no
  // finds, and its card must say so.
  const std::string card = ReadText(Atlas() / "species-1.html");
  EXPECT_NE(card.find("data-year=\"0\""), std::string::npos) << "the card shows undated finds";
  EXPECT_NE(ReadText(Atlas() / "species-2.html").find("Нет информации о находках"),
            std::string::npos);
  for (const auto& entry : fs::directory_iterator(Atlas())) {
    if (entry.path().extension() != ".html") continue;
    // tidy exits with 0 when it has neither errors nor warnings, so a warning fails the test too.
    // It must be on the path, and its messages go to a file outside the folder being listed.
    const std::string command =
        "tidy -q -e " + entry.path().string() + " >" + (root / "tidy").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << entry.path() << ": " << ReadText(root / "tidy");
  }
}

TEST_F(AtlasFolder, FailingLeavesTheEarlierAtlasAsItWas) {
  Build();
  ASSERT_TRUE(MakeAtlas(out).empty());
  // Maps each file's path to its contents, subfolders included, so that comparing before and after
  // shows a changed, added or removed file.
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::recursive_directory_iterator(Atlas()))
    if (entry.is_regular_file()) before[entry.path().string()] = ReadText(entry.path());
  fs::create_directories(root / "out-good");
  fs::copy_file(out / "KVELAN.PNT", root / "out-good" / "KVELAN.PNT");
  // trunc cuts the file to these two bytes; the good copy set aside above makes the data readable
  // again for the second half.
  std::ofstream(out / "KVELAN.PNT", std::ios::binary | std::ios::trunc) << "Gk";
  const auto errors = MakeAtlas(out);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("KVELAN.PNT: ")) << errors[0];
  std::map<std::string, std::string> after;
  for (const auto& entry : fs::recursive_directory_iterator(Atlas()))
    if (entry.is_regular_file()) after[entry.path().string()] = ReadText(entry.path());
  EXPECT_TRUE(before == after);

  // Given as "atlas/", the folder is still replaced from beside it.
  fs::copy_file(root / "out-good" / "KVELAN.PNT", out / "KVELAN.PNT",
                fs::copy_options::overwrite_existing);
  std::string report;
  // Joining an empty path adds a trailing slash, and the parent_path of atlas/ is atlas itself: a
  // temporary folder placed by that parent would land inside the folder being replaced.
  EXPECT_TRUE(WriteAtlas(out, Atlas() / "", report).empty());
  std::set<std::string> inside;
  for (const auto& entry : fs::directory_iterator(Atlas()))
    if (entry.path().filename().string().starts_with(".")) inside.insert(entry.path().filename());
  EXPECT_TRUE(inside.empty()) << "a temporary folder was made inside the atlas";
  // The test's own folder has to go first, or the exact list below would not match.
  fs::remove_all(root / "out-good");
  std::set<std::string> beside;
  for (const auto& entry : fs::directory_iterator(root)) beside.insert(entry.path().filename());
  EXPECT_EQ(beside, (std::set<std::string>{"atlas", "out", "source"})) << "nothing left behind";
}

TEST_F(AtlasFolder, NeverReplacesAFolderOfOtherFiles) {
  Build();
  fs::create_directories(Atlas());
  std::ofstream(Atlas() / "notes.txt") << "mine";
  const auto errors = MakeAtlas(out);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("holds other files than an atlas"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadText(Atlas() / "notes.txt"), "mine");
  // The atlas folder still holds notes.txt, yet the unreadable data must come first among the
  // errors.
  const auto missing = MakeAtlas(root / "nowhere");
  ASSERT_FALSE(missing.empty());
  EXPECT_NE(missing[0].find(": the file cannot be read"), std::string::npos) << missing[0];
}

}  // namespace
}  // namespace kvelan::tools::atlas

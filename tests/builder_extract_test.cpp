// Extracting the data files gives a source folder that builds into the very same bytes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/builder_fixture.h"
#include "tools/build/builder.h"
#include "tools/build/datafiles.h"

namespace kvelan::tools {
namespace {

using testing::ReadBytes;
using testing::ReadText;
using testing::SourceFolder;
namespace fs = std::filesystem;

class ExtractTest : public SourceFolder {
 protected:
  void SetUp() override {
    SourceFolder::SetUp();
    extracted = root / "extracted";
    rebuilt = root / "rebuilt";
  }
  void Build() {
    const auto errors = BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  fs::path extracted, rebuilt;
};

platform::IndexedPicture Pattern(int width, int height) {
  platform::IndexedPicture p = testing::SolidPicture(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.pixels[y * width + x] = static_cast<uint8_t>((x / 3 + y / 5 * 7) % 16);
  return p;
}

TEST_F(ExtractTest, ExtractedFolderBuildsIntoIdenticalFiles) {
  WritePicture("species/7/picture.png", Pattern(320, 400));
  WritePicture("species/3/icon.png", Pattern(140, 175));
  WritePicture("resources/map.png", Pattern(416, 310));
  WritePicture("resources/pictogram-2.png", Pattern(32, 32));
  Write("synonyms.csv",
        "species,synonym,author\n3,Beta vulgaris,Mill.\n7,\"Alba \"\"nana\"\"\",auct.\n3,B. "
        "minor,L.\n");
  Write("localities.csv",
        "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
        "3,415,309,\"Луг, у дороги\",,,VI.1985 г.,MW,Петров,1\n"
        "7,0,0,Лес,,,,,,\n3,1,2,a,b,c,1985-1986,LE,Сидоров,2а\n");
  Build();
  ASSERT_EQ(ExtractDataFiles(out, extracted), std::vector<std::string>{});
  ASSERT_EQ(BuildDataFiles(extracted, rebuilt), std::vector<std::string>{});
  for (const char* name : kDataFileNames)
    EXPECT_EQ(ReadBytes(rebuilt / name), ReadBytes(out / name)) << name;
}

TEST_F(ExtractTest, TextsGetColourPrefixesOnlyWhereNeeded) {
  Write("species/7/description.txt", "{0}a\n{12}b\nc\n{12}{d\n\n{0}e\n");
  Build();
  ASSERT_EQ(ExtractDataFiles(out, extracted), std::vector<std::string>{});
  EXPECT_EQ(ReadText(extracted / "species/7/description.txt"), "a\n{12}b\nc\n{12}{d\n\n{0}e\n");
  EXPECT_EQ(ReadText(extracted / "articles/1/text.txt"), "{9}Заголовок\n{0}{текст}\n");
  EXPECT_EQ(ReadText(extracted / "articles/1/picture-1.txt"), "Рисунок 1\nподпись\n");
  EXPECT_EQ(ReadText(extracted / "species.csv"),
            "id,latin,author,russian,importance,category\n"
            "7,Alba minor,L.,Альба малая,1,4\n"
            "3,\"Beta, major\",Fisch.,Бета,0,0\n");
}

TEST_F(ExtractTest, RefusesAFolderThatIsNotEmpty) {
  Build();
  const auto errors = ExtractDataFiles(out, source);
  EXPECT_EQ(errors,
            std::vector<std::string>{source.string() + ": the source folder must be new or empty"});
}

struct DamageCase {
  const char* name;
  DataFile file;
  std::function<void(std::vector<uint8_t>&)> damage;
  std::string message;
};

class ExtractDamaged : public ExtractTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ExtractDamaged, NamesTheFileAndTheByte) {
  Build();
  const fs::path path = out / kDataFileNames[GetParam().file];
  std::vector<uint8_t> bytes = ReadBytes(path);
  GetParam().damage(bytes);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  EXPECT_EQ(ExtractDataFiles(out, extracted), std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExtractDamaged,
    ::testing::Values(
        DamageCase{"WrongOpenTag", kDtb, [](auto& b) { b[0] = 'X'; },
                   "KVELAN.DTB: byte 0: \"Gk\" expected (open tag)"},
        DamageCase{"CutShort", kDsc, [](auto& b) { b.pop_back(); },
                   "KVELAN.DSC: byte 24: the file ends inside species 3 description"},
        DamageCase{"BrokenRowCodes", kIcn, [](auto& b) { b[9] = 201; },
                   "KVELAN.ICN: byte 9: species 7 icon has broken row codes"},
        DamageCase{
            "LengthBeyondCapacity", kPnt, [](auto& b) { b[7] = 51; },
            "KVELAN.PNT: byte 7: species 7 localities place line has length 51; at most 50 fit"},
        DamageCase{"OffsetOutsideFile", kAdx, [](auto& b) { b[3 + 56] = 0xFF, b[3 + 57] = 0xFF; },
                   "KVELAN.ADT: offset 65535 of article 1 picture 1 lies outside the file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvelan::tools

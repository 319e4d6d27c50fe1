// A small but complete source folder in a fresh temporary directory: two species (one with a
// locality, one without), one synonym, one article with two pictures, the resources and a
// printer font.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png.h"

namespace kvelan::tools::testing {

namespace fs = std::filesystem;

inline platform::IndexedPicture SolidPicture(int width, int height, uint8_t colour) {
  return {width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height, colour)};
}

// A file that cannot be opened gives an empty string, not an error, so a comparison with "" does
// not tell a missing file from an empty one. ReadBytes goes through here and behaves the same.
inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

// The folder of this test process's source folders: tests of other build trees may run at the
// same time, under the same names.
inline const fs::path& RunFolder() {
  // A function-local static is initialised once, so every test of the process gets the same
  // folder.
  static const fs::path folder =
      fs::temp_directory_path() /
      ("kvelan-builder-tests-" + std::to_string(std::random_device{}()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  return folder;
}

class SourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests hold slashes, which would nest folders: the suite
    // Source/BrokenPicture becomes Source-BrokenPicture in the folder name.
    for (char& c : name)
      if (c == '/') c = '-';
    root = RunFolder() / name;
    // A failed test keeps its folder, so the same test repeated in this process may find the old
    // one here.
    fs::remove_all(root);
    source = root / "source";
    out = root / "out";
    WriteFixture();
  }
  void TearDown() override {
    if (HasFailure()) return;
    fs::remove_all(root);
    std::error_code ec;
    // The error_code overload does not throw when the folder still holds the files of a failed
    // test.
    fs::remove(RunFolder(), ec);  // once empty
  }

 public:
  void Write(const std::string& name, const std::string& content) const {
    fs::create_directories((source / name).parent_path());
    // Opening truncates, so a test replaces a fixture file by writing it again under the same
    // name. Binary mode keeps line ends as spelt, and the temporary stream closes at the end of
    // the statement, before anything reads the file.
    std::ofstream(source / name, std::ios::binary) << content;
  }
  void WritePicture(const std::string& name, const platform::IndexedPicture& picture) const {
    fs::create_directories((source / name).parent_path());
    std::string error;
    // ASSERT_TRUE leaves only this function: on failure the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(platform::WritePng((source / name).string(), picture, error)) << error;
  }
  std::vector<uint8_t> Output(const std::string& name) const { return ReadBytes(out / name); }
  void Remove(const std::string& name) const { fs::remove_all(source / name); }

  fs::path root, source, out;

 private:
  void WriteFixture() const {
    // Ids 7 and 3 tie the tables to the folders species/7 and species/3. This table ends its lines
    // with \r\n and quotes a name that holds a comma; the next one ends them with \n.
    Write("species.csv",
          "id,latin,author,russian,importance,category\r\n"
          "7,Alba minor,L.,Альба малая,1,4\r\n"
          "3,\"Beta, major\",Fisch.,Бета,0,0\r\n");
    // A UTF-8 byte order mark comes first. Its last escape ends at the "s", which is no hex digit;
    // a heading that began with a to f would be swallowed into the escape.
    Write("synonyms.csv", "\xEF\xBB\xBFspecies,synonym,author\n3,Beta vulgaris,Mill.\n");
    Write("localities.csv",
          "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
          "7,10,20,Лес,у реки,,12.05.1985,LE,Иванов,15\n");
    Write("articles.csv", "number,title\n1,О семействе\n");
    Write("species/7/description.txt", "Первая\n{12}Вторая\n");
    Write("species/3/description.txt", "");
    for (const char* id : {"7", "3"}) {
      WritePicture(std::string("species/") + id + "/icon.png", SolidPicture(140, 175, 15));
      WritePicture(std::string("species/") + id + "/picture.png", SolidPicture(320, 400, 15));
    }
    Write("articles/1/text.txt", "{9}Заголовок\n{0}{текст}\n");
    WritePicture("articles/1/picture-1.png", SolidPicture(256, 175, 2));
    Write("articles/1/picture-1.txt", "Рисунок 1\nподпись\n");
    WritePicture("articles/1/picture-2.png", SolidPicture(256, 175, 4));
    Write("articles/1/picture-2.txt", "");
    WritePicture("resources/map.png", SolidPicture(416, 310, 7));
    WritePicture("resources/logo.png", SolidPicture(200, 180, 1));
    for (int n = 1; n <= 3; ++n)
      WritePicture("resources/pictogram-" + std::to_string(n) + ".png", SolidPicture(32, 32, 14));
    Write("printer-font.lsf", "\x1B*c1D font bytes");
  }
};

}  // namespace kvelan::tools::testing

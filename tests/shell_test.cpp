#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/data_files.h"
#include "catalogue/species_list.h"
#include "graphics/device.h"
#include "platform/png.h"
#include "shell/lifecycle.h"
#include "shell/main_screen.h"
#include "test_support.h"

namespace kvelan::shell {
namespace {

using platform::HeadlessPlatform;
using testing::Ending;
using testing::FileImage;
using testing::RunToEnd;
using testing::ScratchDirectory;

const std::filesystem::path kSampleData = std::filesystem::path(KVELAN_BINARY_DIR) / "data";

// Screen points of the main screen's controls.
constexpr int kScrollDownX = 600, kScrollDownY = 380;
constexpr int kScrollUpX = 600, kScrollUpY = 70;
constexpr int kSynonymsBoxX = 393, kSynonymsBoxY = 442;
constexpr int kAcceptedBoxX = 393, kAcceptedBoxY = 422;

// Counts the switches to graphics, which a refusal never makes.
class CountingPlatform : public HeadlessPlatform {
 public:
  void EnterGraphicsMode() override {
    ++graphicsEntries;
    HeadlessPlatform::EnterGraphicsMode();
  }
  int graphicsEntries = 0;
};

class ShellTest : public ::testing::Test {
 protected:
  void CopySampleData() {
    for (const char* name : catalogue::kDataFileNames)
      std::filesystem::copy_file(kSampleData / name, name);
  }
  Ending Run() {
    return RunToEnd(platform_, [] { RunKvelan(1000); });
  }
  ScratchDirectory dir_;
  HeadlessPlatform platform_;
};

void ExpectRefusal(const Ending& ending, const std::string& message) {
  EXPECT_EQ(ending.code, 1);
  ASSERT_EQ(ending.console.size(), 3u);
  EXPECT_EQ(ending.console[0], "Квеланы Ларимовецкой Области:");
  EXPECT_EQ(ending.console[1], "Запуск Программы Не Возможен:");
  EXPECT_EQ(ending.console[2], "       " + message);
}

TEST_F(ShellTest, StartUpChecksRefuseInOrder) {
  struct Case {
    platform::Probes probes;
    std::vector<const char*> present;
    std::string message;
    std::vector<const char*> folders = {};  // present under the name, but as folders
  };
  auto allBut = [](std::string_view missing) {
    std::vector<const char*> names;
    for (const char* name : catalogue::kDataFileNames)
      if (name != missing) names.push_back(name);
    return names;
  };
  const platform::Probes ok;
  auto with = [ok](auto change) {
    platform::Probes p = ok;
    change(p);
    return p;
  };
  const std::vector<Case> cases = {
      {with([](auto& p) { p.pointerPresent = false; p.displaySuitable = false; }), {},
       "\"Мышь\" Отсутствует, Или Ее Драйвер Не Загружен..."},
      {with([](auto& p) { p.displaySuitable = false; p.availableMemory = 10; }), {},
       "Необходим VGA-совместимый Видеоадаптер..."},
      {with([](auto& p) { p.availableMemory = 299999; }), {},
       "Необходимo 400 Килобайт Оперативной Памяти..."},
      {with([](auto& p) { p.availableMemory = 300000; }), {}, "Нет Доступа К Файлу <KVELAN.ADT>..."},
      {ok, {"KVELAN.ADT", "KVELAN.DSC", "KVELAN.DTB"}, "Нет Доступа К Файлу <KVELAN.ADX>..."},
      {ok, allBut("KVELAN.PNT"), "Нет Доступа К Файлу <KVELAN.PNT>..."},
      {ok, allBut("KVELAN.ADT"), "Нет Доступа К Файлу <KVELAN.ADT>...", {"KVELAN.ADT"}},
      {ok, allBut("KVELAN.DTB"), "Нет Доступа К Файлу <KVELAN.DTB>...", {"KVELAN.DTB"}},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    for (const char* name : c.present) ScratchDirectory::Write(name, {});
    for (const char* name : c.folders) std::filesystem::create_directory(name);
    CountingPlatform platform;
    platform.SetProbes(c.probes);
    ExpectRefusal(RunToEnd(platform, [] { RunKvelan(1000); }), c.message);
    EXPECT_EQ(platform.graphicsEntries, 0) << "a refusal never enters graphics";
  }
}

TEST_F(ShellTest, EscapeEndsNormallyAfterSplashPause) {
  CopySampleData();
  platform_.Key(27);
  const Ending ending = Run();
  EXPECT_EQ(ending.code, 0);
  EXPECT_EQ(ending.console, (std::vector<std::string>{"Квеланы Ларимовецкой Области:",
                                                      "       Нормальное завершение..."}));
  EXPECT_GE(platform_.Milliseconds(), 1000u);
  EXPECT_FALSE(platform_.GraphicsMode());
}

TEST_F(ShellTest, ExitButtonAndQuitRequestEndNormally) {
  for (bool viaButton : {true, false}) {
    ScratchDirectory dir;
    CopySampleData();
    HeadlessPlatform platform;
    if (viaButton) platform.Click(24, 13);
    else platform.RequestQuit(50);
    const Ending ending = RunToEnd(platform, [] { RunKvelan(216); });
    EXPECT_EQ(ending.code, 0);
    EXPECT_EQ(ending.LastLine(), "       Нормальное завершение...");
    if (viaButton) {
      EXPECT_NE(platform.PointerHideCount(), 0) << "the pointer stays hidden at the end";
    }
  }
}

TEST_F(ShellTest, DamagedCatalogueEndsAbnormally) {
  CopySampleData();
  ScratchDirectory::Write("KVELAN.DTB", {'G', 'k', 1});
  const Ending ending = Run();
  EXPECT_EQ(ending.code, 1);
  EXPECT_EQ(ending.console, (std::vector<std::string>{"Квеланы Ларимовецкой Области:",
                                                      "       Ненормальное Завершение....",
                                                      "       Error Reading Species Count...."}));
}

TEST_F(ShellTest, ScrollingStopsAtTheEnds) {
  CopySampleData();
  platform_.Move(kScrollDownX, kScrollDownY, 100);
  platform_.Press();
  platform_.Release(platform::kLeftButton, 2000);
  platform_.Key(27, 10);
  Run();
  EXPECT_EQ(ListTop, 12);  // 30 entries: rows show 13..30

  HeadlessPlatform up;
  up.Move(kScrollDownX, kScrollDownY, 100);
  up.Press();
  up.Release(platform::kLeftButton, 2000);
  up.Move(kScrollUpX, kScrollUpY, 10);
  up.Press();
  up.Release(platform::kLeftButton, 2000);
  up.Key(27, 10);
  RunToEnd(up, [] { RunKvelan(216); });
  EXPECT_EQ(ListTop, 0);
}

TEST_F(ShellTest, OneEntryPerFrameWhileHeld) {
  CopySampleData();
  platform_.Move(kScrollDownX, kScrollDownY, 100);
  platform_.Press();
  platform_.Release(platform::kLeftButton, 100);  // about six frames
  platform_.Key(27, 10);
  Run();
  EXPECT_GE(ListTop, 5);
  EXPECT_LE(ListTop, 8);
}

TEST_F(ShellTest, ShortListDoesNotScroll) {
  CopySampleData();
  FileImage f;
  f.Tag("Gk", "").Word(5, "");
  for (uint8_t n = 1; n <= 5; ++n) {
    f.Byte(n, "").Text("Russian", "", "").Text(std::string("Species ") + char('A' + n), "", "")
        .Text("", "", "").Byte(0, "").Byte(0, "").Offset(0, "").Offset(0, "").Offset(0, "")
        .Offset(-255, "");
  }
  f.Byte(0, "").Tag("Xo", "");
  ScratchDirectory::Write("KVELAN.DTB", f.Bytes());
  platform_.Move(kScrollDownX, kScrollDownY, 100);
  platform_.Press();
  platform_.Release(platform::kLeftButton, 500);
  platform_.Key(27, 10);
  Run();
  EXPECT_EQ(catalogue::SpeciesListCount, 5);
  EXPECT_EQ(ListTop, 0);
}

// A click on a list row outlines it in light red while held; rows 0 and 19..21 and rows past
// the count do nothing.
TEST_F(ShellTest, ListClicksOutlineOnlyRealRows) {
  struct Case {
    int y;
    bool outlined;
  };
  const std::vector<Case> cases = {{70, false}, {90, true}, {380, true}, {383, false}, {400, false}, {419, false}};
  for (const Case& c : cases) {
    ScratchDirectory dir;
    CopySampleData();
    HeadlessPlatform platform;
    const std::string held = (dir.Path() / "held.png").string();
    platform.Move(400, c.y, 100);
    platform.Press();
    platform.Snapshot(held, 20);
    platform.Release(platform::kLeftButton, 30);
    platform.Key(27, 10);
    RunToEnd(platform, [] { RunKvelan(216); });
    // The outline's left edge at x = 313 is what a held row shows.
    const int row = (c.y - 60) / 17;
    platform::IndexedPicture picture;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(held, picture, error)) << error;
    EXPECT_EQ(picture.At(313, 61 + 17 * row + 5) == 12, c.outlined) << "y = " << c.y;
    if (c.outlined) {
      EXPECT_EQ(graphics::PixelAt(313, 61 + 17 * row + 5), 15) << "the outline is erased after release";
    }
  }
}

TEST_F(ShellTest, CheckBoxesRebuildTheListAndKeysClickAtThePointer) {
  CopySampleData();
  platform_.Move(kSynonymsBoxX, kSynonymsBoxY, 100);
  platform_.Key('a');  // any key but Esc clicks at the pointer
  platform_.Move(kAcceptedBoxX, kAcceptedBoxY, 10);
  platform_.Press();
  platform_.Release();
  platform_.Key(27, 10);
  Run();
  EXPECT_FALSE(ListSelection.acceptedNames);
  EXPECT_TRUE(ListSelection.synonyms);
  ASSERT_GT(catalogue::SpeciesListCount, 18);
  for (int p = 0; p < catalogue::SpeciesListCount; ++p) {
    EXPECT_GT(catalogue::SpeciesList[p], catalogue::kSynonymCodes);
    EXPECT_LT(catalogue::SpeciesList[p], catalogue::kRussianCodes);
  }
  int grey = 0, black = 0;
  for (int y = 79; y <= 94; ++y)  // row 1
    for (int x = 316; x <= 571; ++x) {
      grey += graphics::PixelAt(x, y) == 7;
      black += graphics::PixelAt(x, y) == 0;
    }
  EXPECT_GT(grey, 50) << "synonyms are drawn in grey";
  EXPECT_EQ(black, 0);
}

TEST_F(ShellTest, UncheckingEveryBoxEmptiesTheList) {
  CopySampleData();
  platform_.Click(kAcceptedBoxX, kAcceptedBoxY);
  platform_.Key(27, 10);
  Run();
  EXPECT_EQ(catalogue::SpeciesListCount, 0);
  for (int y = 61; y < 404; y += 17) EXPECT_EQ(graphics::PixelAt(400, y), 15);
}

// Five article buttons would push the distribution button below the screen; the six buttons then
// share the column, the last one ending at row 467.
TEST_F(ShellTest, FiveArticlesKeepTheDistributionButtonOnScreen) {
  CopySampleData();
  std::vector<uint8_t> index = {'G', 'k', 5};
  for (int i = 0; i < 5; ++i) {
    std::vector<uint8_t> entry(80, 0);
    entry[0] = 7;
    for (int k = 1; k <= 7; ++k) entry[k] = static_cast<uint8_t>('A' + i);
    entry[51] = 1;
    index.insert(index.end(), entry.begin(), entry.end());
  }
  index.insert(index.end(), {'X', 'o'});
  ScratchDirectory::Write("KVELAN.ADX", index);
  const std::string held = (dir_.Path() / "held.png").string();
  platform_.Move(150, 453, 100);
  platform_.Press();
  platform_.Snapshot(held, 20);
  platform_.Release(platform::kLeftButton, 30);
  platform_.Key(27, 10);
  Run();
  EXPECT_EQ(graphics::PixelAt(150, 467), 0) << "bottom outline of the distribution button";
  EXPECT_EQ(graphics::PixelAt(150, 268 + 34 * 4), 0) << "top outline of article button 5";
  platform::IndexedPicture picture;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(held, picture, error)) << error;
  EXPECT_EQ(picture.At(150, 439), 8) << "the distribution button is drawn pressed while held";
}

}  // namespace
}  // namespace kvelan::shell

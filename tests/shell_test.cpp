/*
 * Runs the program from its start-up checks to its ending on a headless platform, with input
 * scripted in advance. A test puts data files into a scratch folder, queues moves, presses, keys
 * and snapshots with their delays, and then starts RunKvelan, which plays the script and returns
 * its exit code and console lines through RunToEnd. What the screen and the list did is read
 * afterwards from the pixels, from saved snapshots and from globals such as ListTop and
 * ListSelection. The whole script must therefore be queued before the run, and the globals hold
 * the state of the latest run only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/data_files.h"
#include "catalogue/datafile_error.h"
#include "catalogue/species_list.h"
#include "graphics/device.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "platform/png.h"
#include "shell/lifecycle.h"
#include "shell/main_screen.h"
#include "shell/splash.h"
#include "test_support.h"

namespace kvelan::shell {
namespace {

using platform::HeadlessPlatform;
using testing::Ending;
using testing::FileImage;
using testing::RunToEnd;
using testing::ScratchDirectory;

// The data files made by the build. They are copied for each test, so a test can overwrite one
// without touching the others' input.
const std::filesystem::path kSampleData = std::filesystem::path(KVELAN_BINARY_DIR) / "data";

// Screen points of the main screen's controls.
constexpr int kScrollDownX = 600, kScrollDownY = 380;
constexpr int kScrollUpX = 600, kScrollUpY = 70;
constexpr int kSynonymsBoxX = 393, kSynonymsBoxY = 442;
constexpr int kAcceptedBoxX = 393, kAcceptedBoxY = 422;

// Counts the switches to graphics, which a refusal never makes.
class CountingPlatform : public HeadlessPlatform {
 public:
  // Counts first and then does the real switch, so a run on this platform behaves like one on its
  // base.
  void EnterGraphicsMode() override {
    ++graphicsEntries;
    HeadlessPlatform::EnterGraphicsMode();
  }
  int graphicsEntries = 0;
};

class ShellTest : public ::testing::Test {
 protected:
  void CopySampleData() {
    // The target is a bare name, so the files land in the current directory. copy_file fails on a
    // file that exists already, so tests that replace a data file copy first and write afterwards.
    for (const char* name : catalogue::kDataFileNames)
      std::filesystem::copy_file(kSampleData / name, name);
  }
  // The argument is the splash pause in milliseconds. Other tests pass 216 to get to the main
  // screen sooner.
  Ending Run() {
    return RunToEnd(platform_, [] { RunKvelan(1000); });
  }
  ScratchDirectory dir_;
  HeadlessPlatform platform_;
};

// A refusal is three lines: the title, the sentence that the start is impossible, and the reason
// indented by seven blanks. The count is asserted before the lines are indexed.
void ExpectRefusal(const Ending& ending, const std::string& message) {
  EXPECT_EQ(ending.code, 1);
  ASSERT_EQ(ending.console.size(), 3u);
  EXPECT_EQ(ending.console[0], "Квеланы Ларимовецкой Области:");
  EXPECT_EQ(ending.console[1], "Запуск Программы Не Возможен:");
  EXPECT_EQ(ending.console[2], "       " + message);
}

// The order is pointer, display, memory, then the data files. The first two cases break two things
// at once, and only the message of the earlier check may appear. The memory cases have no files
// either, so 299999 stops at memory while 300000 passes it and stops at the first file.
TEST_F(ShellTest, StartUpChecksRefuseInOrder) {
  struct Case {
    platform::Probes probes;
    std::vector<const char*> present;
    std::string message;
    std::vector<const char*> folders = {};  // present under the name, but as folders
  };
  // Leaves out one name, so the message can only come from that file. Where the same name is then
  // made as a folder, it must count as missing too.
  auto allBut = [](std::string_view missing) {
    std::vector<const char*> names;
    for (const char* name : catalogue::kDataFileNames)
      if (name != missing) names.push_back(name);
    return names;
  };
  const platform::Probes ok;
  // Starts each time from a copy of the good probes, so a change in one case does not carry over
  // into the next.
  auto with = [ok](auto change) {
    platform::Probes p = ok;
    change(p);
    return p;
  };
  const std::vector<Case> cases = {
      {with([](auto& p) {
         p.pointerPresent = false;
         p.displaySuitable = false;
       }),
       {},
       "\"Мышь\" Отсутствует, Или Ее Драйвер Не Загружен..."},
      {with([](auto& p) {
         p.displaySuitable = false;
         p.availableMemory = 10;
       }),
       {},
       "Необходим VGA-совместимый Видеоадаптер..."},
      {with([](auto& p) { p.availableMemory = 299999; }),
       {},
       "Необходимo 400 Килобайт Оперативной Памяти..."},
      {with([](auto& p) { p.availableMemory = 300000; }),
       {},
       "Нет Доступа К Файлу <KVELAN.ADT>..."},
      {ok, {"KVELAN.ADT", "KVELAN.DSC", "KVELAN.DTB"}, "Нет Доступа К Файлу <KVELAN.ADX>..."},
      {ok, allBut("KVELAN.PNT"), "Нет Доступа К Файлу <KVELAN.PNT>..."},
      {ok, allBut("KVELAN.ADT"), "Нет Доступа К Файлу <KVELAN.ADT>...", {"KVELAN.ADT"}},
      {ok, allBut("KVELAN.DTB"), "Нет Доступа К Файлу <KVELAN.DTB>...", {"KVELAN.DTB"}},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    // Empty files are enough, because the refusal comes before any of their contents is read.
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
  // Queued without a delay, so it is waiting while the splash is still up. The clock below shows
  // that it does not cut the pause short.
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
    // A click on the button at the top left corner; the other pass has the platform ask for the
    // end after 50 ms.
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
  // The file stops after the tag and one byte, while the species count takes two, so reading fails
  // on the count. By then the start-up checks have passed, which is why the ending is the abnormal
  // one and not a refusal.
  ScratchDirectory::Write("KVELAN.DTB", {'G', 'k', 1});
  const Ending ending = Run();
  EXPECT_EQ(ending.code, 1);
  EXPECT_EQ(ending.console, (std::vector<std::string>{"Квеланы Ларимовецкой Области:",
                                                      "       Ненормальное Завершение....",
                                                      "       Error Reading Species Count...."}));
}

// The endings from graphics: back to text, the title line, then the ending's own lines. The
// shell's abnormal ending writes what the readers' data-file error writes.
TEST_F(ShellTest, EndingsLeaveGraphicsAndWriteTheirLines) {
  // The endings are plain function pointers, which the lambdas in the table can become because
  // they capture nothing.
  struct Case {
    const char* name;
    void (*end)();
    int code;
    std::vector<std::string> console;
  };
  const std::vector<std::string> abnormal = {
      "Квеланы Ларимовецкой Области:", "       Ненормальное Завершение....",
      "       Error Reading Map...."};
  const Case cases[] = {
      {"normal",
       [] { NormalTermination(); },
       0,
       {"Квеланы Ларимовецкой Области:", "       Нормальное завершение..."}},
      {"abnormal", [] { AbnormalTermination("Error Reading Map"); }, 1, abnormal},
      {"data-file error", [] { catalogue::DataFileError("Error Reading Map"); }, 1, abnormal},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform;
    const Ending ending = RunToEnd(platform, [&c] {
      // The device is bound before graphics is entered, and the ending is called directly without
      // starting the program. GraphicsMode() being false afterwards is then the work of the ending
      // alone.
      graphics::BindGraphicsDevice();
      graphics::EnterGraphics();
      c.end();
    });
    EXPECT_EQ(ending.code, c.code) << c.name;
    EXPECT_EQ(ending.console, c.console) << c.name;
    EXPECT_FALSE(platform.GraphicsMode()) << c.name;
  }
}

TEST_F(ShellTest, ScrollingStopsAtTheEnds) {
  CopySampleData();
  // The button is held for 2000 ms, far more frames than the 12 steps needed, so the list has to
  // stop by its own limit: 30 entries less 18 visible rows.
  platform_.Move(kScrollDownX, kScrollDownY, 100);
  platform_.Press();
  platform_.Release(platform::kLeftButton, 2000);
  platform_.Key(27, 10);
  Run();
  EXPECT_EQ(ListTop, 12);  // 30 entries: rows show 13..30

  // A second run on its own platform goes down to the end first, so that scrolling up has a way to
  // go before it stops at 0.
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
  // The range leaves room for the first step at the press and for where the press falls within a
  // frame. A list that moved several entries per frame would go past 8.
  EXPECT_GE(ListTop, 5);
  EXPECT_LE(ListTop, 8);
}

TEST_F(ShellTest, ShortListDoesNotScroll) {
  CopySampleData();
  FileImage f;
  // A catalogue of five species, written over the copied one. The names run from Species B to
  // Species F, since n starts at 1.
  f.Tag("Gk", "").Word(5, "");
  for (uint8_t n = 1; n <= 5; ++n) {
    f.Byte(n, "")
        .Text("Russian", "", "")
        .Text(std::string("Species ") + char('A' + n), "", "")
        .Text("", "", "")
        .Byte(0, "")
        .Byte(0, "")
        .Offset(0, "")
        .Offset(0, "")
        .Offset(0, "")
        .Offset(-255, "");
  }
  f.Byte(0, "").Tag("Xo", "");
  ScratchDirectory::Write("KVELAN.DTB", f.Bytes());
  platform_.Move(kScrollDownX, kScrollDownY, 100);
  platform_.Press();
  platform_.Release(platform::kLeftButton, 500);
  platform_.Key(27, 10);
  Run();
  // Checked first, because a ListTop of 0 says something only if the short catalogue was really
  // the one read.
  EXPECT_EQ(catalogue::SpeciesListCount, 5);
  EXPECT_EQ(ListTop, 0);
}

// A click on a list row outlines it in light red while held; rows 0 and 19..21 and rows past
// the count do nothing, except where the accepted-names box (386, 415) reaches into them: a
// click inside its square toggles it.
TEST_F(ShellTest, ListClicksOutlineOnlyRealRows) {
  struct Case {
    int x, y;
    bool outlined, acceptedNames;
  };
  // Row is (y - 60) / 17 rounded down, so y 380 is still row 18 and 383 is row 19. The box's
  // outline at x 386 and 401 and at y 415 does not count as inside: x 400 at y 419 toggles it,
  // while x 401 at y 417 does not.
  const std::vector<Case> cases = {
      {400, 70, false, true},   {400, 90, true, true},    {400, 380, true, true},
      {400, 383, false, true},  {400, 400, false, true},  {400, 419, false, false},
      {393, 416, false, false}, {387, 417, false, false}, {393, 415, false, true},
      {386, 417, false, true},  {401, 417, false, true},  {410, 417, false, true},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    CopySampleData();
    HeadlessPlatform platform;
    const std::string held = (dir.Path() / "held.png").string();
    platform.Move(c.x, c.y, 100);
    platform.Press();
    // Taken 20 ms after the press and before the release, the only time the outline can be seen.
    platform.Snapshot(held, 20);
    platform.Release(platform::kLeftButton, 30);
    platform.Key(27, 10);
    RunToEnd(platform, [] { RunKvelan(216); });
    // The outline's left edge at x = 313 is what a held row shows.
    const int row = (c.y - 60) / 17;
    platform::IndexedPicture picture;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(held, picture, error)) << error;
    // For a click at y 90 the row is 1 and the pixel lies at y 83. For dead rows the same sum
    // gives the place where an outline would have been.
    EXPECT_EQ(picture.At(313, 61 + 17 * row + 5) == 12, c.outlined) << c.x << ", " << c.y;
    if (c.outlined) {
      // Read from the screen after the run, when the list's white has to be back.
      EXPECT_EQ(graphics::PixelAt(313, 61 + 17 * row + 5), 15)
          << "the outline is erased after release";
    }
    EXPECT_EQ(ListSelection.acceptedNames, c.acceptedNames) << c.x << ", " << c.y;
  }
}

// The furthest the list has scrolled at any wait for input.
class ListWatch : public HeadlessPlatform {
 public:
  // Ticking the synonyms box builds a new list that starts at the top, so ListTop at the end no
  // longer tells how far the old one went. Looking at each wait catches the largest value before
  // it is reset.
  void WaitForInputOrFrame() override {
    furthestTop = std::max<int>(furthestTop, ListTop);
    HeadlessPlatform::WaitForInputOrFrame();
  }
  int furthestTop = 0;
};

// A script means what it says: each action at its own spot, however close the next follows.
TEST_F(ShellTest, EachActionOnTheMainScreenIsTakenWhereItWasMade) {
  // If a press were handled only after the pointer had moved on, a step on Dn would be lost or the
  // box would not be ticked. Each case therefore checks both the number of steps and the box.
  struct Case {
    const char* name;
    void (*script)(HeadlessPlatform&);
    int furthestTop;  // -1: at least ten rows
  };
  const Case cases[] = {
      {"two clicks on Dn, then one on the synonyms box",
       [](HeadlessPlatform& p) {
         // Press and release follow each other without a delay, and such a short click must give
         // one step, no more and no less.
         p.Click(kScrollDownX, kScrollDownY);
         p.Move(kScrollDownX, kScrollDownY, 200);
         p.Press();
         p.Release();
         p.Move(kSynonymsBoxX, kSynonymsBoxY, 200);
         p.Press();
         p.Release();
       },
       2},
      {"two keys over Dn, then a click on the synonyms box",
       [](HeadlessPlatform& p) {
         p.Move(kScrollDownX, kScrollDownY);
         // A key acts as a click at the pointer and has no release, so it too is a single step.
         p.Key(13, 200);
         p.Key(13, 200);
         p.Move(kSynonymsBoxX, kSynonymsBoxY, 200);
         p.Press();
         p.Release();
       },
       2},
      {"Dn held, then at once a click on the synonyms box",
       [](HeadlessPlatform& p) {
         p.Move(kScrollDownX, kScrollDownY);
         p.Press();
         // 300 ms are about 18 frames, enough to reach the end of the list at 12. The limit of ten
         // leaves some slack for timing.
         p.Release(platform::kLeftButton, 300);
         p.Click(kSynonymsBoxX, kSynonymsBoxY);
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    CopySampleData();
    ListWatch platform;
    c.script(platform);
    platform.Key(27, 100);
    RunToEnd(platform, [] { RunKvelan(216); });
    if (c.furthestTop < 0) {
      EXPECT_GE(platform.furthestTop, 10);
    } else {
      EXPECT_EQ(platform.furthestTop, c.furthestTop);
    }
    EXPECT_TRUE(ListSelection.synonyms) << "the synonyms box was ticked";
    EXPECT_EQ(ListTop, 0) << "the new list starts at the top";
  }
}

// The button held on a spot of the list that does nothing: Esc leaves at once, not at release.
TEST_F(ShellTest, EscapeWhileHeldOnADeadSpotOfTheListLeavesAtOnce) {
  struct Case {
    const char* name;
    int y;
  };
  const Case cases[] = {{"row 0", 65}, {"below the rows", 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    CopySampleData();
    HeadlessPlatform platform;
    platform.Move(400, c.y, 100);
    platform.Press();
    // Esc comes while the button is still down, and the release is set 5000 ms after it. Waiting
    // for the release would show in the clock and in a finished script.
    platform.Key(27, 300);
    platform.Release(platform::kLeftButton, 5000);
    const Ending ending = RunToEnd(platform, [] { RunKvelan(216); });
    EXPECT_EQ(ending.code, 0);
    EXPECT_EQ(ending.LastLine(), "       Нормальное завершение...");
    // The move and the press are taken in once the splash is over, at 216 ms.
    EXPECT_EQ(platform.Milliseconds(), 216u + 300) << "ended with the Esc";
    EXPECT_FALSE(platform.ScriptDone()) << "the release never came";
  }
}

TEST_F(ShellTest, CheckBoxesRebuildTheListAndKeysClickAtThePointer) {
  CopySampleData();
  platform_.Move(kSynonymsBoxX, kSynonymsBoxY, 100);
  // Ticks synonyms through a key, then the click below unticks the accepted names. Only synonyms
  // are left in the list.
  platform_.Key('a');  // any key but Esc clicks at the pointer
  platform_.Move(kAcceptedBoxX, kAcceptedBoxY, 10);
  platform_.Press();
  platform_.Release();
  platform_.Key(27, 10);
  Run();
  EXPECT_FALSE(ListSelection.acceptedNames);
  EXPECT_TRUE(ListSelection.synonyms);
  ASSERT_GT(catalogue::SpeciesListCount, 18);
  // Entries carry their kind in their number: synonyms lie strictly between the two limits, so a
  // single accepted or Russian name left over would fail here.
  for (int p = 0; p < catalogue::SpeciesListCount; ++p) {
    EXPECT_GT(catalogue::SpeciesList[p], catalogue::kSynonymCodes);
    EXPECT_LT(catalogue::SpeciesList[p], catalogue::kRussianCodes);
  }
  int grey = 0, black = 0;
  // Only the text area of the first row is counted, clear of the frame and of the outline column
  // at x 313. Black there would mean a name drawn in another kind's colour.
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
  // One pixel in each of the rows 0 to 20, at y 61, 78 and so on to 401, so names left from the
  // old list would not go unseen in just one place.
  for (int y = 61; y < 404; y += 17) EXPECT_EQ(graphics::PixelAt(400, y), 15);
}

// Five article buttons would push the distribution button below the screen; the six buttons then
// share the column, the last one ending at row 467.
TEST_F(ShellTest, FiveArticlesKeepTheDistributionButtonOnScreen) {
  CopySampleData();
  // Tag, count and five entries of 80 bytes, then the closing tag. Each title is stored as its
  // length 7 and then seven equal letters, from AAAAAAA to EEEEEEE.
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
  // At the usual spacing of 40 the sixth button would begin at 230 + 40 x 6 = 470 and leave the
  // 480 rows. Closed up it begins at 268 + 34 x 5 = 438, so 453 is its middle.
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
  // One row below the button's top edge at 438, in the snapshot taken between press and release.
  EXPECT_EQ(picture.At(150, 439), 8) << "the distribution button is drawn pressed while held";
}

// The three title lines, in light red and slanted, stay inside the splash panel: its bevel is at
// x 70 and 560, y 110 and 322. The last of the lines, the longest, reaches towards its right edge.
TEST(SplashTest, TitleLinesStayInsideThePanel) {
  graphics::BindGraphicsDevice();
  graphics::EnterGraphics();
  // An all-black logo with its usual placement. It has no light red of its own, so each pixel of
  // colour 12 found below belongs to a title line.
  std::array<uint8_t, graphics::kLogoBlockSize> logo{};
  graphics::SetBlockRect(logo.data(), 88, 126, 287, 305);
  DrawSplash(logo.data());
  struct Line {
    int baseline, rightmost = -1;
  };
  Line lines[] = {{160}, {195}, {230}};
  int outside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (graphics::PixelAt(x, y) != 12) continue;
      if (x <= 70 || x >= 560 || y <= 110 || y >= 322) ++outside;
      // Each line gets the rows from 21 above its baseline to 7 below. With baselines 35 apart the
      // bands don't meet (139 to 167, then 174 to 202), so no pixel is counted for two lines.
      for (Line& line : lines)
        if (y >= line.baseline - 21 && y <= line.baseline + 7)
          line.rightmost = std::max(line.rightmost, x);
    }
  EXPECT_EQ(outside, 0) << "title pixels on or outside the panel's edge; the second line ends at x "
                        << lines[1].rightmost;
  // A line that was not drawn keeps its rightmost at -1 and fails here, so the check for stray
  // pixels can't pass on an empty panel.
  for (const Line& line : lines) EXPECT_GT(line.rightmost, 400) << "line at " << line.baseline;
  EXPECT_GT(lines[1].rightmost, 500);
}

}  // namespace
}  // namespace kvelan::shell

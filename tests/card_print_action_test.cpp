// The card's print action: the free-space test and the seven information lines.
#include <gtest/gtest.h>

#include "card/card.h"
#include "card/print_lines.h"
#include "platform/cp866.h"
#include "tests/card_test_support.h"

namespace kvelan::card {
namespace {

using platform::IndexedPicture;
using testing::CardScreen;
using testing::TextRecorder;

class SamplePrint : public CardScreen {
 protected:
  void SetUp() override { UseSampleData(); }
};

// Below 90000 bytes free a message box says so, with room the print dialog opens; either way the
// card is back on the page that "Печать" was pressed on, and only with room the lines are made.
TEST_F(SamplePrint, FreeSpaceLimit) {
  using namespace testing;
  struct Case {
    uint64_t freeBytes;
    bool refused;
  };
  for (const Case c : {Case{89999, true}, Case{90000, false}, Case{0, true}}) {
    ScratchDirectory dir;
    UseSampleData();
    platform::HeadlessPlatform platform;
    platform::Probes probes;
    probes.freeDiskSpace = c.freeBytes;
    platform.SetProbes(probes);
    const std::string back = (dir.Path() / "back.png").string();
    for (int x : {kPictureX, kPrintX}) {
      platform.Move(x, kButtonRow, 50);
      platform.Press(platform::kLeftButton, 20);
      platform.Release();
    }
    platform.Key(27, 50);  // closes the box, or with room the print dialog
    platform.Snapshot(back, 50);
    platform.Key(27, 50);
    Card.printLines = {};
    const Ending ending = kvelan::testing::RunToEnd(platform, [] {
      StartUp();
      TextRecorder::Start();
      OpenSpeciesCard(23);
      TextRecorder::Stop();
      throw platform::ProgramExit{0};
    });
    ASSERT_EQ(ending.code, 0) << c.freeBytes << ": " << ending.LastLine();
    EXPECT_EQ(TextRecorder::Find("Буфер печати"_cp) != nullptr, c.refused) << c.freeBytes;
    EXPECT_EQ(TextRecorder::Find("Не хватает места на диске"_cp) != nullptr, c.refused)
        << c.freeBytes;
    EXPECT_EQ(TextRecorder::Find("Параметры Печати"_cp) != nullptr, !c.refused) << c.freeBytes;
    EXPECT_EQ(Card.printLines[0].Empty(), c.refused) << c.freeBytes;
    IndexedPicture shot;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(back, shot, error)) << error;
    EXPECT_EQ(shot.At(159, 200), 0) << c.freeBytes << ": the Picture page again";
    EXPECT_EQ(platform.PointerHideCount(), 1) << "hidden once, by the closing";
  }
}

// Underline on and off around the headings, three blanks before the values, names as the
// catalogue holds them, every line whole (the raw printers cut them to their 40 columns, the
// PDF printer prints them whole).
TEST_F(SamplePrint, SevenLinesWithTheirUnderlineCommands) {
  ASSERT_EQ(Open(std::vector<int>{}).code, 0);
  const PrintLines lines = BuildPrintLines(23);
  const std::string expected[] = {
      "\x1B-1" + std::string("Вид:"_cp) + "\x1B-0",
      "   " + std::string("Дольнария сизая"_cp) + std::string(32 - 15, ' '),
      "   Dolnaria glauca" + std::string(32 - 15, ' '),
      "\x1B-1" + std::string("Категория охраны:"_cp) + "\x1B-0",
      "   " + std::string("1(E) Под угрозой исчезновения (Красная Книга"_cp),
      "\x1B-1" + std::string("Хозяйственное значение:"_cp) + "\x1B-0",
      "   " + std::string("Декоративное"_cp),
  };
  for (int i = 0; i < kPrintLineCount; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].View(), expected[i]) << "line " << i + 1;
  EXPECT_EQ(lines[4].Length(), 47);
}

}  // namespace
}  // namespace kvelan::card

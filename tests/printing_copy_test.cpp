/*
 * Runs the copies of the print buffer and the soft font to a headless printer and checks the job
 * bytes, the progress box, and what happens when the printer or a source file fails. The fixture
 * puts itself in front of the graphics entry, so every string drawn through it is noted before the
 * real device draws it, while bar steps are counted from the pixels on screen. Source files are
 * written into a scratch directory before each send. Printer faults are reported in a box and the
 * send returns false, whereas a missing source ends the program with code 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/headless.h"
#include "printing/print_buffer.h"
#include "printing/printer_copy.h"
#include "printing/raster.h"
#include "tests/printing_fixture.h"
#include "tests/test_support.h"
#include "tests/ui_fixture.h"
#include "ui/boxes.h"

namespace kvelan::printing {
namespace {

using kvelan::testing::ErrorLine;
using kvelan::testing::RunToEnd;
using kvelan::testing::ScratchDirectory;
using platform::PrinterFault;
using testing::AllByteValues;
using testing::Bytes;
using testing::Compose;
using testing::operator+;
using testing::Picture;
using testing::ReadFile;

// Held in CP866, as the drawn strings are, because Drew compares bytes.
constexpr std::string_view kUnreachable = "Принтер Выключен, Или Отсутствует"_cp;
// Must differ from the colour 2 that the tests fill the screen with, or StepsDrawn would count
// background as steps.
constexpr uint8_t kStepColour = 9;

// The headless platform, noting every wait for input made while the pointer was hidden and every
// drawing made while it was shown.
class WatchedPlatform : public platform::HeadlessPlatform {
 public:
  void WaitForInputOrFrame() override {
    // The pointer is judged on entry, before the base class handles the wait and can deliver
    // input.
    if (!PointerVisible()) ++waitsWithPointerHidden;
    HeadlessPlatform::WaitForInputOrFrame();
  }
  void SurfaceChanged() override {
    if (PointerVisible()) ++drawingsWithPointerShown;
    HeadlessPlatform::SurfaceChanged();
  }
  int waitsWithPointerHidden = 0;
  int drawingsWithPointerShown = 0;
};

// Gives each test a headless platform in graphics mode, an empty list of drawn strings and a
// scratch directory. The recording hook is global state, so TearDown has to put the previous entry
// back.
class PrinterCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetCurrent(&platform_);
    graphics::BindGraphicsDevice();
    graphics::EnterGraphics();
    graphics::dev::UseBitmapFont(16, ui::testing::BlockFont());
    // Saved after the device is bound and before the hook goes in. Saved any later, inner_ would
    // be Record itself and the first drawing would recurse without end.
    inner_ = graphics::GraphicsEntry;
    graphics::GraphicsEntry = &Record;
    drawn_.clear();
  }
  void TearDown() override {
    graphics::GraphicsEntry = inner_;
    platform::SetCurrent(nullptr);
  }

  static void Write(const char* name, const Bytes& bytes) { ScratchDirectory::Write(name, bytes); }
  // True only if one drawn string equals the text in full; a part of a longer string doesn't
  // count.
  static bool Drew(std::string_view cp866) {
    return std::find(drawn_.begin(), drawn_.end(), cp866) != drawn_.end();
  }
  // Columns of the bar that the steps have drawn.
  static int StepsDrawn() {
    // Looks along a single row, two pixels above the bottom recorded in ui::Progress, so a step
    // one column wide adds exactly one. The row is read from the latest bar, and the count covers
    // the full 640 columns, so steps left from an earlier bar on that row would count too unless
    // the screen is filled first.
    int steps = 0;
    for (int x = 0; x < 640; ++x)
      steps += graphics::PixelAt(x, ui::Progress.bottomY - 2) == kStepColour;
    return steps;
  }
  const std::vector<Bytes>& Jobs() const { return platform_.PrintedJobs(); }

  ScratchDirectory dir_;
  WatchedPlatform platform_;
  // Static because Record is installed as a plain function pointer and has no object to reach; it
  // therefore outlives a test and is cleared in SetUp.
  static inline std::vector<std::string> drawn_;

 private:
  static void Record(uint8_t function, graphics::DeviceArgs& args) {
    if (function == graphics::fn::DrawString && args.p) {
      // The string is counted: its first byte is the length and the text follows, so 3 'a' 'b' 'c'
      // is noted as "abc". The length goes through uint8_t because a plain char may be signed and
      // would turn lengths above 127 negative.
      const auto* counted = static_cast<const char*>(args.p);
      drawn_.emplace_back(counted + 1, static_cast<uint8_t>(counted[0]));
    }
    inner_(function, args);
  }
  static inline graphics::DeviceFunction inner_ = nullptr;
};

// Gives the font a job of its own, so that its box and steps can be checked without a buffer copy
// drawing another bar after it.
bool SendSoftFontAlone() {
  PrinterJob job;
  return SendSoftFont(job);
}

// One way of sending: the function, the file whose size sets the number of steps, and the title
// and text its box must show.
struct Copy {
  const char* name;
  bool (*send)();
  const char* source;
  std::string_view title, text;
};
const Copy kBufferToPrinter = {"buffer to the dot-matrix printer", SendBufferToPrinter,
                               kPrintBufferName, "Печать"_cp, "Ждите Идет Печать"_cp};
const Copy kSoftFont = {"soft font", SendSoftFontAlone, "KVELAN.LSF", "Лазерный Принтер"_cp,
                        "Ждите Идет Загрузка Шрифта"_cp};
const Copy kBufferToLaser = {"buffer to the laser printer", SendToLaserPrinter, kPrintBufferName,
                             "Лазерый Принтер"_cp, "Ждите Идет Передача Данных"_cp};

TEST_F(PrinterCopy, ProgressBoxesAndTheirSteps) {
  struct Case {
    const Copy& copy;
    std::size_t size;
    int steps;
  };
  // Only whole steps are drawn. The dot-matrix copy and the font advance every 200 bytes, so 199
  // gives 0 and 399 gives 1; the laser copy advances every 400, so 399 gives 0 and 800 gives 2.
  const Case cases[] = {
      {kBufferToPrinter, 0, 0},   {kBufferToPrinter, 199, 0}, {kBufferToPrinter, 200, 1},
      {kBufferToPrinter, 400, 2}, {kSoftFont, 399, 1},        {kSoftFont, 400, 2},
      {kBufferToLaser, 399, 0},   {kBufferToLaser, 400, 1},   {kBufferToLaser, 800, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.copy.name << ", " << c.size << " bytes");
    graphics::dev::FillScreen(2);
    // Both files are emptied first, since the laser copy needs the font as well as the buffer. The
    // source is written last because it is one of these two and would otherwise be emptied again.
    Write(kPrintBufferName, {});
    Write("KVELAN.LSF", {});
    Write(c.copy.source, Bytes(c.size, 0x55));
    drawn_.clear();
    EXPECT_TRUE(c.copy.send());
    EXPECT_TRUE(Drew(c.copy.title));
    EXPECT_TRUE(Drew(c.copy.text));
    EXPECT_EQ(StepsDrawn(), c.steps);
    EXPECT_FALSE(Drew(kUnreachable));
  }
}

// 64 000 bytes: a bar of 320 pixels at 200 bytes a step, of 160 at 400, each step one column.
TEST_F(PrinterCopy, BarWidthIsTheSizeOverTheStep) {
  struct Case {
    const Copy& copy;
    int width;
  };
  for (const Case& c : {Case{kBufferToPrinter, 320}, Case{kBufferToLaser, 160}}) {
    SCOPED_TRACE(c.copy.name);
    graphics::dev::FillScreen(2);
    Write("KVELAN.LSF", {});
    Write(kPrintBufferName, Bytes(64000, 0));
    EXPECT_TRUE(c.copy.send());
    EXPECT_EQ(ui::Progress.currentX, ui::Progress.endX) << "the bar is full";
    EXPECT_EQ(StepsDrawn(), c.width);
    // The bar covers the columns from endX - width up to endX - 1; endX itself already has another
    // colour.
    EXPECT_EQ(graphics::PixelAt(ui::Progress.endX, ui::Progress.bottomY - 2), 15);
    EXPECT_EQ(graphics::PixelAt(ui::Progress.endX - c.width, ui::Progress.bottomY - 2),
              kStepColour);
  }
}

// Every byte value arrives as it stands, 1Ah among them; a laser run is one job, soft font
// first.
TEST_F(PrinterCopy, OneJobOfTheBytesUnchanged) {
  const Bytes font = Bytes{0x1B, '*', 'c', '8', '6', '6', 'D'} + AllByteValues();
  const Bytes buffer = AllByteValues() + AllByteValues();
  Write("KVELAN.LSF", font);
  Write(kPrintBufferName, buffer);
  ASSERT_TRUE(SendBufferToPrinter());
  ASSERT_TRUE(SendToLaserPrinter());
  ASSERT_EQ(Jobs().size(), 2u);
  EXPECT_EQ(Jobs()[0], buffer);
  EXPECT_EQ(Jobs()[1], font + buffer);
  EXPECT_EQ(ReadFile(kPrintBufferName), buffer) << "the buffer stays";
}

// A raster column of dots on lines 3, 4 and 6 of band 0 is the byte 1Ah in both passes.
TEST_F(PrinterCopy, RasterByte1AhReachesThePrinter) {
  Picture picture = Picture::SpeciesPicture();
  for (int line : {3, 4, 6}) picture.Set(0, line, 0);
  const Bytes buffer = Compose([&] { RasterPictureDotMatrix(picture.Block()); });
  // Reset and spacing (5), 17 blanks and a bit image header (5) put the first pass at byte 27. Its
  // 320 columns, a micro feed (4), blanks and another header put the second at 373.
  const std::size_t first = 5 + 17 + 5, second = first + 320 + 4 + 17 + 5;
  ASSERT_EQ(buffer[first], 0x1A);
  ASSERT_EQ(buffer[second], 0x1A);
  ASSERT_TRUE(SendBufferToPrinter());
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0], buffer);
}

TEST_F(PrinterCopy, PrinterOutOfReachIsReportedAndTheProgramGoesOn) {
  // The sizes place the laser faults: after 100 bytes the write fails inside the 500-byte font,
  // after 700 it fails 200 bytes into the buffer, when the second progress text is already drawn.
  const Bytes font(500, 0xF0), buffer(1000, 0x0F);
  struct Case {
    const char* name;
    const Copy& copy;
    PrinterFault fault;
    std::size_t after;          // bytes taken before a failing write
    bool pointerShown;          // as the run has it when it sends
    std::string_view progress;  // a progress text drawn before the failure, or none
    std::string_view notDrawn;  // a progress text that must not be drawn
  };
  const Case cases[] = {
      {"no printer at open",
       kBufferToPrinter,
       PrinterFault::Open,
       0,
       true,
       {},
       kBufferToPrinter.text},
      {"a write fails",
       kBufferToPrinter,
       PrinterFault::Write,
       400,
       true,
       kBufferToPrinter.text,
       {}},
      {"close fails", kBufferToPrinter, PrinterFault::Close, 0, true, kBufferToPrinter.text, {}},
      {"laser: no printer at open",
       kBufferToLaser,
       PrinterFault::Open,
       0,
       false,
       {},
       kSoftFont.text},
      {"laser: a write of the font fails", kBufferToLaser, PrinterFault::Write, 100, false,
       kSoftFont.text, kBufferToLaser.text},
      {"laser: a write of the buffer fails",
       kBufferToLaser,
       PrinterFault::Write,
       700,
       false,
       kBufferToLaser.text,
       {}},
      {"laser: close fails",
       kBufferToLaser,
       PrinterFault::Close,
       0,
       false,
       kBufferToLaser.text,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh platform for each case, so that faults, counters, jobs and the key script don't
    // carry over.
    WatchedPlatform platform;
    platform::SetCurrent(&platform);
    Write("KVELAN.LSF", font);
    Write(kPrintBufferName, buffer);
    platform.SetPrinterFault(c.fault, c.after);
    if (c.pointerShown) platform.ShowPointer();
    // Taken after the pointer is set up, to check that the failed send leaves the hide count as it
    // found it, whether the run had the pointer shown or hidden.
    const int hidden = platform.PointerHideCount();
    platform.Key(input::kEscape, 100);  // closes the message box
    drawn_.clear();
    // Starts as true so that the check below passes only if the send really returned false.
    bool sent = true;
    const auto ending = RunToEnd(platform, [&] { sent = c.copy.send(); });
    EXPECT_EQ(ending.code, -1) << "the program goes on";
    EXPECT_FALSE(sent);
    EXPECT_TRUE(Drew(kUnreachable));
    EXPECT_TRUE(platform.ScriptDone()) << "the box waited for the user";
    EXPECT_EQ(platform.waitsWithPointerHidden, 0) << "the pointer shows in the box";
    EXPECT_EQ(platform.drawingsWithPointerShown, 0);
    EXPECT_EQ(platform.PointerHideCount(), hidden);
    EXPECT_TRUE(c.progress.empty() || Drew(c.progress));
    EXPECT_TRUE(c.notDrawn.empty() || !Drew(c.notDrawn));
    EXPECT_TRUE(platform.PrintedJobs().empty());
    EXPECT_FALSE(platform.PrinterJobOpen()) << "the job is given up";
    EXPECT_EQ(ReadFile(kPrintBufferName), buffer) << "the buffer stays";
  }
}

TEST_F(PrinterCopy, MissingSourcesEndTheProgram) {
  struct Case {
    const Copy& copy;
    const char* missing;
    std::string message;
  };
  const Case cases[] = {
      {kBufferToPrinter, kPrintBufferName, "Невозможно Чтение Из Буфера Принтера"},
      {kBufferToLaser, "KVELAN.LSF", "Acces Denied To File <KVELAN.LSF>"},
      {kBufferToLaser, kPrintBufferName, "Невозможно Чтение Из Буфера Принтера"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.copy.name << " without " << c.missing);
    // Both sources are written anew and just one removed, so the message can come only from the
    // file named in the case.
    Write("KVELAN.LSF", {1, 2, 3});
    Write(kPrintBufferName, {4, 5, 6});
    std::filesystem::remove(c.missing);
    const auto ending = RunToEnd(platform_, [&] { c.copy.send(); });
    EXPECT_EQ(ending.code, 1);
    EXPECT_EQ(ending.LastLine(), ErrorLine(c.message));
    // Holds for the laser run without a buffer too: although its font is there, no job of the font
    // alone is left printed.
    EXPECT_TRUE(Jobs().empty());
  }
}

}  // namespace
}  // namespace kvelan::printing

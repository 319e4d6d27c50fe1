/*
 * Drives the platform layer without a display and checks what a program would read back from it.
 * Most tests queue a script of timed key, pointer, snapshot or quit steps on a HeadlessPlatform,
 * then call WaitForInputOrFrame, which moves the simulated clock and applies the due step; plain
 * reads leave the clock and the script alone. Delays run from the moment the previous step was
 * applied, so the order of queueing matters. The pointer driver, input state and key queue are
 * also tested directly. The picture tests share one planar surface with a known colour at each
 * pixel and compare pixels, PNG files and composed frames against it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/frame.h"
#include "platform/headless.h"
#include "platform/input_state.h"
#include "platform/key_queue.h"
#include "platform/png.h"

namespace kvelan::platform {
namespace {

// --- Pointer driver
// ------------------------------------------------------------------------------------

struct VisibilityCase {
  const char* calls;  // S show, H hide, after a reset
  bool visible;
  // Hides not yet undone by a show; the pointer is visible at 0, and a show at 0 leaves it there.
  int hideCount;
};
// GoogleTest finds this by argument-dependent lookup and prints the call string in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << '"' << c.calls << '"'; }

class PointerVisibility : public testing::TestWithParam<VisibilityCase> {};

TEST_P(PointerVisibility, NestsLikeThePcDriver) {
  HeadlessPlatform platform;
  platform.PointerReset();
  // Any letter but S counts as a hide. "SHHS" runs from 1 after the reset through 0, 1 and 2 back
  // to 1, so the pointer is still hidden.
  for (const char* c = GetParam().calls; *c; ++c)
    *c == 'S' ? platform.ShowPointer() : platform.HidePointer();
  EXPECT_EQ(platform.PointerVisible(), GetParam().visible);
  EXPECT_EQ(platform.PointerHideCount(), GetParam().hideCount);
}

INSTANTIATE_TEST_SUITE_P(Calls, PointerVisibility,
                         testing::Values(VisibilityCase{"", false, 1},  // reset hides
                                         VisibilityCase{"S", true, 0},
                                         VisibilityCase{"SS", true, 0},  // never beyond visible
                                         VisibilityCase{"SSH", false, 1},
                                         VisibilityCase{"SHH", false, 2},
                                         VisibilityCase{"SHHS", false, 1},  // two hides, one show
                                         VisibilityCase{"SHHSS", true, 0}),
                         [](const auto& info) {
                           // Test name suffixes must be unique, not empty and made of letters and
                           // digits. The prefix gives the empty call string a valid name, and
                           // "SHH" becomes ResetShowHideHide.
                           std::string name = "Reset";
                           for (const char* c = info.param.calls; *c; ++c)
                             name += *c == 'S' ? "Show" : "Hide";
                           return name;
                         });

TEST(PointerDriver, ResetCentresHidesAndGivesBackTheWholeScreen) {
  HeadlessPlatform platform;
  // The first reset gives a known start; the calls up to the second one then change each thing
  // that the second has to restore.
  platform.PointerReset();
  platform.ShowPointer();
  platform.LimitPointerX(100, 200);
  platform.LimitPointerY(100, 200);
  platform.SetPointerPosition(150, 150);
  platform.Press(kLeftButton);
  platform.RequestQuit(1000);
  // One wait takes in one event: the press is applied, and the quit due 1000 ms later stays in the
  // script.
  platform.WaitForInputOrFrame();
  // Without a button held here, the zero expected after the reset would prove nothing.
  ASSERT_EQ(platform.PointerButtons(), kLeftButton);

  EXPECT_TRUE(platform.PointerReset());
  EXPECT_FALSE(platform.PointerVisible());
  int x = 0, y = 0;
  platform.PointerPosition(x, y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
  EXPECT_EQ(platform.PointerButtons(), 0);
  // (0, 479) lies outside 100 to 200 on both axes, so arriving there shows that the reset dropped
  // the limits.
  platform.SetPointerPosition(0, 479);
  platform.PointerPosition(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
}

struct LimitCase {
  // Also the suffix of the test's name, so letters and digits only, and different for each case.
  const char* name;
  // Both ends belong to the range, and their order does not matter: 200, 100 is the range 100 to
  // 200, so a move to x 10 ends at 100.
  int x1, x2, y1, y2;  // as given, possibly reversed
  int moveX, moveY;
  int x, y;  // where the pointer ends
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class PointerLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(PointerLimits, ClampMovesAndSetPositions) {
  const LimitCase& c = GetParam();
  // Scripted moves and direct positioning must clamp alike. Each way gets a new platform, so the
  // second cannot pass on the position left by the first.
  for (const bool scripted : {true, false}) {
    HeadlessPlatform platform;
    platform.LimitPointerX(c.x1, c.x2);
    platform.LimitPointerY(c.y1, c.y2);
    if (scripted) {
      platform.Move(c.moveX, c.moveY);
      // A scripted move takes effect in the wait; without it the pointer would still be read at
      // its old place.
      platform.WaitForInputOrFrame();
    } else {
      platform.SetPointerPosition(c.moveX, c.moveY);
    }
    // Starts from a position no case expects, so a coordinate left unwritten fails the test.
    int x = -1, y = -1;
    platform.PointerPosition(x, y);
    EXPECT_EQ(x, c.x) << (scripted ? "scripted move" : "set position");
    EXPECT_EQ(y, c.y) << (scripted ? "scripted move" : "set position");
  }
}

// Each axis is clamped by itself. In the last case x limits of -50 to 9000 shrink to 0 to 639 and
// y limits of -1 to 500 to 0 to 479, which turns (700, -3) into (639, 0).
INSTANTIATE_TEST_SUITE_P(
    Ranges, PointerLimits,
    testing::Values(LimitCase{"Inside", 100, 200, 50, 60, 150, 55, 150, 55},
                    LimitCase{"BelowBoth", 100, 200, 50, 60, 0, 0, 100, 50},
                    LimitCase{"AboveBoth", 100, 200, 50, 60, 639, 479, 200, 60},
                    LimitCase{"ReversedRanges", 200, 100, 60, 50, 10, 470, 100, 60},
                    LimitCase{"TheScreensEdges", 0, 639, 0, 479, -5, 900, 0, 479},
                    LimitCase{"RangesClippedToTheScreen", -50, 9000, -1, 500, 700, -3, 639, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerDriver, LimitingMovesThePointerInside) {
  HeadlessPlatform platform;  // centred at (320, 240)
  platform.LimitPointerX(400, 500);
  platform.LimitPointerY(10, 20);
  int x = 0, y = 0;
  platform.PointerPosition(x, y);
  // Setting a range clamps the present position at once, without a move: 320 is below 400 to 500
  // and goes to the lower end, 240 is above 10 to 20 and goes to the upper.
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 20);
}

// The window may take in a press and its release between two reads of the program.
TEST(InputState, APressReleasedBeforeTheProgramLooksIsSeenOnce) {
  InputState input;
  input.ButtonPressed(kLeftButton);
  input.ButtonReleased(kLeftButton);
  EXPECT_TRUE(input.Pending());
  // The button is already up, but the press is kept until it is taken once; the second take
  // reports the present state.
  EXPECT_EQ(input.Pointer().TakeButtons(), kLeftButton);
  EXPECT_EQ(input.Pointer().TakeButtons(), 0);
  EXPECT_FALSE(input.Pending());
}

TEST(InputState, AWaitReturnsAtOnceOnlyForWhatArrivedSinceThePreviousOne) {
  InputState input;
  EXPECT_FALSE(input.ArrivedSinceWait());
  input.PointerMovedTo(5, 5);
  EXPECT_TRUE(input.ArrivedSinceWait());
  // Clears the mark of news but takes no input away, so whatever comes next counts as new again.
  input.MarkWaited();
  EXPECT_FALSE(input.ArrivedSinceWait());
  input.KeyTyped('a');
  EXPECT_TRUE(input.ArrivedSinceWait());
  EXPECT_EQ(input.ReadKey(), 'a');
  EXPECT_EQ(input.ReadKey(), 0) << "nothing pending: no wait, no code";
}

// Takes in the script until it is used up, recording each change of the buttons.
std::vector<uint8_t> ButtonChanges(HeadlessPlatform& platform) {
  std::vector<uint8_t> seen;
  while (!platform.QuitRequested()) {
    // Read before the wait, so the list opens with the state before the first step. Equal
    // neighbours are merged, which leaves steps without a button change out of the list.
    const uint8_t buttons = platform.PointerButtons();
    if (seen.empty() || seen.back() != buttons) seen.push_back(buttons);
    platform.WaitForInputOrFrame();
  }
  return seen;
}

// The buttons are bits of one mask: releasing the right one while the middle one is held clears
// its own bit and leaves the other.
TEST(PointerDriver, ButtonsAreIndependent) {
  HeadlessPlatform platform;
  platform.Press(kRightButton);
  platform.Press(kMiddleButton, 10);
  platform.Release(kRightButton, 10);
  platform.Release(kMiddleButton, 10);
  EXPECT_EQ(
      ButtonChanges(platform),
      (std::vector<uint8_t>{0, kRightButton, kRightButton | kMiddleButton, kMiddleButton, 0}));
}

// --- Script timing
// --------------------------------------------------------------------------------------

TEST(HeadlessScript, ReadsNeverMoveTheClockAWaitJumpsToTheNextStep) {
  HeadlessPlatform platform;
  platform.Move(10, 20, 2000);
  // Without a delay the key is due at the same 2000 ms as the move, yet it takes a second wait to
  // arrive.
  platform.Key('a');
  int x = -1, y = -1;
  platform.PointerPosition(x, y);
  EXPECT_FALSE(platform.KeyAvailable());
  // An empty queue reads as 0, which is also the first code of a two-code key; KeyAvailable tells
  // the two apart.
  EXPECT_EQ(platform.ReadKey(), 0);
  EXPECT_EQ(platform.PointerButtons(), 0);
  EXPECT_EQ(platform.Milliseconds(), 0u);
  EXPECT_EQ(x, 320) << "still centred";
  platform.WaitForInputOrFrame();
  platform.PointerPosition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(platform.Milliseconds(), 2000u);
  EXPECT_FALSE(platform.KeyAvailable()) << "one event per wait";
  platform.WaitForInputOrFrame();
  EXPECT_EQ(platform.ReadKey(), 'a');
  EXPECT_EQ(platform.Milliseconds(), 2000u);
  EXPECT_EQ(platform.InputWaits(), 2u);
}

// Every event of a script is seen on its own, however close the next one follows: a release
// before the press after it, a press at the spot it was made.
TEST(HeadlessScript, EveryEventIsSeenOnItsOwn) {
  HeadlessPlatform platform;
  platform.Press();
  platform.Release(kLeftButton, 300);
  platform.Move(50, 60);
  platform.Press();
  platform.Release();
  platform.RequestQuit(10);
  EXPECT_EQ(ButtonChanges(platform), (std::vector<uint8_t>{0, kLeftButton, 0, kLeftButton, 0}));
  // The delays add up, 300 + 10; steps queued without one take no time.
  EXPECT_EQ(platform.Milliseconds(), 310u);
}

TEST(HeadlessScript, DrawingPacesTheWaitsToOneFrameEach) {
  HeadlessPlatform platform;
  platform.Key('a', 50);
  int passes = 0;
  while (!platform.KeyAvailable()) {
    // Marks a frame to be shown, which makes the wait end at that frame. Without this call the
    // first wait would jump straight to the key at 50 ms and the loop would make one pass.
    platform.SurfaceChanged();
    platform.WaitForInputOrFrame();
    ++passes;
  }
  EXPECT_EQ(passes, 4);  // frames 0, 1, 2 and 3, which starts after 50 ms
  EXPECT_EQ(platform.Milliseconds(), 50u);
  // Due at 50 + 300 = 350 ms. The unread 'a' does not hold the next wait back.
  platform.Key('b', 300);
  platform.WaitForInputOrFrame();  // nothing drawn since: the clock jumps
  EXPECT_EQ(platform.Milliseconds(), 350u);
}

TEST(HeadlessScript, HeldPressUnderARetraceLoopLastsItsFrames) {
  HeadlessPlatform platform;
  platform.Press(kLeftButton);
  platform.Release(kLeftButton, 500);
  // Applies the press at 0 ms, so the loop below starts with the button down.
  platform.WaitForInputOrFrame();
  int frames = 0;
  while (platform.PointerButtons() != 0) {
    platform.WaitFrame();
    platform.SurfaceChanged();
    platform.WaitForInputOrFrame();  // shows the frame, without waiting for another
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // 30 frames of 1/60 s reach 500 ms
  // The same count as the passes: the input waits in the loop added no frames of their own.
  EXPECT_EQ(platform.FramesWaited(), 30u);
  EXPECT_EQ(platform.Milliseconds(), 500u);
}

TEST(HeadlessScript, DelaysCountFromWhenThePreviousStepWasApplied) {
  HeadlessPlatform platform;
  platform.Key('a', 100);
  platform.Key('b', 100);
  // Moves the clock but applies no step, so 'a' is still out of reach although it was due at 100
  // ms.
  platform.Pause(1000);  // the program is busy past both due times
  EXPECT_FALSE(platform.KeyAvailable());
  platform.WaitForInputOrFrame();
  EXPECT_EQ(platform.ReadKey(), 'a');
  EXPECT_EQ(platform.Milliseconds(), 1000u);
  platform.WaitForInputOrFrame();
  EXPECT_EQ(platform.ReadKey(), 'b');
  // 'a' was applied late, at 1000 ms, so 'b' follows at 1000 + 100 and not at 200.
  EXPECT_EQ(platform.Milliseconds(), 1100u);
}

TEST(HeadlessScript, EndOfScriptRaisesQuitOnceNothingIsPending) {
  HeadlessPlatform platform;
  platform.Key('a');
  platform.WaitForInputOrFrame();  // applies the key
  EXPECT_FALSE(platform.QuitRequested());
  platform.WaitForInputOrFrame();  // a pending key is news, not idleness
  EXPECT_FALSE(platform.QuitRequested());
  EXPECT_EQ(platform.ReadKey(), 'a');
  platform.WaitForInputOrFrame();
  EXPECT_TRUE(platform.QuitRequested());

  // A key left unread holds the quit back, which could keep a program that ignores its keys
  // looping for good; a limit on the simulated clock ends the loop.
  HeadlessPlatform neverRead;
  neverRead.Key('a');
  while (!neverRead.QuitRequested()) neverRead.WaitForInputOrFrame();
  EXPECT_GT(neverRead.Milliseconds(), 10000u) << "given up 10 s after the last step";
  EXPECT_LT(neverRead.Milliseconds(), 10200u);
}

TEST(HeadlessScript, ScriptedQuitStep) {
  HeadlessPlatform platform;
  platform.RequestQuit(250);
  platform.Key('a', 10);
  platform.WaitForInputOrFrame();
  EXPECT_TRUE(platform.QuitRequested());
  EXPECT_EQ(platform.Milliseconds(), 250u);
  // The quit does not discard the rest of the script: the key due 10 ms later is still queued.
  EXPECT_FALSE(platform.ScriptDone());
}

TEST(HeadlessKeyboard, CodesInOrderWithTwoCodeKeys) {
  HeadlessPlatform platform;
  platform.Key("Ж"_cp[0]);
  platform.TwoCodeKey(72);
  platform.Key(13, 5);
  platform.TwoCodeKey(134);
  platform.Key(27);
  std::vector<uint8_t> codes;
  // The inner loop empties the queue after each wait, because a two-code key takes two reads: 0,
  // then its code.
  for (platform.WaitForInputOrFrame(); !platform.QuitRequested(); platform.WaitForInputOrFrame())
    while (platform.KeyAvailable()) codes.push_back(platform.ReadKey());
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x86, 0, 72, 13, 0, 134, 27}));
}

TEST(KeyQueue, FullBufferDropsWholeKeys) {
  KeyQueue queue;
  // Fills all places but one. The codes are cut to a byte while the loop that pops them compares
  // with the full index, so this works for capacities up to 257.
  for (std::size_t i = 0; i + 1 < KeyQueue::kCapacity; ++i)
    ASSERT_TRUE(queue.Push(static_cast<uint8_t>(i)));
  const uint8_t twoCodes[2] = {0, 72};
  // Half a key would leave a lone 0 that makes the next code read as its second half. The refusal
  // must also leave the last place free for the 99.
  EXPECT_FALSE(queue.Push(twoCodes, 2));  // one place left: not split
  EXPECT_TRUE(queue.Push(99));
  EXPECT_FALSE(queue.Push(100));
  for (std::size_t i = 0; i + 1 < KeyQueue::kCapacity; ++i) ASSERT_EQ(queue.Pop(), i);
  EXPECT_TRUE(queue.Push(twoCodes, 2));  // wraps around the end
  EXPECT_EQ(queue.Pop(), 99);
  EXPECT_EQ(queue.Pop(), 0);
  EXPECT_EQ(queue.Pop(), 72);
  EXPECT_TRUE(queue.Empty());
}

// --- Console, exit, probes
// ---------------------------------------------------------------------------

TEST(HeadlessConsole, LinesAreKeptAsUtf8) {
  HeadlessPlatform platform;
  platform.WriteConsoleLine("Квеланы Ларимовецкой Области:"_cp);
  platform.WriteConsoleLine("       Нормальное завершение..."_cp);
  EXPECT_EQ(platform.ConsoleLinesUtf8(),
            (std::vector<std::string>{"Квеланы Ларимовецкой Области:",
                                      "       Нормальное завершение..."}));
}

TEST(HeadlessConsole, ExitThrowsItsCode) {
  HeadlessPlatform platform;
  platform.EnterGraphicsMode();
  try {
    // Exit throws instead of ending the process, so the test runner goes on; returning normally
    // would reach the FAIL.
    platform.Exit(1);
    FAIL() << "Exit returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
  }
}

TEST(HeadlessProbes, AreInjected) {
  HeadlessPlatform platform;
  // Designated initializers must follow the order in which the struct declares its fields. The
  // pointer's presence comes back as the result of PointerReset.
  platform.SetProbes({.pointerPresent = false,
                      .displaySuitable = false,
                      .availableMemory = 299999,
                      .freeDiskSpace = 89999});
  EXPECT_FALSE(platform.PointerReset());
  EXPECT_FALSE(platform.DisplaySuitable());
  EXPECT_EQ(platform.AvailableMemory(), 299999u);
  EXPECT_EQ(platform.FreeDiskSpace(), 89999u);
}

// --- Surface, pixels, pictures
// ------------------------------------------------------------------------

// Each of the 16 colours in a 40-pixel band, and one odd pixel of colour 9 at (3, 1).
class PatternSurface : public testing::Test {
 protected:
  void SetUp() override {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) Put(x, y, x / 40);
    // Sits in the band of colour 0, so its neighbours differ from it and a read that is off by one
    // pixel shows.
    Put(3, 1, 9);
  }
  // Bit n of the colour goes to plane n, and the leftmost of eight pixels is the top bit. Colour 9
  // at (3, 1) uses mask 0x80 >> 3 = 0x10 in the first byte of row 1, set in planes 0 and 3 and
  // cleared in 1 and 2.
  void Put(int x, int y, int colour) {
    const int offset = y * kBytesPerRow + x / 8;
    const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int plane = 0; plane < 4; ++plane) {
      if (colour >> plane & 1) surface.planes[plane][offset] |= bit;
      else surface.planes[plane][offset] &= static_cast<uint8_t>(~bit);
    }
  }
  // Holds for the pattern as SetUp leaves it, not for pixels a test changes later.
  static int Expected(int x, int y) { return x == 3 && y == 1 ? 9 : x / 40; }

  Surface surface{};
};

TEST_F(PatternSurface, PixelReadsThePlanes) {
  HeadlessPlatform platform;
  EXPECT_EQ(platform.Pixel(3, 1), 0);  // nothing attached
  platform.AttachSurface(&surface);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(platform.Pixel(x, 100), x / 40) << x;
  EXPECT_EQ(platform.Pixel(3, 1), 9);
  EXPECT_EQ(platform.Pixel(2, 1), 0);
  EXPECT_EQ(platform.Pixel(639, 479), 15);
}

TEST_F(PatternSurface, SnapshotStepWritesThePictureAsItIsThen) {
  const std::string path = std::string(KVELAN_BINARY_DIR) + "/platform_snapshot_test.png";
  // Removes the file of an earlier run, which could otherwise pass for this one's.
  std::remove(path.c_str());
  HeadlessPlatform platform;
  platform.AttachSurface(&surface);
  platform.Snapshot(path, 100);
  platform.Key(27, 100);
  platform.WaitForInputOrFrame();  // jumps to the snapshot, then to the key
  Put(600, 400, 0);                // drawn after it
  platform.WaitForInputOrFrame();
  IndexedPicture picture;
  std::string error;
  ASSERT_TRUE(ReadPng(path, picture, error)) << error;
  ASSERT_EQ(picture.width, kScreenWidth);
  ASSERT_EQ(picture.height, kScreenHeight);
  // Steps of 7 skip rows 1 and 400, so the two special pixels are checked by themselves below.
  for (int y = 0; y < kScreenHeight; y += 7)
    for (int x = 0; x < kScreenWidth; ++x)
      ASSERT_EQ(picture.At(x, y), Expected(x, y)) << x << "," << y;
  EXPECT_EQ(picture.At(3, 1), 9);
  // Still the band's colour 600 / 40 = 15; a picture taken after the later Put would hold 0.
  EXPECT_EQ(picture.At(600, 400), 15);
}

TEST_F(PatternSurface, FrameHasTheSixteenColours) {
  std::vector<uint32_t> frame(kFramePixels);
  ConvertSurface(surface, frame.data());
  for (int y = 0; y < kScreenHeight; y += 13)
    for (int x = 0; x < kScreenWidth; ++x)
      ASSERT_EQ(frame[y * kScreenWidth + x], 0xFF000000u | kPalette[Expected(x, y)])
          << x << "," << y;
  EXPECT_EQ(frame[1 * kScreenWidth + 3], 0xFF5555FFu);
  // Colour 6 is brown in the standard palette: its green is 0x55, not the 0xAA that the pattern of
  // the other dark colours suggests.
  EXPECT_EQ(FrameColour(6), 0xFFAA5500u);
}

TEST_F(PatternSurface, PointerIsDrawnOverTheFrameAndClipped) {
  std::vector<uint32_t> frame(kFramePixels);
  ConvertSurface(surface, frame.data());
  const std::vector<uint32_t> plain = frame;
  DrawPointer(frame.data(), 100, 100);
  const auto at = [&](int x, int y) { return frame[y * kScreenWidth + x]; };
  EXPECT_EQ(at(100, 100), FrameColour(0));                   // the tip is outline
  EXPECT_EQ(at(101, 105), FrameColour(15));                  // inside the arrow
  EXPECT_EQ(at(110, 100), plain[100 * kScreenWidth + 110]);  // beside it, untouched
  EXPECT_EQ(at(100, 99), plain[99 * kScreenWidth + 100]);
  int changed = 0;
  // Each comparison adds 0 or 1. The background at the tip is colour 100 / 40 = 2, so outline and
  // face both differ from it.
  for (int i = 0; i < kFramePixels; ++i) changed += frame[i] != plain[i];
  EXPECT_GT(changed, 40);
  EXPECT_LT(changed, kPointerSize * kPointerSize);

  std::vector<uint32_t> edge = plain;
  // Leaves 5 columns and 10 rows on the screen. Without clipping, the rest of each row would land
  // at the left of the next one, and the lowest rows past the end of the vector.
  DrawPointer(edge.data(), 635, 470);  // runs off the right and bottom edges
  EXPECT_EQ(edge[470 * kScreenWidth + 635], FrameColour(0));
  DrawPointer(edge.data(), -3, -8);
  EXPECT_EQ(edge[0], FrameColour(15));  // (3, 8) of the arrow is its face
}

TEST_F(PatternSurface, ComposedFrameIsTheSurfaceWithThePointerAsItLooks) {
  std::vector<uint32_t> expected(kFramePixels), frame(kFramePixels);
  ConvertSurface(surface, expected.data());
  ComposeFrame(&surface, PointerLook{}, frame.data());
  EXPECT_EQ(frame, expected);  // a hidden pointer is not drawn
  // The expected frame is built from the two separate steps, so composing must match converting
  // and then drawing.
  DrawPointer(expected.data(), 33, 44);
  ComposeFrame(&surface, PointerLook{true, 33, 44}, frame.data());
  EXPECT_EQ(frame, expected);
  ComposeFrame(nullptr, PointerLook{}, frame.data());  // before a surface is attached: black
  EXPECT_EQ(frame, std::vector<uint32_t>(kFramePixels, FrameColour(0)));

  PointerDriver pointer;
  pointer.Reset();
  // A driver just reset is hidden, so its look equals the default one, which ComposeFrame does not
  // draw.
  EXPECT_EQ(LookOf(pointer), PointerLook{});
  pointer.Show();
  pointer.MoveTo(33, 44);
  EXPECT_EQ(LookOf(pointer), (PointerLook{true, 33, 44}));
}

}  // namespace
}  // namespace kvelan::platform

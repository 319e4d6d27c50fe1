/*
 * Plays scripts on a headless platform and checks the action, pointer position and clock reading
 * the input layer gives for them. A test first queues moves, buttons, keys and quits, each with an
 * optional delay in milliseconds after the step before; the waiting calls then play the script
 * forward. Once nothing is left to play, a wait ends in a quit, which reaches the test as an
 * exception. The current platform and the quit handler outlive a single call, so a test that
 * changes the platform sets it back to the fixture's.
 */
#include "input/input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/headless.h"

namespace kvelan::input {
namespace {

using platform::HeadlessPlatform;

struct QuitCalled {};
void ThrowQuit() { throw QuitCalled{}; }

// The input layer over a headless platform; the quit handler throws so a test sees it.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetCurrent(&host);
    SetQuitHandler(ThrowQuit);
  }
  // The platform pointer is cleared while host still exists; left set, it would dangle once the
  // fixture is destroyed.
  void TearDown() override {
    SetQuitHandler(nullptr);
    platform::SetCurrent(nullptr);
  }
  void ExpectPointerAt(int x, int y) {
    int16_t px = -1, py = -1;
    GetPointerPosition(px, py);
    EXPECT_EQ(px, x);
    EXPECT_EQ(py, y);
  }

  HeadlessPlatform host;
};

struct KeyCase {
  const char* name;
  uint8_t code;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyAsClick : public InputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyAsClick, ActsAsAClickAtThePointerAndIsConsumed) {
  host.Move(123, 321);
  host.Key(GetParam().code, 50);
  host.Key(kEscape, 1000);
  // The wait ends at the key, 50 ms in, without running on to Escape, which is due at 1050.
  EXPECT_EQ(WaitForAction(), Action::Click);
  EXPECT_EQ(host.Milliseconds(), 50u);
  ExpectPointerAt(123, 321);
  WaitForRelease();                            // no button is down
  EXPECT_EQ(WaitForAction(), Action::Escape);  // the key was used up by the first
}

// The Cyrillic letter is a byte above 127; the cast keeps its code positive where char is signed.
INSTANTIATE_TEST_SUITE_P(Keys, KeyAsClick,
                         testing::Values(KeyCase{"Enter", kEnter}, KeyCase{"LetterA", 'a'},
                                         KeyCase{"Space", ' '},
                                         KeyCase{"CyrillicZhe", static_cast<uint8_t>("Ж"_cp[0])}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TwoCodeKeyActsAsTwoClicks) {
  host.Move(10, 10);
  host.TwoCodeKey(80, 20);  // cursor down
  EXPECT_EQ(WaitForAction(), Action::Click);
  EXPECT_EQ(WaitForAction(), Action::Click);
  EXPECT_THROW(WaitForAction(), QuitCalled);  // nothing left: the script's end quits
}

TEST_F(InputTest, EscapeLeavesAndNeverClicks) {
  host.Key(kEscape);
  host.TwoCodeKey(72);
  host.Key(kEscape);
  // The two codes of key 72 come out as the clicks between the two Escapes: order is kept and
  // neither code is taken for Escape.
  EXPECT_EQ(WaitForAction(), Action::Escape);
  EXPECT_EQ(WaitForAction(), Action::Click);
  EXPECT_EQ(WaitForAction(), Action::Click);
  EXPECT_EQ(WaitForAction(), Action::Escape);
}

struct ButtonCase {
  const char* name;
  uint8_t button;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class AnyButton : public InputTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(AnyButton, ClicksLikeTheLeftOneAndIsWaitedFor) {
  host.Move(200, 100);
  // Delays add up: the press is due at 40, the release at 340 and the key at 440, so the release
  // wait must stop at 340 and leave the key pending.
  host.Press(GetParam().button, 40);
  host.Release(GetParam().button, 300);
  host.Key('z', 100);
  EXPECT_EQ(WaitForAction(), Action::Click);
  ExpectPointerAt(200, 100);
  EXPECT_EQ(host.Milliseconds(), 40u);
  WaitForRelease();
  EXPECT_EQ(host.Milliseconds(), 340u);
  EXPECT_EQ(WaitForAction(), Action::Click);  // the key after it
  EXPECT_EQ(host.ScriptDone(), true);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AnyButton,
                         testing::Values(ButtonCase{"Left", platform::kLeftButton},
                                         ButtonCase{"Right", platform::kRightButton},
                                         ButtonCase{"Middle", platform::kMiddleButton}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, QuickClickIsNotMissed) {
  // Press and release both fall at time 0, so the button may never be seen down by a poll; the
  // click still has to be reported, and the release wait must not move the clock.
  host.Click(5, 6);
  host.Key(kEscape, 1000);
  EXPECT_EQ(WaitForAction(), Action::Click);
  ExpectPointerAt(5, 6);
  WaitForRelease();
  EXPECT_EQ(host.Milliseconds(), 0u);
  EXPECT_EQ(WaitForAction(), Action::Escape);
}

// Every action of a script is handled where it was made, however soon the next one follows:
// reading the pointer after an action never waits for the next step.
TEST_F(InputTest, EachActionIsTakenWhereItWasMade) {
  struct Seen {
    Action action;
    int x, y;
    bool operator==(const Seen&) const = default;
  };
  struct Case {
    const char* name;
    void (*script)(HeadlessPlatform&);
    std::vector<Seen> seen;
  };
  const Case cases[] = {
      {"two clicks at one spot, then a move",
       [](HeadlessPlatform& p) {
         // The second press comes at 200 ms and the last move at 400; if reading the pointer let
         // the script run on, the second click would be recorded at 390,440.
         p.Click(600, 380);
         p.Move(600, 380, 200);
         p.Press();
         p.Release();
         p.Move(390, 440, 200);
       },
       {{Action::Click, 600, 380}, {Action::Click, 600, 380}}},
      {"two keys at one spot, then a move",
       [](HeadlessPlatform& p) {
         p.Move(600, 380);
         p.Key(kEnter, 200);
         p.Key(kEnter, 200);
         p.Move(390, 440, 200);
       },
       {{Action::Click, 600, 380}, {Action::Click, 600, 380}}},
      {"a two-code key, then a move at once",
       [](HeadlessPlatform& p) {
         p.Move(600, 380);
         p.TwoCodeKey(80, 200);
         p.Move(390, 440);
       },
       {{Action::Click, 600, 380}, {Action::Click, 600, 380}}},
      {"a hold, then at once a click elsewhere",
       [](HeadlessPlatform& p) {
         p.Move(600, 380);
         p.Press();
         // The release wait has to stop at this step; the click at 390,440 follows with no delay
         // and must be left for the next wait.
         p.Release(platform::kLeftButton, 500);
         p.Click(390, 440);
       },
       {{Action::Click, 600, 380}, {Action::Click, 390, 440}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new platform per case starts time and pending input afresh. It is destroyed at the end of
    // the pass, which is why host is made current again after the loop.
    HeadlessPlatform run;
    platform::SetCurrent(&run);
    c.script(run);
    // A screen loop whose controls take no time: handled at the pointer, then the release.
    std::vector<Seen> seen;
    // The quit thrown when the script is used up is the normal way out, so by then the list holds
    // every action taken.
    try {
      for (;;) {
        const Action action = WaitForAction();
        int16_t x = 0, y = 0;
        GetPointerPosition(x, y);
        seen.push_back({action, x, y});
        if (action == Action::Click) WaitForRelease();
      }
    } catch (const QuitCalled&) {
    }
    EXPECT_EQ(seen, c.seen);
  }
  platform::SetCurrent(&host);
}

TEST_F(InputTest, KeysTypedDuringLongWorkStayPending) {
  host.Key('a');
  host.Key(kEscape, 10);
  host.Pause(5000);  // the program draws for a while without polling
  EXPECT_EQ(WaitForAction(), Action::Click);
  EXPECT_EQ(WaitForAction(), Action::Escape);
}

TEST_F(InputTest, ReadKeyWaitsAndAQuitEndsTheWait) {
  host.Key('k', 500);
  EXPECT_EQ(ReadKey(), 'k');
  EXPECT_EQ(host.Milliseconds(), 500u);
  host.RequestQuit(100);
  EXPECT_THROW(ReadKey(), QuitCalled);
}

TEST_F(InputTest, EveryPollHandsAQuitToTheHandler) {
  // The unary plus turns each lambda into a plain function pointer; the lambdas have different
  // types and could not share one list otherwise.
  const auto polls = {+[] { ButtonDown(); },
                      +[] { NoButtonDown(); },
                      +[] { KeyAvailable(); },
                      +[] {
                        int16_t x, y;
                        GetPointerPosition(x, y);
                      },
                      +[] { WaitForAction(); },
                      +[] { WaitForRelease(); },
                      +[] { WaitForInputOrFrame(); }};
  for (const auto poll : polls) {
    HeadlessPlatform fresh;
    platform::SetCurrent(&fresh);
    fresh.RequestQuit();
    fresh.WaitForInputOrFrame();  // the platform takes the request in
    EXPECT_THROW(poll(), QuitCalled);
  }
  platform::SetCurrent(&host);
}

TEST_F(InputTest, WithoutAHandlerAQuitExitsNormally) {
  SetQuitHandler(nullptr);
  host.RequestQuit(10);
  try {
    WaitForAction();
    FAIL() << "WaitForAction returned";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST_F(InputTest, LimitPointerTakesTheXRangeThenTheYRange) {
  // The arguments are left, top, right and bottom: 0,0 is held to 10,20 and 600,400 to 30,40. The
  // bounds are inclusive, as 639,479 below shows.
  LimitPointer(10, 20, 30, 40);
  host.Move(0, 0);
  host.Move(600, 400, 10);
  WaitForInputOrFrame();
  ExpectPointerAt(10, 20);
  WaitForInputOrFrame();
  ExpectPointerAt(30, 40);
  LimitPointer(0, 0, 639, 479);
  SetPointerPosition(639, 479);
  ExpectPointerAt(639, 479);
}

TEST_F(InputTest, MousePresentResetsTheDriver) {
  ShowPointer();
  SetPointerPosition(1, 1);
  // The question has side effects: afterwards the hide count is 1 and the pointer has gone from
  // 1,1 to 320,240, the middle of the 640 by 480 screen.
  EXPECT_TRUE(MousePresent());
  EXPECT_EQ(host.PointerHideCount(), 1);
  ExpectPointerAt(320, 240);
  host.SetProbes({.pointerPresent = false});
  EXPECT_FALSE(MousePresent());
}

}  // namespace
}  // namespace kvelan::input

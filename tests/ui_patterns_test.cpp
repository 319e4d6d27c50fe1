/*
 * Checks the interaction patterns: press feedback, button presses, scrolling while held and the
 * modal loop. Each test queues timed events. Except for the modal loop, which fetches its own,
 * WaitForAction takes the press and the pattern then runs while the button is still down. The
 * headless clock, frame counter and pointer hide count show when things were drawn and whether the
 * pointer was left as it should be.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/unit.h"
#include "input/input.h"
#include "tests/ui_fixture.h"
#include "ui/patterns.h"

namespace kvelan::ui {
namespace {

using testing::UiScreen;

class UiPatterns : public UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    InitButton(down_, 40, 40, "Dn", 0);
    // The button covers 586..625 by 367..406. Pixel (587, 368) is the first of its bevel, 15 when
    // raised and 8 when pressed, and the tests below read the state from it.
    PlaceButton(down_, 586, 367);
    DrawButtonRaised(down_);
  }
  Button down_;
};

TEST_F(UiPatterns, PressFeedbackShowsTheHeldLookUntilRelease) {
  input::ResetMouse();
  input::ShowPointer();
  const uint32_t start = platform_.Milliseconds();
  platform_.Press(platform::kLeftButton);
  platform_.Release(platform::kLeftButton, 250);
  ASSERT_EQ(input::WaitForAction(), input::Action::Click);
  std::string log;
  // Logs one entry per draw: the look, v or h for a visible or hidden pointer, and the
  // milliseconds since the start. "Ph0Rh250" thus means pressed at once and raised at the release
  // after 250 ms, both with the pointer hidden.
  const auto draw = [&](char what) {
    log += what;
    log += platform_.PointerVisible() ? 'v' : 'h';
    log += std::to_string(platform_.Milliseconds() - start);
  };
  PressFeedback([&] { draw('P'); }, [&] { draw('R'); });
  EXPECT_EQ(log, "Ph0Rh250");
  EXPECT_TRUE(platform_.PointerVisible());

  platform_.Click(0, 0);
  ASSERT_EQ(input::WaitForAction(), input::Action::Click);
  // With false the pointer stays hidden for the caller to show again; a count of 1 means it was
  // hidden once and not twice.
  PressFeedback([] {}, [] {}, false);
  EXPECT_FALSE(platform_.PointerVisible());
  EXPECT_EQ(platform_.PointerHideCount(), 1);
}

TEST_F(UiPatterns, PressButtonShowsOrKeepsPointerHidden) {
  for (const bool showAfter : {true, false}) {
    const int hidden = platform_.PointerHideCount();
    platform_.Press(platform::kLeftButton, 100);
    platform_.Release(platform::kLeftButton, 300);
    ASSERT_EQ(input::WaitForAction(), input::Action::Click);
    // The button is raised again by the time PressButton returns, so only the recorded calls can
    // prove that the pressed bevel was drawn.
    StartRecording();
    PressButton(down_, showAfter);
    EXPECT_TRUE(PenStartedAt(587, 368, 8)) << "pressed look drawn";
    StopRecording();
    EXPECT_TRUE(input::NoButtonDown());
    EXPECT_EQ(At(587, 368), 15) << "raised again";
    EXPECT_EQ(platform_.PointerHideCount(), hidden + (showAfter ? 0 : 1));
    // Evens out the hide that PressButton left behind.
    if (!showAfter) input::ShowPointer();
  }
}

// A list of `limit` steps; every redraw paints something, as a screen's redraw would.
struct ScrollList {
  int position = 0, limit = 0, redraws = 0;
  bool Advance() {
    // At the limit nothing moves and false is returned, which is how the scrolling learns that it
    // may stop.
    if (position >= limit) return false;
    ++position;
    return true;
  }
  void Redraw() {
    ++redraws;
    graphics::SolidRect(10, 10, 20, 20, static_cast<uint8_t>(position & 15));
  }
};

TEST_F(UiPatterns, ScrollWhileHeld) {
  struct Case {
    const char* name;
    bool byKey;
    int limit;
    FrameWait wait;
    int position;
  };
  const Case cases[] = {
      {"held runs to the end and stops there", false, 5, FrameWait::Retrace, 5},
      {"held without frame wait", false, 5, FrameWait::None, 5},
      {"nothing to scroll only waits for release", false, 0, FrameWait::Retrace, 0},
      {"a key takes the first step only", true, 5, FrameWait::Retrace, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.byKey) {
      platform_.Key('x', 100);
    } else {
      platform_.Press(platform::kLeftButton, 100);
      // One second is far more than five steps need, so the end of the list stops the scrolling
      // and not the release.
      platform_.Release(platform::kLeftButton, 1000);
    }
    // A key is reported as a click too, but it holds no button down, which is why that case takes
    // a single step.
    ASSERT_EQ(input::WaitForAction(), input::Action::Click);
    const uint32_t framesBefore = platform_.FramesWaited();
    const int hidden = platform_.PointerHideCount();
    ScrollList list{0, c.limit, 0};
    ScrollWhileHeld(
        down_, [&] { return list.Advance(); }, [&] { list.Redraw(); }, c.wait);
    EXPECT_EQ(list.position, c.position);
    EXPECT_EQ(list.redraws, c.position) << "redrawn only when it moved";
    const uint32_t frames = platform_.FramesWaited() - framesBefore;
    // One frame wait goes with each step: 5 for the full list, 1 for the key, and none without
    // Retrace or without a step.
    EXPECT_EQ(frames, c.wait == FrameWait::Retrace ? uint32_t(c.position) : 0u);
    EXPECT_TRUE(input::NoButtonDown());
    EXPECT_TRUE(platform_.ScriptDone());
    EXPECT_EQ(At(587, 368), 15) << "raised again";
    EXPECT_EQ(platform_.PointerHideCount(), hidden);
  }
}

TEST_F(UiPatterns, ModalLoopTestsInOrderAndWaitsAfterAMiss) {
  Button leave;
  InitButton(leave, 40, 40, "X", 0);
  PlaceButton(leave, 100, 100);
  DrawButtonRaised(leave);
  std::vector<std::string> hits;
  // A hit goes through PressButton, which returns once the button is up. A miss returns at once,
  // so the loop itself has to wait for the release.
  auto onClick = [&](int px, int py) {
    if (ButtonHit(down_, px, py)) {
      hits.push_back("down");
      PressButton(down_);
      return Hit::Handled;
    }
    if (ButtonHit(leave, px, py)) {
      hits.push_back("leave");
      PressButton(leave);
      return Hit::Leave;
    }
    hits.push_back("miss");
    return Hit::Miss;
  };

  platform_.Move(300, 300, 100);
  platform_.Press(platform::kLeftButton, 100);
  platform_.Release(platform::kLeftButton, 500);  // held: one miss, not one per poll
  platform_.Move(600, 380, 100);
  // The middle button at (600, 380) counts as a click like the left one.
  platform_.Press(platform::kMiddleButton, 100);
  platform_.Release(platform::kMiddleButton, 100);
  platform_.Move(120, 120, 100);
  platform_.Press(platform::kLeftButton, 100);
  platform_.Release(platform::kLeftButton, 100);
  platform_.Key(input::kEscape, 100);  // after leaving: not the loop's
  EXPECT_EQ(RunModalLoop(onClick), LoopEnd::Control);
  EXPECT_EQ(hits, (std::vector<std::string>{"miss", "down", "leave"}));
  EXPECT_EQ(input::WaitForAction(), input::Action::Escape) << "the Esc is left to the next loop";

  hits.clear();
  platform_.Move(600, 380, 100);
  // The pointer stays on the button when Esc follows, so an Esc taken for a click would add a
  // second "down".
  platform_.Key(input::kEnter, 100);  // a key clicks at the pointer
  platform_.Key(input::kEscape, 100);
  EXPECT_EQ(RunModalLoop(onClick), LoopEnd::Escape);
  EXPECT_EQ(hits, (std::vector<std::string>{"down"})) << "Esc activates nothing";
}

}  // namespace
}  // namespace kvelan::ui

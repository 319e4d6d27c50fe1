// The article viewer on small built articles, driven by scripted input and checked on snapshots
// taken while it runs; and its way in and out from the main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "articles/article_file.h"
#include "articles/viewer.h"
#include "catalogue/article_index.h"
#include "graphics/device.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "printing/print_dialogs.h"
#include "reader_test_support.h"
#include "shell/lifecycle.h"
#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"
#include "ui_fixture.h"

namespace kvelan::articles {
namespace {

using graphics::Rect;
using platform::HeadlessPlatform;
using platform::IndexedPicture;
using testing::Ending;
using testing::ScratchDirectory;

constexpr uint8_t kBackground = 2;  // behind the viewer; the viewer never draws in it
// Highlight and paper white share one palette entry, so a test for 15 cannot tell them apart; the
// place of the pixel decides which is meant.
constexpr uint8_t kFace = 7, kShadow = 8, kHighlight = 15, kWhite = 15, kBlack = 0;

// Points inside the controls.
struct Point {
  int x, y;
};
constexpr Point kScrollUp{552, 250}, kScrollDown{552, 400}, kPrint{402, 456}, kLeave{494, 456},
    kCloseBox{89, 15};
// In picture order, three to a row, 65 pixels apart across and 33 down. Both corners belong to the
// button.
constexpr Rect kPictureButtons[6] = {{352, 155, 405, 179}, {417, 155, 470, 179},
                                     {482, 155, 535, 179}, {352, 188, 405, 212},
                                     {417, 188, 470, 212}, {482, 188, 535, 212}};
constexpr Rect kViewerArea{70, 3, 570, 475};
Point Inside(const Rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

// Text line i: its colour and length both vary with i, so that no two of 300 lines look alike.
uint8_t LineColour(int i) { return static_cast<uint8_t>(1 + (i - 1) % 14); }
int LineLength(int i) { return 1 + (i - 1) % 54; }

// The number in braces before a line is its colour in the source notation that the builder reads.
std::vector<std::string> TextOfLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i)
    lines.push_back("{" + std::to_string(LineColour(i)) + "}" + std::string(LineLength(i), 'x'));
  return lines;
}

// In the test font every character but the blank is a full cell; a cell is tested at its middle.
::testing::AssertionResult RowShows(const IndexedPicture& shot, int row, int line) {
  const int y = 226 + 20 * row - 8;
  for (int cell = 0; cell < 54; ++cell) {
    const int x = 91 + 8 * cell + 4;
    const uint8_t expected = line != 0 && cell < LineLength(line) ? LineColour(line) : kWhite;
    if (shot.At(x, y) != expected)
      return ::testing::AssertionFailure()
             << "row " << row << " (line " << line << "), cell " << cell << ": colour "
             << int{shot.At(x, y)} << ", expected " << int{expected};
  }
  return ::testing::AssertionSuccess();
}

// Caption line k (1..6): `length` cells of its colour, white to the 24th.
::testing::AssertionResult CaptionLineShows(const IndexedPicture& shot, int k, int length) {
  const uint8_t colour = k == 1 ? 12 : 9;
  for (int cell = 0; cell < 24; ++cell) {
    const int x = 360 + 8 * cell + 4, y = 40 + 17 * k - 8;
    const uint8_t expected = cell < length ? colour : kWhite;
    if (shot.At(x, y) != expected)
      return ::testing::AssertionFailure()
             << "caption line " << k << ", cell " << cell << ": colour " << int{shot.At(x, y)};
  }
  return ::testing::AssertionSuccess();
}

// Absent is the look for an article with a single picture, where no picture buttons are drawn.
enum class Look { Absent, Raised, Pressed };

// A button's look from its top-left inner pixel (highlight when raised, shadow when pressed) and
// the caption colour from a pixel both looks' captions cover.
void ExpectButton(const IndexedPicture& shot, const Rect& r, Look look, uint8_t caption,
                  const std::string& what) {
  const uint8_t inner = shot.At(r.x1 + 1, r.y1 + 5);
  // Outline, inner edge and caption must all show the plain window face, so a button drawn only in
  // part would be caught as well.
  if (look == Look::Absent) {
    EXPECT_EQ(shot.At(r.x1, r.y1 + 5), kFace) << what;
    EXPECT_EQ(inner, kFace) << what;
    EXPECT_EQ(shot.At(r.x1 + 13, r.y1 + 13), kFace) << what;
    return;
  }
  EXPECT_EQ(shot.At(r.x1, r.y1 + 5), kBlack) << what << ": outline";
  EXPECT_EQ(inner, look == Look::Pressed ? kShadow : kHighlight) << what;
  EXPECT_EQ(shot.At(r.x1 + 13, r.y1 + 13), caption) << what << ": caption";
}

bool SameScreen(const IndexedPicture& a, const IndexedPicture& b) { return a.pixels == b.pixels; }

// Every pixel that differs lies in one of the rectangles.
::testing::AssertionResult DiffersOnlyIn(const IndexedPicture& a, const IndexedPicture& b,
                                         const std::vector<Rect>& allowed) {
  // Both pictures must have the same size, since the loops take their bounds from the first. The
  // borders of a rectangle count as inside it.
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y) &&
          std::none_of(allowed.begin(), allowed.end(), [&](const Rect& r) {
            return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2;
          }))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed";
  return ::testing::AssertionSuccess();
}

// Article 1 of a small built data set, opened in the viewer on a headless screen in the test
// font; the script's snapshots are read back once the viewer has returned.
class ArticleViewer : public tools::testing::SourceFolder {
 protected:
  void Build(const std::vector<std::string>& text, int pictures) {
    std::string joined;
    for (const std::string& line : text) joined += line + "\n";
    Write("articles/1/text.txt", joined);
    // Goes through all six slots, not just those wanted, so that pictures left by an earlier case
    // in the same folder are removed before the build.
    for (int k = 1; k <= catalogue::kMaxArticlePictures; ++k) {
      const std::string name = "articles/1/picture-" + std::to_string(k);
      Remove(name + ".png");
      Remove(name + ".txt");
      if (k > pictures) continue;
      WritePicture(name + ".png", tools::testing::SolidPicture(256, 175, PictureColour(k)));
      Write(name + ".txt", Caption(k));
    }
    const auto errors = tools::BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
    testing::CopyDataFiles(out);
    // The index is emptied and read again because the previous case may have left its own entries
    // in it.
    catalogue::ClearArticleIndex();
    catalogue::ReadArticleIndex();
  }
  // Gives 9 to 14, which differ from the face, the shadow, the white and the black around the
  // picture.
  static uint8_t PictureColour(int k) { return static_cast<uint8_t>(k + 8); }
  // Picture 1 has six full caption lines, the others a single line of k + 1 characters.
  static std::string Caption(int k) {
    // Picture 2 gets 3 characters and picture 6 gets 7.
    if (k != 1) return std::string(static_cast<std::size_t>(k + 1), 'c') + "\n";
    std::string caption;
    for (int line = 0; line < 6; ++line) caption += std::string(24, 'c') + "\n";
    return caption;
  }

  // A new platform for the next case of a table.
  void Fresh() { platform_ = std::make_unique<HeadlessPlatform>(); }
  void Snapshot(const std::string& name, uint32_t delayMs = 0) {
    platform_->Snapshot(Shot(name), delayMs);
  }
  // Delays count from the event before. A snapshot is taken halfway and the release waits for the
  // remainder, so the button is down for ms in either case: 100 becomes 50 and 50. The pointer is
  // moved first, so the press lands on the control.
  void Hold(Point p, uint32_t ms, const std::string& snapshotWhileHeld = {}) {
    platform_->Move(p.x, p.y, 50);
    platform_->Press();
    if (!snapshotWhileHeld.empty()) Snapshot(snapshotWhileHeld, ms / 2);
    platform_->Release(platform::kLeftButton, snapshotWhileHeld.empty() ? ms : ms - ms / 2);
  }
  void Click(Point p) { Hold(p, 50); }

  Ending Open() {
    // Queues the Esc that closes the viewer, as the last event of the script. Events for the
    // viewer must therefore be queued before Open is called.
    platform_->Key(27, 50);
    return testing::RunToEnd(*platform_, [] {
      graphics::BindGraphicsDevice();
      graphics::EnterGraphics();
      // The block font has to be in place before the viewer draws, as the row and caption checks
      // rely on its full cells.
      graphics::dev::UseBitmapFont(16, ui::testing::BlockFont());
      graphics::dev::FillScreen(kBackground);
      graphics::ReadResourceIndex();
      graphics::LoadPictograms();
      SetUpArticles();
      // The print dialogs are set up too, because the viewer's print button can open them.
      printing::InitPrintDialogs();
      OpenArticle(1);
      // Ends the run with code 0 once OpenArticle has returned, which gives RunToEnd an ending to
      // report.
      throw platform::ProgramExit{0};
    });
  }

  // Names are reused by the cases of a table, so a case must read its snapshots before the next
  // one runs.
  std::string Shot(const std::string& name) const {
    return (dir_.Path() / (name + ".png")).string();
  }
  IndexedPicture Read(const std::string& name) const {
    IndexedPicture picture;
    std::string error;
    EXPECT_TRUE(platform::ReadPng(Shot(name), picture, error)) << name << ": " << error;
    return picture;
  }

  ScratchDirectory dir_;
  std::unique_ptr<HeadlessPlatform> platform_ = std::make_unique<HeadlessPlatform>();
};

TEST_F(ArticleViewer, TextScrollsToItsLastLineAndBack) {
  // No lines, exactly one boxful, one line more, and the longest text.
  for (int count : {0, 10, 11, 300}) {
    SCOPED_TRACE(std::to_string(count) + " lines");
    Build(TextOfLines(count), 1);
    Fresh();
    Snapshot("top", 50);
    Hold(kScrollDown, 6000, "held");  // 290 lines at one a frame take under five seconds
    Snapshot("end", 50);
    Hold(kScrollUp, 6000);
    Snapshot("back", 50);
    ASSERT_EQ(Open().code, 0);

    // The last line stops at the bottom row: 300 lines end with 290 scrolled past, 11 with 1, and
    // 10 or fewer with 0.
    const int lastTop = std::max(0, count - kTextRows);
    EXPECT_EQ(ArticleTop, 0);
    const IndexedPicture top = Read("top"), end = Read("end"), back = Read("back");
    for (int row = 1; row <= kTextRows; ++row) {
      EXPECT_TRUE(RowShows(top, row, row <= count ? row : 0));
      EXPECT_TRUE(RowShows(end, row, lastTop + row <= count ? lastTop + row : 0));
      EXPECT_TRUE(RowShows(back, row, row <= count ? row : 0));
    }
    const IndexedPicture held = Read("held");
    // This pixel is the inner left edge of the scroll-down button, dark while pressed and light
    // when raised.
    EXPECT_EQ(held.At(541, 378), kShadow) << "scroll-down pressed while held";
    EXPECT_EQ(end.At(541, 378), kHighlight) << "and raised after";
    if (count <= kTextRows) {
      EXPECT_TRUE(SameScreen(top, end)) << "a text that fits does not move";
    }
  }
}

TEST_F(ArticleViewer, OneLinePerFrameWhileHeld) {
  Build(TextOfLines(300), 1);
  Hold(kScrollDown, 100, "held");  // six frames
  Snapshot("moved", 50);
  ASSERT_EQ(Open().code, 0);
  const IndexedPicture moved = Read("moved");
  int top = -1;
  for (int candidate = 0; candidate <= 20 && top < 0; ++candidate)
    if (RowShows(moved, 1, candidate + 1)) top = candidate;
  // The range leaves room around the six frames for where the press and the release fall within a
  // frame.
  EXPECT_GE(top, 5);
  EXPECT_LE(top, 8);
}

TEST_F(ArticleViewer, ButtonPerPictureTheShownOnePressedInLightGreen) {
  struct Case {
    int pictures;
    Point other;  // a click that shows the last picture, or hits nothing with one picture
  };
  // With one picture the click goes to where the second button would be, and nothing may happen
  // there. With six it goes to the last button.
  for (const Case& c : {Case{1, Inside(kPictureButtons[1])}, Case{6, Inside(kPictureButtons[5])}}) {
    SCOPED_TRACE(std::to_string(c.pictures) + " pictures");
    Build(TextOfLines(3), c.pictures);
    Fresh();
    Snapshot("first", 50);
    // Holding the button of the picture already shown must change nothing, neither while it is
    // down nor after its release.
    Hold(Inside(kPictureButtons[0]), 100, "first-held");
    Snapshot("first-again", 50);
    Click(c.other);
    Snapshot("last", 50);
    ASSERT_EQ(Open().code, 0);

    const IndexedPicture first = Read("first"), last = Read("last");
    EXPECT_TRUE(SameScreen(first, Read("first-held"))) << "the shown picture's button does nothing";
    EXPECT_TRUE(SameScreen(first, Read("first-again")));
    EXPECT_EQ(first.At(200, 120), PictureColour(1));
    EXPECT_TRUE(CaptionLineShows(first, 1, 24));
    for (int k = 1; k <= 6; ++k) {
      const std::string what = "button " + std::to_string(k);
      if (c.pictures == 1) {
        ExpectButton(first, kPictureButtons[k - 1], Look::Absent, kFace, what);
        continue;
      }
      // The shown picture's button stays pressed with a light green caption, and the others are
      // raised with a black one. After the switch, button 1 must have come up again.
      ExpectButton(first, kPictureButtons[k - 1], k == 1 ? Look::Pressed : Look::Raised,
                   k == 1 ? 10 : kBlack, what);
      ExpectButton(last, kPictureButtons[k - 1], k == 6 ? Look::Pressed : Look::Raised,
                   k == 6 ? 10 : kBlack, what + " after switching");
    }
    if (c.pictures == 1) {
      EXPECT_TRUE(SameScreen(first, last));
    } else {
      EXPECT_EQ(last.At(200, 120), PictureColour(6));
      EXPECT_EQ(CurrentPicture, 6);
    }
  }
}

// The first caption fills all six lines; the second has one short line.
TEST_F(ArticleViewer, SwitchingRedrawsOnlyThePictureTheCaptionAndTheTwoButtons) {
  Build(TextOfLines(30), 2);
  // Scrolls the text first. The text box is not among the areas allowed to change, so a switch
  // that reset the scroll position would be caught.
  Hold(kScrollDown, 100);
  Snapshot("first", 50);
  Click(Inside(kPictureButtons[1]));
  Snapshot("second", 50);
  ASSERT_EQ(Open().code, 0);

  const IndexedPicture first = Read("first"), second = Read("second");
  // Six full lines give way to one of three characters, so any line not wiped to white would leave
  // letters behind.
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(CaptionLineShows(first, k, 24));
  EXPECT_TRUE(CaptionLineShows(second, 1, 3));
  for (int k = 2; k <= 6; ++k) EXPECT_TRUE(CaptionLineShows(second, k, 0)) << "no trace";
  // The first area is the picture, 80 to 335 by 35 to 209, with an outline one pixel outside it.
  // The second is 24 cells of 8 pixels by 6 lines of 17, which is 192 x 102.
  const Rect pictureAndOutlines{79, 34, 336, 210}, captionLines{360, 41, 551, 142};
  EXPECT_TRUE(DiffersOnlyIn(
      first, second, {pictureAndOutlines, captionLines, kPictureButtons[0], kPictureButtons[1]}));
  struct Pixel {
    int x, y;
    uint8_t colour;
  };
  // Walks inwards from the window face through the outer outline and two pixels of picture to the
  // inner outline, drawn over the picture at 82, 37 to 333, 207, and then to the picture again.
  const Pixel expected[] = {
      {80, 35, PictureColour(2)}, {335, 209, PictureColour(2)}, {81, 36, PictureColour(2)},
      {79, 34, kBlack},           {336, 210, kBlack},           {82, 37, kBlack},
      {333, 207, kBlack},         {83, 38, PictureColour(2)},   {78, 32, kFace},
  };
  for (const Pixel& p : expected)
    EXPECT_EQ(second.At(p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";
}

TEST_F(ArticleViewer, PrintNeedsTwentyThousandBytesFree) {
  struct Case {
    uint64_t free;
    bool refused;
  };
  // 19999 and 20000 lie on the two sides of the limit, which itself is enough.
  for (const Case& c : {Case{0, true}, Case{19999, true}, Case{20000, false}}) {
    SCOPED_TRACE(std::to_string(c.free) + " bytes free");
    Build(TextOfLines(12), 3);
    Fresh();
    platform::Probes probes;
    probes.freeDiskSpace = c.free;
    platform_->SetProbes(probes);
    // Shows the third picture first, so that a viewer redrawn in its opening state would not pass
    // as unchanged.
    Click(Inside(kPictureButtons[2]));
    Snapshot("before", 50);
    Hold(kPrint, 100, "pressed");
    Snapshot("asked", 50);
    platform_->Key(27, 50);  // the message box's Esc, or the print dialog's
    Snapshot("after", 50);
    ASSERT_EQ(Open().code, 0);

    const IndexedPicture before = Read("before"), asked = Read("asked");
    EXPECT_EQ(Read("pressed").At(361, 449), kShadow) << "the print button pressed while held";
    // The box is 260 x 65, centred: its title "Буфер Печати" in light red, its text in yellow.
    const bool boxShown = asked.At(276, 196) == 12 && asked.At(223, 225) == 14;
    // Both windows are looked for in each case: a refusal must show the message and not the
    // dialog, and with enough space it is the other way round.
    EXPECT_EQ(boxShown, c.refused);
    // The dialog's title "Параметры Печати" in light blue on its title bar above y 112.
    EXPECT_EQ(asked.At(260, 100) == 9, !c.refused) << "the print dialog";
    EXPECT_TRUE(SameScreen(before, Read("after"))) << "the viewer as it was";
  }
}

TEST_F(ArticleViewer, EscLeaveButtonAndCloseBoxLeaveTheAreaGrey) {
  struct Case {
    const char* what;
    bool key;
    Point at;
  };
  for (const Case& c :
       {Case{"Esc", true, {}}, Case{"Выход", false, kLeave}, Case{"close box", false, kCloseBox}}) {
    SCOPED_TRACE(c.what);
    Build(TextOfLines(12), 2);
    Fresh();
    Snapshot("open", 50);
    // The Esc case has no button to hold, so it takes no snapshot named held. The Esc that Open
    // queues as well comes after the viewer has already been left.
    if (c.key) platform_->Key(27, 50);
    else Hold(c.at, 100, "held");
    const Ending ending = Open();
    ASSERT_EQ(ending.code, 0);

    const IndexedPicture open = Read("open");
    EXPECT_EQ(open.At(281, 15), 9) << "the title in light blue";
    EXPECT_NE(platform_->PointerHideCount(), 0) << "returns with the pointer hidden";
    if (!c.key) {
      const IndexedPicture held = Read("held");
      // Both are checked whichever of the two was clicked: the leave button and the close box go
      // down together.
      EXPECT_EQ(held.At(453, 449), kShadow) << "Выход pressed";
      EXPECT_EQ(held.At(83, 13), kShadow) << "close box pressed";
    }
    // Checks the whole screen as it stands after the viewer has returned, not a snapshot. Grey is
    // allowed only in the viewer's area and in the 32 x 32 pictogram square outside it; elsewhere
    // the background must be intact.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool inside = kViewerArea.x1 <= x && x <= kViewerArea.x2 && kViewerArea.y1 <= y &&
                            y <= kViewerArea.y2;
        const bool pictogram = x >= 600 && x <= 631 && y >= 440 && y <= 471;
        const uint8_t expected = inside || pictogram ? kFace : kBackground;
        ASSERT_EQ(graphics::PixelAt(x, y), expected) << "(" << x << ", " << y << ")";
      }
  }
}

// --- From the main screen
// -------------------------------------------------------------------------

TEST(ArticleButtons, OpenTheArticleAndTheMainScreenComesBack) {
  ScratchDirectory dir;
  testing::CopyDataFiles(testing::kSampleData);
  HeadlessPlatform platform;
  const auto shot = [&](const std::string& name) { return (dir.Path() / name).string() + ".png"; };
  // The wait is long enough for the splash and the loading to be over, as this shot has to show
  // the finished main screen.
  platform.Snapshot(shot("main"), 1500);
  platform.Move(150, 325, 50);  // the second article's button
  platform.Press();
  platform.Release(platform::kLeftButton, 50);
  platform.Snapshot(shot("viewer"), 100);
  // The first Esc closes the viewer and the second, after the snapshot, leaves the main screen and
  // ends the program.
  platform.Key(27, 50);
  platform.Snapshot(shot("back"), 100);
  platform.Key(27, 50);
  const Ending ending = testing::RunToEnd(platform, [] { shell::RunKvelan(216); });
  ASSERT_EQ(ending.code, 0);

  IndexedPicture main, viewer, back;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(shot("main"), main, error)) << error;
  ASSERT_TRUE(platform::ReadPng(shot("viewer"), viewer, error)) << error;
  ASSERT_TRUE(platform::ReadPng(shot("back"), back, error)) << error;
  EXPECT_EQ(CurrentArticle, 2);
  EXPECT_EQ(ArticleWindow.title.View(), catalogue::Article(2).Title());
  EXPECT_EQ(viewer.At(70, 100), kBlack) << "the window's outline";
  EXPECT_EQ(viewer.At(300, 430), kWhite) << "the text box";
  // The second sample article has a single picture, so it shows no picture buttons.
  ExpectButton(viewer, kPictureButtons[0], Look::Absent, kFace, "no button for one picture");
  EXPECT_TRUE(SameScreen(main, back)) << "the main screen drawn again in full";
}

// Each of the four sample articles opened from its button, each of its pictures shown by its
// button: the picture area holds the picture as drawn, but for the outline over its edge.
TEST(SampleArticles, EveryPictureOfEveryArticleIsShown) {
  ScratchDirectory dir;
  testing::CopyDataFiles(testing::kSampleData);
  HeadlessPlatform platform;
  const auto shot = [&](int a, int k) {
    return (dir.Path() / ("a" + std::to_string(a) + "-" + std::to_string(k) + ".png")).string();
  };
  // The script clicks by these counts, so they must agree with the sample data.
  const int pictures[] = {6, 1, 3, 2};
  platform.Move(0, 0, 1000);
  for (int a = 1; a <= 4; ++a) {
    // The article buttons are 40 apart, with the first at y 285 and the fourth at 405.
    platform.Move(150, 245 + 40 * a, 50);
    platform.Press();
    platform.Release(platform::kLeftButton, 50);
    for (int k = 1; k <= pictures[a - 1]; ++k) {
      const Point button = Inside(kPictureButtons[k - 1]);
      // Opening an article already shows its first picture, so only the later ones need a click.
      if (k > 1) {
        platform.Move(button.x, button.y, 50);
        platform.Press();
        platform.Release(platform::kLeftButton, 50);
      }
      platform.Snapshot(shot(a, k), 50);
    }
    platform.Key(27, 50);
  }
  platform.Key(27, 100);
  ASSERT_EQ(testing::RunToEnd(platform, [] { shell::RunKvelan(216); }).code, 0);

  // The inner outline, two pixels inside the picture's border on each side.
  const Rect edge{82, 37, 333, 207};
  for (int a = 1; a <= 4; ++a) {
    for (int k = 1; k <= pictures[a - 1]; ++k) {
      SCOPED_TRACE("article " + std::to_string(a) + ", picture " + std::to_string(k));
      const auto source = testing::kSampleSource / "articles" / std::to_string(a) /
                          ("picture-" + std::to_string(k) + ".png");
      IndexedPicture drawn, screen;
      std::string error;
      ASSERT_TRUE(platform::ReadPng(source.string(), drawn, error)) << error;
      ASSERT_TRUE(platform::ReadPng(shot(a, k), screen, error)) << error;
      // Differences are counted, so a wrong picture gives one failure and not up to 44800.
      int differing = 0;
      for (int y = 0; y < 175; ++y)
        for (int x = 0; x < 256; ++x) {
          const int sx = 80 + x, sy = 35 + y;
          // On the outline means on one of its four sides and within that side's length. The pixel
          // at 82, 36 is in line with the left side but above it, so it must still show the
          // picture.
          const bool onEdge =
              ((sx == edge.x1 || sx == edge.x2) && sy >= edge.y1 && sy <= edge.y2) ||
              ((sy == edge.y1 || sy == edge.y2) && sx >= edge.x1 && sx <= edge.x2);
          if (screen.At(sx, sy) != (onEdge ? kBlack : drawn.At(x, y))) ++differing;
        }
      EXPECT_EQ(differing, 0);
    }
  }
}

}  // namespace
}  // namespace kvelan::articles

/*
 * Runs one article's window as a modal dialog, from reading its text and pictures to blanking the
 * area again. SetUpArticles has to run first, because it places the controls and writes the
 * picture block's header. OpenArticle then sets the shared state, loads the tables, draws the
 * window and hands clicks to ViewerClick until the reader leaves. The drawing functions take what
 * they show from that state (ArticleTop, CurrentPicture, the text and caption tables), so a
 * handler changes the state first and redraws afterwards, and a covered viewer can be rebuilt
 * without reading the file again.
 */
#include "articles/viewer.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "articles/article_file.h"
#include "catalogue/article_index.h"
#include "graphics/colors.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/platform.h"
#include "printing/print_data.h"
#include "printing/print_dialogs.h"
#include "ui/bevels.h"
#include "ui/boxes.h"
#include "ui/button.h"
#include "ui/patterns.h"
#include "ui/style.h"

namespace kvelan::articles {

uint8_t CurrentArticle = 0;
uint16_t ArticleTop = 0;
uint8_t PictureCount = 0;
uint8_t CurrentPicture = 0;
ui::Window ArticleWindow;

namespace {

using graphics::Rect;
using ui::Hit;
using namespace graphics::colors;

// --- Layout --------------------------------------------------------------------------------------

// The window's body is 500 x 450 at (70, 25); its title bar takes rows 3..25.
constexpr int kX = 70, kY = 25, kWidth = 500, kHeight = 450;
constexpr Rect kViewerArea{70, 3, 570, 475};  // cleared on leaving

constexpr Rect kPictureRect{80, 35, 335, 209};
constexpr Rect kPictureFrame{76, 30, 339, 214};  // sunken bevel
constexpr Rect kPictureOutline{79, 34, 336, 210};
constexpr Rect kPictureEdge{82, 37, 333, 207};  // outlined over the picture's edge

// Ten rows of 54 characters; row k (1..10) stands on the baseline 226 + 20 k.
constexpr Rect kTextFrame{76, 221, 536, 437};  // deep sunken bevel
constexpr Rect kTextField{78, 223, 534, 435};
constexpr int kTextLeft = 91, kTextRowZeroBaseline = 226, kTextRowPitch = 20;

// Six lines of 24 characters; line k (1..6) stands on the baseline 40 + 17 k.
constexpr Rect kCaptionFrame{353, 34, 558, 149};  // deep sunken bevel
constexpr Rect kCaptionField{355, 36, 556, 147};
// The 102 rows from 41 to 142 are six caption pitches of 17, and baseline 6 falls on the last of
// them.
constexpr Rect kCaptionLines{360, 41, 551, 142};
constexpr int kCaptionLeft = 360, kCaptionRowZeroBaseline = 40, kCaptionRowPitch = 17;

constexpr uint8_t kTitleColour = kLightBlue;
constexpr uint8_t kFieldColour = kWhite;
constexpr uint8_t kOutlineColour = kBlack;
constexpr uint8_t kCaptionHeadColour = kLightRed;  // the caption's first line
constexpr uint8_t kCaptionBodyColour = kLightBlue;
constexpr uint8_t kButtonCaptionColour = kBlack;
constexpr uint8_t kShownPictureColour = kLightGreen;

// --- Controls ------------------------------------------------------------------------------------

ui::Button LeaveButton, PrintButton, ScrollUpButton, ScrollDownButton;
// The first PictureCount buttons are drawn and tested for clicks, so PictureCount must not exceed
// this array.
std::array<ui::Button, catalogue::kMaxArticlePictures> PictureButtons;

// Picture numbers start at 1. CurrentPicture is 0 before the first picture and must not be passed
// then, as it would index before the array.
ui::Button& PictureButton(int picture) { return PictureButtons[picture - 1]; }

// Pictures 1..3 in the upper row, 4..6 below them.
void CreatePictureButton(int picture) {
  // Columns count from 1 and rows from 0. Picture 5 gets column 2 and row 1, so its button stands
  // at x = 70 + 217 + 130 = 417 and y = 25 + 130 + 33 = 188.
  const int column = (picture - 1) % 3 + 1;
  const int row = (picture - 1) / 3;
  ui::Button& button = PictureButton(picture);
  ui::InitButton(button, 54, 25, std::string("Рис."_cp) + std::to_string(picture),
                 kButtonCaptionColour);
  ui::PlaceButton(button, kX + 217 + 65 * column, kY + 130 + 33 * row);
}

// --- Drawing -------------------------------------------------------------------------------------

int TextBaseline(int row) { return kTextRowZeroBaseline + kTextRowPitch * row; }
int CaptionBaseline(int line) { return kCaptionRowZeroBaseline + kCaptionRowPitch * line; }

void DrawPictureAndOutlines() {
  // The picture goes first because kPictureEdge lies two pixels inside it and would be painted
  // over; kPictureOutline runs one pixel outside.
  graphics::DrawPicture(ArticlePicture.data());
  graphics::OutlineRect(kPictureOutline, kOutlineColour);
  graphics::OutlineRect(kPictureEdge, kOutlineColour);
}

// The frames and the two white boxes, and the picture buttons released; with one picture there
// is no picture button.
void DrawArticleFrame() {
  ui::SunkenBevel(kPictureFrame);
  ui::DeepSunkenBevel(kTextFrame);
  // Filling the boxes wipes the text and the caption, so a caller has to draw both again after
  // this.
  graphics::SolidRect(kTextField, kFieldColour);
  graphics::SolidRect(kCaptionField, kFieldColour);
  ui::DeepSunkenBevel(kCaptionFrame);
  // Every button loses its highlight here, including one left by the article opened before.
  // DrawShownPictureButton must follow to mark the current picture again.
  for (ui::Button& button : PictureButtons) button.captionColour = kButtonCaptionColour;
  if (PictureCount > 1)
    for (int picture = 1; picture <= PictureCount; ++picture)
      ui::DrawButtonRaised(PictureButton(picture));
}

void DrawShownPictureButton() {
  ui::Button& button = PictureButton(CurrentPicture);
  button.captionColour = kShownPictureColour;
  if (PictureCount > 1) ui::DrawButtonPressed(button);
}

// --- Handlers ------------------------------------------------------------------------------------

int MaxTop() { return ArticleLineCount > kTextRows ? ArticleLineCount - kTextRows : 0; }

// One line per displayed frame while the button is held; a text that fits the box only animates.
void Scroll(const ui::Button& button, int step) {
  ui::ScrollWhileHeld(
      button,
      [step] {
        const int top = ArticleTop + step;
        if (top < 0 || top > MaxTop()) return false;
        ArticleTop = static_cast<uint16_t>(top);
        return true;
      },
      DrawArticleText, ui::FrameWait::Retrace);
}

// Everything a box or dialog over the viewer may have covered.
void RepairViewer() {
  // The frame step blanks the boxes and raises the picture buttons, so the text, the pressed
  // button and the caption come after it. The picture comes before its bevel, which must therefore
  // leave the inside of the frame untouched.
  DrawPictureAndOutlines();
  DrawArticleFrame();
  DrawArticleText();
  DrawShownPictureButton();
  DrawCaption();
}

void Print() {
  ui::PressButton(PrintButton, false);
  // Exactly 20000 free bytes are enough; with 19999 the message appears and no print dialog opens.
  if (platform::Current().FreeDiskSpace() < kPrintSpaceNeeded) {
    ui::MessageBox("Буфер Печати"_cp, "Не Хватает Места На Диске"_cp);
  } else {
    input::ShowPointer();
    printing::PrintArticle(ArticleForPrinting());
  }
  // Both branches meet here, and the viewer is whole again before the pointer is shown.
  RepairViewer();
  input::ShowPointer();
}

// The close box and the leave button do the same thing, so they are pressed and raised together
// whichever was clicked.
void PressLeaveControls() {
  ui::PressFeedback(
      [] {
        ui::DrawCloseBoxPressed(ArticleWindow.closeBox);
        ui::DrawButtonPressed(LeaveButton);
      },
      [] {
        ui::DrawCloseBoxRaised(ArticleWindow.closeBox);
        ui::DrawButtonRaised(LeaveButton);
      },
      false);
}

Hit ViewerClick(int px, int py) {
  if (ui::ButtonHit(ScrollUpButton, px, py)) {
    Scroll(ScrollUpButton, -1);
    return Hit::Handled;
  }
  if (ui::ButtonHit(ScrollDownButton, px, py)) {
    Scroll(ScrollDownButton, +1);
    return Hit::Handled;
  }
  for (int picture = 1; picture <= PictureCount; ++picture) {
    if (ui::ButtonHit(PictureButton(picture), px, py)) {
      ShowPicture(picture);
      input::WaitForRelease();
      return Hit::Handled;
    }
  }
  if (ui::ButtonHit(PrintButton, px, py)) {
    Print();
    return Hit::Handled;
  }
  if (ui::CloseBoxHit(ArticleWindow.closeBox, px, py) || ui::ButtonHit(LeaveButton, px, py)) {
    PressLeaveControls();  // the pointer stays hidden
    return Hit::Leave;
  }
  return Hit::Miss;
}

}  // namespace

void SetUpArticles() {
  ui::InitWindow(ArticleWindow, kWidth, kHeight, {}, kTitleColour, 1);
  ui::PlaceWindow(ArticleWindow, kX, kY);
  ui::InitButton(LeaveButton, 85, 25, "Выход"_cp, kButtonCaptionColour);
  // Control positions count from the window's corner: this one is at (452, 444), and the print
  // button 92 pixels to its left leaves a gap of 7.
  ui::PlaceButton(LeaveButton, kX + kWidth - 118, kY + kHeight - 31);
  ui::InitButton(PrintButton, 85, 25, "Печать"_cp, kButtonCaptionColour);
  ui::PlaceButton(PrintButton, kX + kWidth - 210, kY + kHeight - 31);
  // Codes 0x18 and 0x19 are the up and down arrows in the DOS character set.
  ui::InitButton(ScrollUpButton, 25, 65, "\x18", kButtonCaptionColour);
  ui::PlaceButton(ScrollUpButton, kX + kWidth - 30, kY + 196);
  ui::InitButton(ScrollDownButton, 25, 65, "\x19", kButtonCaptionColour);
  ui::PlaceButton(ScrollDownButton, kX + kWidth - 30, kY + kHeight - 102);
  for (int picture = 1; picture <= catalogue::kMaxArticlePictures; ++picture)
    CreatePictureButton(picture);
  // The header is written once for the whole run. Loading a picture leaves it alone, so each
  // picture is drawn at this same place.
  graphics::SetBlockRect(ArticlePicture.data(), kPictureRect.x1, kPictureRect.y1, kPictureRect.x2,
                         kPictureRect.y2);
}

void OpenArticle(int article) {
  input::HidePointer();
  graphics::ShowPictogram(graphics::kWaitSign);
  input::ShowPointer();
  // ShowPicture passes CurrentArticle to the loader, so it must be set before the first picture is
  // requested.
  CurrentArticle = static_cast<uint8_t>(article);
  ArticleWindow.title.Assign(catalogue::Article(article).Title());
  LoadArticleText(article);
  ArticleTop = 0;
  PictureCount = catalogue::Article(article).PictureCount();
  // Zero makes ShowPicture(1) load even if the previous article also ended on picture 1, and keeps
  // it from raising a button for a picture no longer shown.
  CurrentPicture = 0;

  input::HidePointer();
  ui::DrawWindow(ArticleWindow);
  for (const ui::Button* button : {&LeaveButton, &ScrollUpButton, &ScrollDownButton, &PrintButton})
    ui::DrawButtonRaised(*button);
  DrawArticleFrame();
  ShowPicture(1);
  DrawArticleText();
  graphics::ClearPictogramArea();
  input::ShowPointer();

  // A click on a leave control has already hidden the pointer, but Esc has not, so it is hidden
  // here before the area is filled.
  if (ui::RunModalLoop(ViewerClick) == ui::LoopEnd::Escape) input::HidePointer();
  graphics::SolidRect(kViewerArea, ui::kFace);
}

void ShowPicture(int picture) {
  if (picture == CurrentPicture) return;
  if (CurrentPicture != 0) {
    // The old button is released while CurrentPicture still names it. PictureCount needs no check,
    // since changing from one picture to another means there are at least two.
    ui::Button& shown = PictureButton(CurrentPicture);
    input::HidePointer();
    shown.captionColour = kButtonCaptionColour;
    ui::DrawButtonRaised(shown);
    input::ShowPointer();
  }
  CurrentPicture = static_cast<uint8_t>(picture);
  // The loader replaces both the picture and the caption lines, so it has to finish before either
  // is drawn.
  LoadArticlePicture(CurrentArticle, CurrentPicture);
  input::HidePointer();
  DrawShownPictureButton();
  DrawPictureAndOutlines();
  DrawCaption();
  input::ShowPointer();
}

void DrawArticleText() {
  // A text shorter than ten lines leaves the lower rows as the frame painted them; it cannot
  // scroll, so nothing old remains there.
  const int visible = std::min<int>(kTextRows, ArticleLineCount - ArticleTop);
  graphics::UseFillColor(kFieldColour);
  // Opaque text paints its own background, and the lines are padded to 54 characters, so each row
  // covers the previous one without the box being cleared.
  graphics::SetTextOpaque(true);
  for (int row = 1; row <= visible; ++row) {
    const ArticleLine& line = ArticleLines[ArticleTop + row - 1];
    graphics::TextAt(kTextLeft, TextBaseline(row), line.text.View(), line.colour);
  }
  graphics::SetTextOpaque(false);
}

// Guarantees that the longest loaded text stays within the print data's line limit when it is
// copied below.
static_assert(kMaxArticleLines <= printing::kMaxArticleLines);

// Each call refills the same static object, so an earlier reference sees the new article. Entries
// past lineCount may still hold lines of a longer one.
const printing::ArticlePrintData& ArticleForPrinting() {
  static printing::ArticlePrintData data;
  data.lineCount = ArticleLineCount;
  for (int i = 0; i < ArticleLineCount; ++i) {
    data.lines[i] = ArticleLines[i].text.View();
    data.colours[i] = ArticleLines[i].colour;
  }
  data.title = catalogue::Article(CurrentArticle).Title();
  data.number = static_cast<uint8_t>(CurrentArticle);
  return data;
}

void DrawCaption() {
  // Clearing first removes the lines of a longer previous caption, which the new one would not
  // cover.
  graphics::SolidRect(kCaptionLines, kFieldColour);
  for (int line = 1; line <= CaptionLineCount; ++line)
    graphics::TextAt(kCaptionLeft, CaptionBaseline(line), CaptionLines[line - 1].View(),
                     line == 1 ? kCaptionHeadColour : kCaptionBodyColour);
}

}  // namespace kvelan::articles

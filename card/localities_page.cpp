#include "card/localities_page.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "card/layout.h"
#include "card/pages.h"
#include "graphics/colors.h"
#include "graphics/unit.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "ui/bevels.h"
#include "ui/boxes.h"
#include "ui/style.h"

namespace kvelan::card {

uint8_t SelectedLocality = 0;

namespace {

using namespace graphics::colors;
using ui::Hit;

constexpr uint8_t kMarkColour = kLightCyan, kSelectedMarkColour = kLightRed;
constexpr uint8_t kPanelColour = kWhite, kCounterColour = kDarkGrey;
constexpr uint8_t kDetailHeadColour = kLightBlue, kDetailColour = kBlack;

const CardLocality& Find(int number) { return Card.localities.Entry(number); }

void Disc(const CardLocality& find, uint8_t fillColour) {
  graphics::dev::SetDrawColor(kBlack);
  graphics::UseFillColor(fillColour);
  graphics::DrawDisc(find.x, find.y, layout::kMarkRadius);
}

// Strictly inside (x - 3, y - 3)-(x + 3, y + 3).
bool OnMark(const CardLocality& find, int px, int py) {
  return std::abs(px - find.x) < layout::kMarkRadius && std::abs(py - find.y) < layout::kMarkRadius;
}

void Select(int number) {
  DrawLocalityMark(SelectedLocality, kMarkColour);
  DrawLocalityMark(number, kSelectedMarkColour);
  SelectedLocality = static_cast<uint8_t>(number);
  DrawLocalityLabel();
}

void DrawLocalitiesPage() {
  using namespace layout;
  const int count = Card.localities.count;
  ui::Button& button = Card.PageButton(kLocalitiesButton);
  button.captionColour = kPageShown;
  ui::DrawButtonRaised(button);
  graphics::SolidRect(kPageArea, ui::kFace);
  graphics::DrawPicture(Card.regionMap.data());
  graphics::SolidRect(kLeftMargin, kPanelColour);
  graphics::SolidRect(kRightMargin, kPanelColour);
  graphics::SolidRect(kLabelPanel, kPanelColour);
  graphics::OutlineRect(kMapOuterLine, kBlack);
  graphics::OutlineRect(kMapInnerLine, kBlack);
  ui::SunkenBevel(kLocalitiesFrame);
  graphics::OutlineRect(kLabelPanel, kBlack);
  graphics::OutlineRect(kLabelInnerLine, kBlack);
  graphics::TextAt(kFindsX, kCounterY,
                   std::string("Всего Находок: "_cp) + UnsignedToText(static_cast<uint16_t>(count)),
                   kCounterColour);
  for (int i = 1; i <= count; ++i) Disc(Find(i), kMarkColour);
  graphics::UseFillColor(kPanelColour);
}

// The empty page is never shown: a message, and back to the page it came from.
void NoFinds() {
  ui::MessageBox("Распространение"_cp, "Нет информации о находках"_cp);
  Card.currentPage = Card.previousPage;
  ui::Button& button = Card.PageButton(kLocalitiesButton);
  button.captionColour = kPageHidden;
  ui::DrawButtonRaised(button);
  input::ShowPointer();
}

Hit LocalitiesPageClick(int px, int py) {
  if (PageButtonClick(px, py) || LeaveClick(px, py)) return Hit::Handled;
  return Hit::Miss;
}

// A pass of the page loop when a key waits or a button is down; false when neither.
bool PendingAction(input::Action& action) {
  if (input::KeyAvailable()) {
    action = input::ReadKey() == input::kEscape ? input::Action::Escape : input::Action::Click;
    return true;
  }
  if (!input::ButtonDown()) return false;
  action = input::Action::Click;
  return true;
}

// Reads the pointer continuously: the label follows it from mark to mark without a click. Each
// pass first waits for the next input event or frame.
void FollowPointer() {
  int16_t lastX = 0, lastY = 0;
  input::GetPointerPosition(lastX, lastY);
  while (Card.currentPage == CardPage::Localities) {
    input::WaitForInputOrFrame();
    int16_t px = 0, py = 0;
    input::GetPointerPosition(px, py);
    if ((px != lastX || py != lastY) && ui::PointInRect(layout::kMapRect, px, py))
      SelectLocalitiesAt(px, py);
    lastX = px;
    lastY = py;
    input::Action action{};
    if (PendingAction(action)) PagePass(action, px, py, LocalitiesPageClick);
  }
  input::ShowPointer();
}

}  // namespace

void DrawLocalityMark(int number, uint8_t fillColour) {
  if (number == 0) return;
  input::HidePointer();
  Disc(Find(number), fillColour);
  input::ShowPointer();
}

void DrawLocalityLabel() {
  using namespace layout;
  if (SelectedLocality == 0) return;
  const CardLocality& find = Find(SelectedLocality);
  int longest = 0;
  for (const auto& line : find.description) longest = std::max(longest, int{line.Length()});
  const int linesX = kLabelCentreX - 4 * longest;
  input::HidePointer();
  graphics::SolidRect(kLabelInside, kPanelColour);
  graphics::SolidRect(kLabelStrip, ui::kFace);
  const std::string counter = "(" + UnsignedToText(SelectedLocality) + std::string(" из "_cp) +
                              UnsignedToText(Card.localities.count) + ")";
  graphics::TextAt(kLabelCentreX - 4 * static_cast<int>(counter.size()), kCounterY, counter,
                   kCounterColour);
  // A named prefix: clang 14 crashes on a local string initialised from a "..."_cp literal.
  constexpr std::string_view kHerbariumHead = "Гербарий: "_cp;
  const std::string herbarium = std::string(kHerbariumHead) + std::string(find.herbarium.View());
  graphics::TextAt(kHerbariumEndX - 8 * static_cast<int>(herbarium.size()), kCounterY, herbarium,
                   kCounterColour);
  for (int i = 0; i < 3; ++i)
    graphics::TextAt(linesX, kPlaceLineY[i], find.description[static_cast<std::size_t>(i)].View(),
                     kBlack);
  SelectSmallStrokeFont();
  // Wide letters in the longest fields run past the card's right edge, where nothing that is
  // drawn again would cover them: the details end at the label's edge. The clip window keeps its
  // origin at the screen's, so the positions stay as they are.
  graphics::dev::SetClipWindow(0, 0, kLabelInside.x2, graphics::kScreenBottom);
  graphics::TextAt(kDateHeadX, kDetailsY, "Дата:"_cp, kDetailHeadColour);
  graphics::TextAt(kDateX, kDetailsY, find.date.View(), kDetailColour);
  graphics::TextAt(kNumberHeadX, kDetailsY, "N:", kDetailHeadColour);
  graphics::TextAt(kNumberX, kDetailsY, StripTrailingBlanks(find.number.View()), kDetailColour);
  graphics::TextAt(kCollectorHeadX, kDetailsY, "Коллектор:"_cp, kDetailHeadColour);
  graphics::TextAt(kCollectorX, kDetailsY, find.collector.View(), kDetailColour);
  graphics::dev::SetClipWindow(graphics::kWholeScreen);
  SelectScreenFont();
  input::ShowPointer();
}

void SelectLocalitiesAt(int px, int py) {
  for (int i = 1; i <= Card.localities.count; ++i)
    if (OnMark(Find(i), px, py) && i != SelectedLocality) Select(i);
}

void RunLocalitiesPage() {
  input::HidePointer();
  if (Card.localities.count == 0) {
    NoFinds();
    return;
  }
  DrawLocalitiesPage();
  input::ShowPointer();
  SelectedLocality = 0;
  FollowPointer();
}

}  // namespace kvelan::card

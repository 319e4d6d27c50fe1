/*
 * Draws the Information page, with the icon, the panel of names and the scrollable description,
 * and handles its clicks. The names panel spaces its lines by the number of synonyms, while the
 * description is a window of kVisibleRows lines starting at descriptionTop. Scrolling moves that
 * top line and redraws only the text rows, relying on the font the page selected when it was
 * drawn.
 */
#include "card/information_page.h"

#include <algorithm>
#include <string_view>

#include "card/layout.h"
#include "card/pages.h"
#include "catalogue/species_list.h"
#include "graphics/colors.h"
#include "graphics/unit.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "ui/bevels.h"
#include "ui/style.h"

namespace kvelan::card {

namespace {

using namespace graphics::colors;
using ui::Hit;

constexpr uint8_t kHeadingColour = kYellow, kNameColour = kBlack, kValueColour = kBlue;
constexpr uint8_t kFieldColour = kWhite;
constexpr int kStepWithoutSynonyms = 22;

std::string NameAndAuthor(std::string_view paddedName, std::string_view author) {
  return StripTrailingBlanks(paddedName) + " " + std::string(author);
}

// The panel's lines one step apart, the first one step below its top.
class NamesPanel {
 public:
  explicit NamesPanel(int step) : step_(step), y_(layout::kNamesTop) {}
  void Heading(std::string_view text) { Line(layout::kHeadingX, text, kHeadingColour); }
  void Value(std::string_view text, uint8_t colour = kValueColour) {
    Line(layout::kValueX, text, colour);
  }

 private:
  void Line(int x, std::string_view text, uint8_t colour) {
    // Steps before drawing, which puts the first line one step below kNamesTop.
    y_ += step_;
    graphics::TextAt(x, y_, text, colour);
  }
  int step_, y_;
};

void DrawNamesPanel(int speciesIndex) {
  const catalogue::SpeciesRecord& species = catalogue::Species(speciesIndex);
  const int synonyms = catalogue::SynonymCountOf(speciesIndex);
  SelectSmallStrokeFont();
  NamesPanel panel(NamesLineStep(synonyms));
  panel.Heading("Вид:"_cp);
  panel.Value(NameLine(speciesIndex), kNameColour);
  panel.Value(catalogue::RussianNameOf(speciesIndex).View());
  panel.Heading("Хозяйственное значение:"_cp);
  panel.Value(catalogue::ImportanceName(species.practicalImportance));
  panel.Heading("Категория охраны:"_cp);
  panel.Value(catalogue::CategoryName(species.securityStatus));
  if (synonyms == 0) return;
  panel.Heading(synonyms == 1 ? "Синоним:"_cp : "Синонимы:"_cp);
  // The synonyms of all species share one table, so the whole of it is searched for those that
  // refer to this one.
  for (int k = 1; k <= catalogue::SynonymCount; ++k)
    if (catalogue::Synonym(k).speciesReference == speciesIndex)
      panel.Value(SynonymLine(catalogue::Synonym(k)));
}

void DrawInformationPage() {
  input::HidePointer();
  graphics::SolidRect(layout::kPageArea, ui::kFace);
  ui::DrawButtonRaised(Card.PageButton(kScrollUpButton));
  ui::DrawButtonRaised(Card.PageButton(kScrollDownButton));
  ui::SunkenBevel(layout::kUpperFrame);
  ui::DeepSunkenBevel(layout::kTextFrame);
  graphics::SolidRect(layout::kTextField, kFieldColour);
  graphics::OutlineRect(layout::kIconFrame, kBlack);
  graphics::DrawPicture(Card.iconBlock.data());
  graphics::OutlineRect(layout::kIconEdge, kBlack);
  DrawNamesPanel(Card.speciesIndex);
  // The names panel left the stroke font selected. DrawDescriptionLines chooses no font itself, so
  // the later redraws while scrolling depend on this call as well.
  SelectScreenFont();
  DrawDescriptionLines(Card.description);
  ui::Button& button = Card.PageButton(kDescriptionButton);
  button.captionColour = kPageShown;
  ui::DrawButtonRaised(button);
  input::ShowPointer();
}

Hit InformationPageClick(int px, int py) {
  if (PageButtonClick(px, py)) return Hit::Handled;
  if (ui::ButtonHit(Card.PageButton(kScrollUpButton), px, py)) {
    ScrollDescriptionUp();
    return Hit::Handled;
  }
  if (ui::ButtonHit(Card.PageButton(kScrollDownButton), px, py)) {
    ScrollDescriptionDown();
    return Hit::Handled;
  }
  if (LeaveClick(px, py)) return Hit::Handled;
  // The icon acts as a second Picture button.
  if (ui::PointInRect(layout::kIconFrame, px, py)) {
    ChangePage(CardPage::Picture);
    return Hit::Handled;
  }
  return Hit::Miss;
}

void ScrollWhileHeld(CardButton button, int step) {
  // The first function moves the text and returns false once it can go no further; the second
  // redraws the rows.
  ui::ScrollWhileHeld(
      Card.PageButton(button), [step] { return ScrollDescription(Card.description, step); },
      [] { DrawDescriptionLines(Card.description); }, ui::FrameWait::Retrace);
}

}  // namespace

std::string NameLine(int speciesIndex) {
  const catalogue::SpeciesRecord& species = catalogue::Species(speciesIndex);
  std::string line = NameAndAuthor(species.latinName.View(), species.authorName.View());
  // Cut without a mark, unlike a synonym line, which ends in "~" when shortened.
  if (line.size() > kNameLineWidth) line.resize(kNameLineWidth);
  return line;
}

std::string SynonymLine(const catalogue::SynonymRecord& synonym) {
  std::string line = NameAndAuthor(synonym.synonym.View(), synonym.authorName.View());
  // The longest line left whole has kSynonymLineCut - 1 characters; a shortened one has
  // kSynonymLineCut, counting the "~".
  if (line.size() >= kSynonymLineCut) line = line.substr(0, kSynonymLineCut - 1) + "~";
  return line;
}

int NamesLineStep(int synonymCount) {
  // With n synonyms the panel has n + 8 lines, and dividing by n + 9 leaves about one step free
  // below the last. Three synonyms give 180 / 12 = 15, so the 11th line lies 165 below the top.
  // Without synonyms, 7 lines at 22 reach 154.
  return synonymCount > 0 ? 180 / (synonymCount + 9) : kStepWithoutSynonyms;
}

void DrawDescriptionLines(const DescriptionText& text) {
  const int top = text.descriptionTop;
  const int last = std::min(top + layout::kVisibleRows, int{text.descriptionCount});
  graphics::UseFillColor(kFieldColour);
  // Opaque text paints its background too, so the blanks that pad each line erase the longer line
  // that stood there before scrolling.
  graphics::SetTextOpaque(true);
  for (int j = 1; j <= last - top; ++j) {
    const int k = top + j;
    graphics::TextAt(layout::kRowX, layout::kRowZeroY + layout::kRowPitch * j,
                     text.descriptionLines[static_cast<std::size_t>(k - 1)].View(),
                     text.descriptionColours[static_cast<std::size_t>(k - 1)]);
  }
  graphics::SetTextOpaque(false);
}

// Returns false and changes nothing when all lines fit or the step would pass either end. The top
// therefore stays within 0 to count - kVisibleRows, and a scrolled text fills every row.
bool ScrollDescription(DescriptionText& text, int step) {
  const int count = text.descriptionCount;
  if (count <= layout::kVisibleRows) return false;
  // Computed as int, so that scrolling up from 0 gives -1 and is refused instead of wrapping to
  // 255.
  const int top = text.descriptionTop + step;
  if (top < 0 || top > count - layout::kVisibleRows) return false;
  text.descriptionTop = static_cast<uint8_t>(top);
  return true;
}

void ScrollDescriptionUp() { ScrollWhileHeld(kScrollUpButton, -1); }
void ScrollDescriptionDown() { ScrollWhileHeld(kScrollDownButton, +1); }

void RunInformationPage() {
  DrawInformationPage();
  RunPageLoop(InformationPageClick);
}

}  // namespace kvelan::card

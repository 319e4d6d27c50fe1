/*
 * Runs the card's print button: it checks disk space, builds the seven information lines into the
 * card, gathers the card's buffers into one record and hands that to the print dialog. The record
 * refers to text and pictures held by the card and the catalogue, so the lines have to be built
 * before it is filled. Whether printing went ahead or was refused, the card returns to its
 * previous page.
 */
#include "card/print_action.h"

#include <string>
#include <string_view>

#include "card/pages.h"
#include "card/print_lines.h"
#include "catalogue/catalogue.h"
#include "platform/cp866.h"
#include "platform/platform.h"
#include "printing/print_data.h"
#include "printing/print_dialogs.h"
#include "ui/boxes.h"

namespace kvelan::card {

namespace {

// Each command is three bytes, so a heading of 4 characters takes 10 of the line's 80.
constexpr std::string_view kUnderlineOn = "\x1B-1", kUnderlineOff = "\x1B-0";
constexpr std::string_view kIndent = "   ";

PrintLine Line(const std::string& text) { return PrintLine(std::string_view(text)); }

PrintLine Heading(std::string_view text) {
  return Line(std::string(kUnderlineOn) + std::string(text) + std::string(kUnderlineOff));
}

PrintLine Indented(std::string_view text) { return Line(std::string(kIndent) + std::string(text)); }

// Exactly kPrintSpaceNeeded bytes free is still enough.
bool RoomForPrintBuffer() { return platform::Current().FreeDiskSpace() >= kPrintSpaceNeeded; }

// The copying loops in SpeciesForPrinting run to the card's own counts without a bounds check;
// these limits keep them inside the print record's arrays.
static_assert(kMaxDescriptionLines <= printing::kMaxDescriptionLines);
static_assert(kMaxCardLocalities <= printing::kMaxLabels);
static_assert(kPrintLineCount == printing::kInformationLineCount);
static_assert(kPrintLineCapacity == printing::kInformationLineCapacity);

// The label's texts are views into the locality, which must therefore outlive the label.
printing::HerbariumLabel LabelOf(const CardLocality& locality) {
  const auto& place = locality.description;
  return {{place[0].View(), place[1].View(), place[2].View()},
          locality.date.View(),
          locality.herbarium.View(),
          locality.collector.View(),
          locality.number.View()};
}

}  // namespace

// One static record serves every call, so a new call overwrites what an earlier reference shows.
// Entries past the two counts may be left from a previous card.
const printing::SpeciesPrintData& SpeciesForPrinting() {
  static printing::SpeciesPrintData data;
  data.name = catalogue::Species(Card.speciesIndex).latinName.View();
  data.picture = Card.imageBlock.data();
  data.icon = Card.iconBlock.data();
  const DescriptionText& text = Card.description;
  data.descriptionCount = text.descriptionCount;
  for (int i = 0; i < text.descriptionCount; ++i) {
    data.descriptionLines[i] = text.descriptionLines[i].View();
    data.descriptionColours[i] = text.descriptionColours[i];
  }
  data.labelCount = Card.localities.count;
  // Localities count from 1, labels from 0: locality 1 goes to labels[0].
  for (int k = 1; k <= Card.localities.count; ++k)
    data.labels[k - 1] = LabelOf(Card.localities.Entry(k));
  for (int t = 0; t < kPrintLineCount; ++t) data.informationLines[t] = Card.printLines[t].View();
  return data;
}

// Names come padded to 32 characters, so with the indent they take 35, within the 40 that raw
// printers print.
PrintLines BuildPrintLines(int speciesIndex) {
  const catalogue::SpeciesRecord& species = catalogue::Species(speciesIndex);
  return {Heading("Вид:"_cp),
          Indented(catalogue::RussianNameOf(speciesIndex).View()),
          Indented(species.latinName.View()),
          Heading("Категория охраны:"_cp),
          Indented(catalogue::CategoryName(species.securityStatus)),
          Heading("Хозяйственное значение:"_cp),
          Indented(catalogue::ImportanceName(species.practicalImportance))};
}

// The page that becomes current again is drawn in full, over what the print dialog left.
void RunPrintAction() {
  ui::PressButton(Card.PageButton(kPrintButton));
  if (!RoomForPrintBuffer()) {
    input::HidePointer();
    ui::MessageBox("Буфер печати"_cp, "Не хватает места на диске"_cp);
    input::ShowPointer();
    Card.currentPage = Card.previousPage;
    return;
  }
  // Stored in the card, not in a local, because the print record keeps views of these lines while
  // the dialog is open.
  Card.printLines = BuildPrintLines(Card.speciesIndex);
  printing::PrintSpecies(SpeciesForPrinting());
  Card.currentPage = Card.previousPage;
  input::ShowPointer();
}

}  // namespace kvelan::card

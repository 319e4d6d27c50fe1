#include "card/print_action.h"

#include <string>
#include <string_view>

#include "card/pages.h"
#include "card/print_lines.h"
#include "catalogue/catalogue.h"
#include "platform/cp866.h"
#include "platform/platform.h"
#include "ui/boxes.h"

namespace kvelan::card {

namespace {

constexpr std::string_view kUnderlineOn = "\x1B-1", kUnderlineOff = "\x1B-0";
constexpr std::string_view kIndent = "   ";

// Cut to the line's 40 characters.
PrintLine Line(const std::string& text) { return PrintLine(std::string_view(text)); }

PrintLine Heading(std::string_view text) {
  return Line(std::string(kUnderlineOn) + std::string(text) + std::string(kUnderlineOff));
}

PrintLine Indented(std::string_view text) { return Line(std::string(kIndent) + std::string(text)); }

bool RoomForPrintBuffer() { return platform::Current().FreeDiskSpace() >= kPrintSpaceNeeded; }

}  // namespace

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

// The print dialog takes the lines and the species' buffers from here; until it does, the
// action ends once the lines are ready.
void RunPrintAction() {
  ui::PressButton(Card.PageButton(kPrintButton));
  if (!RoomForPrintBuffer()) {
    input::HidePointer();
    ui::MessageBox("Буфер печати"_cp, "Не хватает места на диске"_cp);
    input::ShowPointer();
    Card.currentPage = Card.previousPage;
    return;
  }
  Card.printLines = BuildPrintLines(Card.speciesIndex);
  Card.currentPage = Card.previousPage;
}

}  // namespace kvelan::card

/*
 * Turns the marked territory into one text held in memory and puts it on disk in a single write.
 * ExportText reads the state shared with the territory's window: first the totals, then the bar
 * lines of all species together, then a section with the labels of each species. WriteExportFile
 * sees only finished bytes, and ExportTerritory wraps both in the button, pictogram and pointer
 * handling of the screen.
 */
#include "distribution/export.h"

#include "catalogue/catalogue.h"
#include "distribution/localities.h"
#include "distribution/territory.h"
#include "distribution/text.h"
#include "graphics/resources.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/boxes.h"
#include "ui/patterns.h"

namespace kvelan::distribution {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFullBlock = '\xDB';
constexpr std::size_t kBarColumn = 34;  // name and blanks after the four leading blanks
constexpr std::string_view kLabelIndent = "         ";
constexpr std::string_view kPlaceIndent = "             ";

class ExportWriter {
 public:
  // An empty list of parts gives an empty line.
  void Line(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) text_ += part;
    text_ += kLineEnd;
  }
  // Moves the text out, so it is the last call on a writer.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void WriteStatistics(ExportWriter& out) {
  out.Line({"  Количество видов: "_cp, Number(TerritorySpeciesCount)});
  out.Line({"  Из них охраняемых: "_cp, Number(ProtectedSpeciesCount)});
  out.Line({"  Общее количество местонахождений: "_cp, Number(SelectedCount)});
  out.Line({"  Период: "_cp, Number(PeriodStart), " - ", Number(PeriodEnd), " гг."_cp});
}

// The date, the sheet number and the collector, those that are there, on one line.
std::string LabelData(const MapLocality& l) {
  std::string line;
  if (!l.date.Empty()) line += Join({kPlaceIndent, "Дата: "_cp, l.date.View()});
  if (!l.number.Empty()) line += Join({" N#", l.number.View()});
  if (!l.collector.Empty()) line += Join({" Коллектор: "_cp, l.collector.View()});
  return line;
}

void WriteLabels(ExportWriter& out, const TerritoryEntry& e) {
  const std::string count = Number(e.count);
  int k = 0;
  // SelectedLocalities is indexed from 0, but what it holds are locality numbers for Locality and
  // DescriptionOf. The whole selection is walked for each species, and k numbers the matches
  // against e.count, as in "2 из 5".
  for (int j = 0; j < SelectedCount; ++j) {
    const int i = SelectedLocalities[j];
    const MapLocality& l = Locality(i);
    if (l.species != e.species) continue;
    out.Line({kLabelIndent, "Этикетка #"_cp, Number(++k), " из "_cp, count, ". Гербарий: "_cp,
              l.herbarium.View(), "."});
    for (const PlaceLine& line : DescriptionOf(i)) out.Line({kPlaceIndent, line.View()});
    // Written even when all three fields are empty, which leaves a blank line before the rule.
    out.Line({LabelData(l)});
    out.Line({kLabelIndent, std::string(55, '_')});
  }
}

void WriteSpeciesSection(ExportWriter& out, const TerritoryEntry& e) {
  const catalogue::SpeciesRecord& record = catalogue::Species(e.species);
  out.Line({});
  out.Line({});
  out.Line({"    ", std::string(60, '#'), " "});
  out.Line({"    Вид: "_cp, StripTrailingBlanks(record.latinName.View()), " ",
            record.authorName.View()});
  out.Line({"    Русское название вида: "_cp, catalogue::RussianNameOf(e.species).View()});
  out.Line({"    Статус охраны: "_cp, catalogue::CategoryName(record.securityStatus)});
  out.Line({"    Количество местонахождений: "_cp, Number(e.count)});
  out.Line({"    ", std::string(60, '-'), " "});
  WriteLabels(out, e);
}

}  // namespace

std::string ExportBarLine(std::string_view name, int count) {
  // The test also keeps the unsigned subtraction from wrapping on a long name. A name of 20
  // characters gets 14 blanks, one of 33 gets 1, and one of 34 or more gets none. The count must
  // not be negative, since it becomes the length of the bar.
  const std::size_t blanks = name.size() > kBarColumn - 1 ? 0 : kBarColumn - name.size();
  return Join({"    ", name, std::string(blanks, ' '),
               std::string(static_cast<std::size_t>(count), kFullBlock), " ", Number(count)});
}

std::string ExportText() {
  ExportWriter out;
  WriteStatistics(out);
  for (int e = 0; e < TerritorySpeciesCount; ++e) {
    const TerritoryEntry& entry = TerritorySpecies[e];
    out.Line({ExportBarLine(ListedName(entry.species, NamingMode), entry.count)});
  }
  for (int e = 0; e < TerritorySpeciesCount; ++e) WriteSpeciesSection(out, TerritorySpecies[e]);
  return out.Take();
}

bool WriteExportFile(std::string_view text) {
  platform::OutputFile file;
  if (!file.Create(kExportTemporaryFile)) return false;
  const bool written = file.Write(text.data(), text.size());
  // Close stands first so that the file is closed even after a failed write, before it is renamed
  // or removed. The rename is reached only when both the write and the close succeeded, so an
  // incomplete file does not replace the earlier export.
  if (file.Close() && written && platform::ReplaceFile(kExportTemporaryFile, kExportFile))
    return true;
  platform::RemoveFile(kExportTemporaryFile);  // only what this export began
  return false;
}

bool ExportTerritory() {
  ui::PressButton(ExportButton, false);
  graphics::ShowPictogram(graphics::kChartSign);
  input::ShowPointer();
  const bool written = WriteExportFile(ExportText());
  // The pointer is hidden while the pictogram's area is cleared, and comes back below only on
  // success; the message box starts with it hidden.
  input::HidePointer();
  graphics::ClearPictogramArea();
  if (!written) {
    ui::MessageBox("Экспорт"_cp, "Не удалось записать файл _KVELEXP.TXT"_cp);
    return false;
  }
  input::ShowPointer();
  return true;
}

}  // namespace kvelan::distribution

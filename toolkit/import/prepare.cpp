#include "toolkit/import/prepare.h"

#include <cstring>
#include <unordered_map>
#include <utility>

#include "toolkit/dwc/dates.h"
#include "toolkit/dwc/fields.h"
#include "toolkit/import/finds.h"
#include "toolkit/import/place.h"
#include "toolkit/import/terms.h"

namespace kvelan::tools {

namespace {

// A note: its fixed part, then the date's and the shown name's bytes.
struct NoteHead {
  bool placed, dated;
  uint8_t reason;
  uint16_t x, y;
  int32_t position, year;
  uint32_t dateBytes, shownBytes;
};

void WriteNote(const Prepared& p, std::string& note) {
  const NoteHead head{p.placed,
                      p.dated,
                      p.reason,
                      p.x,
                      p.y,
                      p.position,
                      p.year,
                      static_cast<uint32_t>(p.date.size()),
                      static_cast<uint32_t>(p.shown.size())};
  note.append(reinterpret_cast<const char*>(&head), sizeof head);
  note.append(p.date).append(p.shown);
}

class Preparer : public RowWork {
 public:
  Preparer(const PrepareContext& c, std::unique_ptr<Georeference> georef)
      : c_(c),
        columns_(c.core),
        highest_(std::max(columns_.HighestColumn(), c.core.idIndex)),
        georef_(std::move(georef)),
        placer_(*georef_, c.allRecords),
        fields_(c.file, report_) {}

  void Note(const std::vector<std::string_view>& fields, std::string& note) override {
    if (static_cast<int>(fields.size()) <= highest_) return;  // a short row is the import's
    const TermRow row(columns_, fields, 0, c_.core.idIndex);  // the line only for the report
    // Another datum is looked up in the order the records come, as the georeference keeps few.
    if (!Georeference::IsWgs84(Trimmed(row[Term::kGeodeticDatum]))) return;
    Prepared p;
    int x = 0, y = 0;
    Reason reason = kReasons;
    if (!placer_.Place(row, x, y, reason, detail_)) {
      p.reason = static_cast<uint8_t>(reason);
      if (reason == kNotSpecimen) p.shown = row[Term::kBasisOfRecord];  // counted by its value
      return WriteNote(p, note);
    }
    p.placed = true;
    p.x = static_cast<uint16_t>(x), p.y = static_cast<uint16_t>(y);
    if (c_.species.NewCatalogue()) return WriteNote(p, note);
    p.position = SpeciesOf(row, p.shown);
    std::string date;
    if (p.position >= 0) {
      report_.badDates.count = report_.malformedUtf8.count = 0;
      report_.replaced = report_.cuts = 0;
      date = fields_.Date(row);
      p.dated = report_.badDates.count == 0 && report_.malformedUtf8.count == 0 &&
                report_.replaced == 0 && report_.cuts == 0;
      p.year = YearOfDateText(date);
      p.date = date;
    }
    WriteNote(p, note);
  }

 private:
  // Remembered by the name's terms as they are written, as SpeciesNames remembers them.
  int SpeciesOf(const TermRow& row, std::string_view& shown) {
    const std::string_view scientific = row[Term::kScientificName];
    const std::string_view authorship = row[Term::kScientificNameAuthorship];
    const std::string_view speciesColumn = row[Term::kSpecies];
    key_.assign(scientific).append(1, '\x1F').append(authorship).append(1, '\x1F');
    key_.append(speciesColumn);
    auto found = names_.find(key_);
    if (found == names_.end()) {
      if (names_.size() >= kCountedNames) names_.clear();
      std::string name;
      const int position =
          c_.species.CatalogueSpeciesOf(scientific, authorship, speciesColumn, name);
      found = names_.emplace(key_, std::pair{position, std::move(name)}).first;
    }
    shown = found->second.second;
    return found->second.first;
  }

  const PrepareContext& c_;
  TermColumns columns_;
  int highest_;
  std::unique_ptr<Georeference> georef_;
  Placer placer_;
  ImportReport report_;  // what reading the date would tell, only looked at
  FindFields fields_;
  std::string detail_, key_;
  std::unordered_map<std::string, std::pair<int, std::string>> names_;
};

// A thread whose georeference cannot be made (it was made once already) notes nothing.
class NoWork : public RowWork {
 public:
  void Note(const std::vector<std::string_view>&, std::string&) override {}
};

}  // namespace

bool ReadNote(std::string_view note, Prepared& p) {
  NoteHead head;
  if (note.size() < sizeof head) return false;
  std::memcpy(&head, note.data(), sizeof head);
  p.placed = head.placed, p.dated = head.dated, p.reason = head.reason;
  p.x = head.x, p.y = head.y, p.position = head.position, p.year = head.year;
  p.date = note.substr(sizeof head, head.dateBytes);
  p.shown = note.substr(sizeof head + head.dateBytes, head.shownBytes);
  return true;
}

RowWorkMaker Preparing(const PrepareContext& context) {
  return [&context]() -> std::unique_ptr<RowWork> {
    std::string error;
    auto georef = context.georef.Clone(error);
    if (!georef) return std::make_unique<NoWork>();
    return std::make_unique<Preparer>(context, std::move(georef));
  };
}

}  // namespace kvelan::tools

#include "toolkit/import/prepare.h"

#include <cstring>
#include <unordered_map>
#include <utility>

#include "toolkit/dwc/dates.h"
#include "toolkit/dwc/fields.h"
#include "toolkit/import/finds.h"
#include "toolkit/import/place.h"
#include "toolkit/import/report.h"
#include "toolkit/import/terms.h"

namespace kvelan::tools {

namespace {

// A note is as short as it can be, since the import reads one a record from another thread's
// memory: a byte of flags (or the reason the record is set aside, then for one that is no preserved
// specimen its basisOfRecord), then as far as they apply the pixel and the species, the year and
// the date, the name shown.
enum NoteFlags : uint8_t { kPlaced = 1, kDated = 2, kShown = 4, kReasonShift = 3 };

template <typename T>
void Put(std::string& note, T value) {
  note.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool Get(std::string_view& note, T& value) {
  if (note.size() < sizeof value) return false;
  std::memcpy(&value, note.data(), sizeof value);
  note.remove_prefix(sizeof value);
  return true;
}

bool GetText(std::string_view& note, std::size_t size, std::string_view& text) {
  if (note.size() < size) return false;
  text = note.substr(0, size);
  note.remove_prefix(size);
  return true;
}

void WriteNote(const Prepared& p, std::string& note) {
  if (!p.placed) {
    const bool shown = !p.shown.empty();  // the kind of a record that is not a specimen
    Put(note, static_cast<uint8_t>(p.reason << kReasonShift | (shown ? kShown : 0)));
    if (shown) {
      Put(note, static_cast<uint32_t>(p.shown.size()));
      note.append(p.shown);
    }
    return;
  }
  const bool dated = p.dated && p.date.size() <= 255, shown = p.position == -1;
  Put(note, static_cast<uint8_t>(kPlaced | (dated ? kDated : 0) | (shown ? kShown : 0)));
  Put(note, p.x);
  Put(note, p.y);
  Put(note, static_cast<int16_t>(p.position));
  if (dated) {
    Put(note, static_cast<int32_t>(p.year));
    Put(note, static_cast<uint8_t>(p.date.size()));
    note.append(p.date);
  }
  if (shown) {
    Put(note, static_cast<uint32_t>(p.shown.size()));
    note.append(p.shown);
  }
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
      if (reason == kNotSpecimen) {
        p.shown = row[Term::kBasisOfRecord];  // counted by its value
        if (p.shown.size() > 255) return;     // too long for the note: the import's
      }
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
  uint8_t flags = 0;
  if (!Get(note, flags)) return false;
  p = Prepared();
  p.placed = flags & kPlaced;
  uint32_t shownBytes = 0;
  if (!p.placed) {
    p.reason = static_cast<uint8_t>(flags >> kReasonShift);
    return p.reason < kReasons &&
           (!(flags & kShown) || (Get(note, shownBytes) && GetText(note, shownBytes, p.shown)));
  }
  int16_t position = 0;
  if (!Get(note, p.x) || !Get(note, p.y) || !Get(note, position)) return false;
  p.position = position;
  int32_t year = 0;
  uint8_t dateBytes = 0;
  p.dated = flags & kDated;
  if (p.dated && !(Get(note, year) && Get(note, dateBytes) && GetText(note, dateBytes, p.date)))
    return false;
  p.year = year;
  return !(flags & kShown) || (Get(note, shownBytes) && GetText(note, shownBytes, p.shown));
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

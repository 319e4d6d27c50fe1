#include "toolkit/import/import.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/cp866.h"
#include "toolkit/dwc/archive.h"
#include "toolkit/dwc/terms.h"
#include "toolkit/georef/georef.h"
#include "toolkit/import/catalogue.h"
#include "toolkit/import/fit.h"
#include "toolkit/source/staging.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// The hidden folder the import stages its files in, inside the source folder.
constexpr const char* kStaging = "kvelan-import";

// Bounds on what is kept while reading, whatever the input holds.
constexpr std::size_t kTrackedNames = 2000;     // names with candidates, for a new catalogue
constexpr std::size_t kCountedNames = 100000;   // names whose records are counted
constexpr std::size_t kExtensionRows = 200000;  // taxa and Russian names kept from extensions

enum Reason {
  kNoCoordinates,
  kNotNumbers,
  kOutside,
  kUnknownDatum,
  kNotSpecimen,
  kNoName,
  kNotInCatalogue,
  kReasons
};
constexpr const char* kReasonText[kReasons] = {
    "no coordinates",           "coordinates that are not numbers",
    "outside the map",          "a geodeticDatum that PROJ does not know",
    "not a preserved specimen", "no scientific name",
    "name not in the catalogue"};

struct Tally {
  uint64_t count = 0;
  std::string first;  // "FILE:LINE: detail" of the first one
  void Add(const std::string& file, int64_t line, const std::string& detail) {
    if (count++ == 0) first = file + ":" + std::to_string(line) + ": " + detail;
  }
};

std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "PreservedSpecimen", "PRESERVED_SPECIMEN", "preserved specimen".
bool PreservedSpecimen(std::string_view basis) {
  constexpr std::string_view kWord = "preservedspecimen";
  std::size_t at = 0;
  for (char c : basis) {
    if (c == '_' || c == ' ') continue;
    if (at == kWord.size() || std::tolower(static_cast<unsigned char>(c)) != kWord[at])
      return false;
    ++at;
  }
  return at == kWord.size();
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A decimal number; a decimal comma as spreadsheets of some countries write it.
bool Coordinate(std::string_view text, double& value) {
  text = Trimmed(text);
  std::string withPoint;
  if (text.find(',') != std::string_view::npos && text.find('.') == std::string_view::npos) {
    withPoint.assign(text);
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    text = withPoint;
  }
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// The authorship of a name: its own term, or what follows the canonical name in scientificName.
std::string AuthorOf(std::string_view scientific, std::string_view authorship,
                     const std::string& canonical) {
  const std::string given = Collapsed(authorship);
  if (!given.empty()) return given;
  const std::string name = Collapsed(scientific);
  if (!name.starts_with(canonical + " ")) return "";
  return name.substr(canonical.size() + 1);
}

std::string Quoted(std::string_view text) { return "\"" + Shown(text, 60) + "\""; }

struct Tracked {
  std::string latin, author, russian;  // UTF-8
  int id = 0;
  SpeciesCandidates candidates;
};

struct Taxon {
  std::string name, author, status, accepted;
};

class Importer {
 public:
  Importer(const fs::path& input, const fs::path& source, const ImportOptions& options)
      : input_(input), source_(source), options_(options) {}

  std::vector<std::string> Run(std::string& report) {
    std::string error;
    georef_ = Georeference::Load(source_ / "resources", error);
    if (!georef_) return {error};
    newFolder_ = !fs::exists(source_ / "species.csv");
    if (newFolder_ ? !CheckNewFolder(error) : !ReadCatalogue()) return Errors(error);
    archive_ = DwcSource::Open(input_, error);
    if (!archive_ || !CheckCore(error) || !ReadExtensions(error) || !ReadCore(error))
      return {error};
    if (newFolder_ && !ChooseCatalogue(error)) return {error};
    const std::string table = LocalitiesTable();
    if (written_ == 0) {
      // An empty table in place of the folder's finds would lose them for nothing.
      report = Report();
      return {input_.string() +
              ": no record could be placed on the map (see the reasons above); the folder is "
              "left as it was"};
    }
    if (!Write(table, error)) return {error};
    report = Report();
    return {};
  }

 private:
  std::vector<std::string> Errors(const std::string& error) {
    if (!error.empty()) problems_.In(source_.string(), error);
    return problems_.Lines();
  }

  // --- the catalogue of an existing folder -----------------------------------------------------
  bool ReadCatalogue() {
    std::string text;
    const auto table = [&](const std::string& name, const std::vector<std::string>& header) {
      std::string text;
      ReadTextFile(source_ / name, text);  // a missing table is told apart before
      return ParseCsv(text, (source_ / name).string(), header, problems_);
    };
    std::unordered_map<int, std::size_t> byId;
    for (const CsvRecord& r :
         table("species.csv", {"id", "latin", "author", "russian", "importance", "category"})) {
      int id = 0;
      if (!ParseNumber(r.fields[0], 1, 255, id) || byId.contains(id)) {
        problems_.At((source_ / "species.csv").string(), r.line,
                     "id \"" + r.fields[0] + "\" is not a species id 1..255 of its own");
        continue;
      }
      byId[id] = species_.size();
      Tracked& s = species_.emplace_back();
      s.latin = Collapsed(r.fields[1]);
      s.id = id;
      byName_.emplace(s.latin, species_.size() - 1);
    }
    if (fs::exists(source_ / "synonyms.csv")) {
      for (const CsvRecord& r : table("synonyms.csv", {"species", "synonym", "author"})) {
        int id = 0;
        if (ParseNumber(r.fields[0], 1, 255, id) && byId.contains(id))
          byName_.emplace(Collapsed(r.fields[1]), byId[id]);
      }
    }
    return problems_.Empty();
  }

  bool CheckNewFolder(std::string& error) {
    std::error_code ec;
    if (fs::exists(source_ / "species", ec) && !fs::is_empty(source_ / "species", ec)) {
      error =
          "the folder has species/ but no species.csv; remove species/ to have the import "
          "make the catalogue, or write species.csv";
      return false;
    }
    return true;
  }

  bool CheckCore(std::string& error) {
    const DwcTable& core = archive_->Core();
    if (!core.rowType.empty() && Lower(core.rowType) != "occurrence") {
      error = archive_->NameOf("meta.xml") + ": the core holds " + Shown(core.rowType) +
              " rows; the import reads occurrences";
      return false;
    }
    const TermColumns columns(core);
    if (!columns.Has(Term::kDecimalLatitude) || !columns.Has(Term::kDecimalLongitude) ||
        (!columns.Has(Term::kScientificName) && !columns.Has(Term::kSpecies))) {
      error = archive_->NameOf(core.location) +
              ": no columns decimalLatitude, decimalLongitude and scientificName (or species); "
              "is this a Darwin Core occurrence table?";
      return false;
    }
    return true;
  }

  // --- extensions: taxa and Russian names ------------------------------------------------------
  template <typename Row>
  bool ReadTable(const DwcTable& table, std::string& error, Row row) {
    auto bytes = archive_->OpenData(table.location, error);
    if (!bytes) return false;
    const std::string name = archive_->NameOf(table.location);
    RowReader reader(*bytes, table.format, name);
    const TermColumns columns(table);
    int skip = table.headerLines;
    for (;;) {
      const auto result = reader.Next();
      if (result == RowReader::Result::Failed) return error = reader.Error(), false;
      if (result == RowReader::Result::End) return true;
      if (skip > 0) {
        --skip;
        continue;
      }
      if (!row(reader, columns, name, error)) return false;
    }
  }

  bool ColumnsPresent(const std::vector<std::string_view>& fields, const DwcTable& table,
                      const TermColumns& columns, const std::string& name, int64_t line,
                      std::string& error) {
    const int highest = std::max(columns.HighestColumn(), table.idIndex);
    if (static_cast<int>(fields.size()) > highest) return true;
    for (const DwcField& f : table.fields) {
      if (f.index < static_cast<int>(fields.size())) continue;
      error = name + ":" + std::to_string(line) + ": the row has " + std::to_string(fields.size()) +
              " fields; " +
              (table.headerLines && !table.rowType.empty() ? "meta.xml" : "the header") + " puts " +
              f.term + " at column " + std::to_string(f.index + 1);
      return false;
    }
    error = name + ":" + std::to_string(line) + ": the row has " + std::to_string(fields.size()) +
            " fields; the id is at column " + std::to_string(table.idIndex + 1);
    return false;
  }

  bool ReadExtensions(std::string& error) {
    for (const DwcTable& table : archive_->Extensions()) {
      const std::string type = Lower(table.rowType);
      if (type != "taxon" && type != "vernacularname") continue;
      const bool taxa = type == "taxon";
      const auto row = [&](RowReader& reader, const TermColumns& columns, const std::string& name,
                           std::string& e) {
        const auto& f = reader.Fields();
        if (!ColumnsPresent(f, table, columns, name, reader.Line(), e)) return false;
        int past = -1;
        const std::string coreId(table.idIndex >= 0 ? f[static_cast<std::size_t>(table.idIndex)]
                                                    : std::string_view());
        if (taxa) return AddTaxon(columns, f, coreId), true;
        const std::string language = Lower(columns.Get(Term::kLanguage, f, past));
        const std::string_view vernacular = columns.Get(Term::kVernacularName, f, past);
        if ((language == "ru" || language == "rus" || language == "russian") &&
            !vernacular.empty() && russianOfId_.size() < kExtensionRows)
          russianOfId_.emplace(coreId, Collapsed(vernacular));
        return true;
      };
      if (!ReadTable(table, error, row)) return false;
    }
    ResolveTaxa();
    return true;
  }

  void AddTaxon(const TermColumns& columns, const std::vector<std::string_view>& f,
                const std::string& coreId) {
    int past = -1;
    std::string id(columns.Get(Term::kTaxonId, f, past));
    if (id.empty()) id = coreId;
    if (taxa_.size() >= kExtensionRows || taxa_.contains(id)) return;
    Taxon t;
    t.author = Collapsed(columns.Get(Term::kScientificNameAuthorship, f, past));
    t.name = CanonicalName(columns.Get(Term::kScientificName, f, past), t.author);
    t.status = Lower(columns.Get(Term::kTaxonomicStatus, f, past));
    t.accepted = std::string(columns.Get(Term::kAcceptedNameUsageId, f, past));
    if (!coreId.empty() && coreId != id && nameOfCoreId_.size() < kExtensionRows)
      nameOfCoreId_.emplace(coreId, t.name);
    taxa_.emplace(id, std::move(t));
  }

  // Synonyms to their accepted names; Russian names to the names of their taxa where known.
  void ResolveTaxa() {
    for (const auto& [id, t] : taxa_) {
      if (t.status.find("synonym") == std::string::npos || t.name.empty()) continue;
      const auto accepted = taxa_.find(t.accepted);
      if (accepted == taxa_.end() || accepted->second.name.empty() ||
          accepted->second.name == t.name)
        continue;
      synonymOf_.emplace(t.name, accepted->second.name);
      synonymAuthor_.emplace(t.name, t.author);
    }
    for (auto it = russianOfId_.begin(); it != russianOfId_.end();) {
      const auto taxon = taxa_.find(it->first);
      const auto byCore = nameOfCoreId_.find(it->first);
      const std::string name = taxon != taxa_.end()            ? taxon->second.name
                               : byCore != nameOfCoreId_.end() ? byCore->second
                                                               : "";
      if (name.empty()) {
        ++it;
        continue;
      }
      russianOfName_.emplace(name, it->second);
      it = russianOfId_.erase(it);
    }
  }

  // --- the core --------------------------------------------------------------------------------
  bool ReadCore(std::string& error) {
    const DwcTable& core = archive_->Core();
    coreName_ = archive_->NameOf(core.location);
    auto bytes = archive_->OpenData(core.location, error);
    if (!bytes) return false;
    RowReader reader(*bytes, core.format, coreName_);
    const TermColumns columns(core);
    const auto start = std::chrono::steady_clock::now();
    auto shown = start;
    int skip = core.headerLines;
    for (;;) {
      const auto result = reader.Next();
      if (result == RowReader::Result::Failed) return error = reader.Error(), false;
      if (result == RowReader::Result::End) break;
      if (skip > 0) {
        --skip;
        continue;
      }
      if (!ColumnsPresent(reader.Fields(), core, columns, coreName_, reader.Line(), error))
        return false;
      Record(reader.Fields(), columns, core, reader.Line());
      if ((read_ & 0xFFFF) == 0 && options_.progress) Progress(*bytes, reader, start, shown);
    }
    if (progressShown_) *options_.progress << "\n";
    return true;
  }

  void Progress(const ByteSource& bytes, const RowReader& reader,
                std::chrono::steady_clock::time_point start,
                std::chrono::steady_clock::time_point& shown) {
    const auto now = std::chrono::steady_clock::now();
    if (now - start < std::chrono::seconds(2) || now - shown < std::chrono::seconds(1)) return;
    shown = now;
    progressShown_ = true;
    *options_.progress << "\rkvelan-build: " << read_ << " records, "
                       << reader.BytesRead() / 1000000 << " MB";
    if (bytes.Size()) *options_.progress << " of " << bytes.Size() / 1000000 << " MB";
    *options_.progress << std::flush;
  }

  // SpeciesOf remembered by the name's terms as they are written: a download repeats them.
  int CachedSpeciesOf(const TermColumns& c, const std::vector<std::string_view>& f,
                      std::string& shown) {
    int past = -1;
    const std::string_view scientific = c.Get(Term::kScientificName, f, past);
    const std::string_view authorship = c.Get(Term::kScientificNameAuthorship, f, past);
    const std::string_view speciesColumn = c.Get(Term::kSpecies, f, past);
    nameKey_.assign(scientific).append(1, '\x1F').append(authorship).append(1, '\x1F');
    nameKey_.append(speciesColumn);
    if (const auto found = nameCache_.find(nameKey_); found != nameCache_.end()) {
      shown = found->second.second;
      return found->second.first;
    }
    const int position = SpeciesOf(scientific, authorship, speciesColumn, shown);
    if (nameCache_.size() >= kCountedNames) nameCache_.clear();
    nameCache_.emplace(nameKey_, std::pair{position, shown});
    return position;
  }

  // The species of a record, or -1 (set aside); the name tried first is given back for the report.
  int SpeciesOf(std::string_view scientific, std::string_view authorship,
                std::string_view speciesColumn, std::string& shown) {
    // The whole name last: a catalogue's Latin name may be one the parsing would cut.
    std::string names[4] = {CanonicalName(scientific, authorship), ParsedName(scientific),
                            Collapsed(speciesColumn), Collapsed(scientific)};
    shown.clear();
    for (std::string& name : names) {
      if (name.empty()) continue;
      name = Collapsed(name);
      if (shown.empty()) shown = name;
      if (const auto synonym = synonymOf_.find(name); synonym != synonymOf_.end())
        name = synonym->second;
      if (const auto found = byName_.find(name); found != byName_.end())
        return static_cast<int>(found->second);
    }
    if (!newFolder_ || shown.empty()) return -1;
    std::string name = shown;
    if (const auto synonym = synonymOf_.find(name); synonym != synonymOf_.end())
      name = synonym->second;
    if (species_.size() >= kTrackedNames) return -2;
    Tracked& s = species_.emplace_back();
    s.latin = name;
    s.author = name == shown ? AuthorOf(scientific, authorship, name) : "";
    if (const auto ru = russianOfName_.find(name); ru != russianOfName_.end())
      s.russian = ru->second;
    byName_.emplace(name, species_.size() - 1);
    return static_cast<int>(species_.size() - 1);
  }

  void SetAside(Reason reason, int64_t line, const std::string& detail) {
    setAside_[reason].Add(coreName_, line, detail);
  }

  void Record(const std::vector<std::string_view>& f, const TermColumns& c, const DwcTable& core,
              int64_t line) {
    ++read_;
    int past = -1;
    if (!options_.allRecords && c.Has(Term::kBasisOfRecord) &&
        !PreservedSpecimen(c.Get(Term::kBasisOfRecord, f, past)))
      return SetAside(kNotSpecimen, line, Quoted(c.Get(Term::kBasisOfRecord, f, past)));
    const std::string_view latText = c.Get(Term::kDecimalLatitude, f, past);
    const std::string_view lonText = c.Get(Term::kDecimalLongitude, f, past);
    if (Trimmed(latText).empty() || Trimmed(lonText).empty())
      return SetAside(kNoCoordinates, line, "");
    double latitude = 0, longitude = 0;
    if (!Coordinate(latText, latitude) || !Coordinate(lonText, longitude))
      return SetAside(
          kNotNumbers, line,
          "decimalLatitude " + Quoted(latText) + ", decimalLongitude " + Quoted(lonText));
    int x = 0, y = 0;
    const std::string datum(Trimmed(c.Get(Term::kGeodeticDatum, f, past)));
    const auto placing = georef_->PixelOf(latitude, longitude, datum, x, y);
    if (placing == Georeference::Placing::Unknown)
      return SetAside(kUnknownDatum, line, Quoted(datum));
    if (placing == Georeference::Placing::Outside) return SetAside(kOutside, line, "");
    std::string shown;
    const int position = CachedSpeciesOf(c, f, shown);
    if (shown.empty()) return SetAside(kNoName, line, "");
    if (position == -2) return ++overTracked_, void();
    if (position < 0) {
      SetAside(kNotInCatalogue, line, Quoted(shown));
      if (unmatched_.size() < kCountedNames || unmatched_.contains(shown)) ++unmatched_[shown];
      return;
    }
    if (newFolder_ && !russianOfId_.empty() && core.idIndex >= 0) {
      const auto ru = russianOfId_.find(std::string(f[static_cast<std::size_t>(core.idIndex)]));
      Tracked& s = species_[static_cast<std::size_t>(position)];
      if (ru != russianOfId_.end() && s.russian.empty()) s.russian = ru->second;
    }
    Candidate candidate;
    candidate.order = read_;
    candidate.find.x = static_cast<uint16_t>(x), candidate.find.y = static_cast<uint16_t>(y);
    candidate.find.date =
        Date(c.Get(Term::kEventDate, f, past), c.Get(Term::kVerbatimEventDate, f, past),
             c.Get(Term::kYear, f, past), c.Get(Term::kMonth, f, past), c.Get(Term::kDay, f, past),
             line);
    candidate.year = YearOfDateText(candidate.find.date);
    SpeciesCandidates& candidates = species_[static_cast<std::size_t>(position)].candidates;
    ++used_;
    if (!candidates.Offer(candidate)) return;
    Fill(f, c, line, candidate.find);
    candidates.Keep(candidate);
  }

  std::string Text(std::string_view utf8, int64_t line, const char* term) {
    int malformed = 0;
    std::string text = Cp866Text(utf8, replaced_, malformed);
    if (malformed) malformedUtf8_.Add(coreName_, line, std::string(term) + " is not valid UTF-8");
    return text;
  }
  std::string Field(std::string_view utf8, std::size_t width, int64_t line, const char* term) {
    return Cut(Text(utf8, line, term), width, cuts_);
  }

  // The find's fields but its place on the map and its date.
  void Fill(const std::vector<std::string_view>& f, const TermColumns& c, int64_t line,
            Locality& l) {
    int past = -1;
    const auto get = [&](Term t) { return c.Get(t, f, past); };
    const auto either = [&](Term a, Term b) { return get(a).empty() ? get(b) : get(a); };
    l.herbarium = Field(either(Term::kInstitutionCode, Term::kCollectionCode), limits::kHerbarium,
                        line, "institutionCode");
    l.collector = Field(get(Term::kRecordedBy), limits::kCollector, line, "recordedBy");
    l.number = Field(either(Term::kCatalogNumber, Term::kRecordNumber), limits::kNumber, line,
                     "catalogNumber");
    Places(f, c, line, l);
  }

  std::string Date(std::string_view event, std::string_view verbatimUtf8, std::string_view year,
                   std::string_view month, std::string_view day, int64_t line) {
    FindDate date;
    bool have = false;
    const bool eventGiven = !Trimmed(event).empty();
    if (eventGiven) have = ParseIsoDate(event, date);
    if (!have && !Trimmed(year).empty()) have = DateFromParts(year, month, day, date);
    if (!have && eventGiven) badDates_.Add(coreName_, line, "eventDate " + Quoted(event));
    if (!have && !eventGiven && !Trimmed(year).empty())
      badDates_.Add(coreName_, line, "year " + Quoted(year));
    const std::string verbatim =
        verbatimUtf8.empty() ? std::string() : Text(verbatimUtf8, line, "verbatimEventDate");
    const int verbatimYear = YearOfDateText(verbatim);
    if (!verbatim.empty() && verbatim.size() <= limits::kDate &&
        (!have || (verbatimYear >= date.firstYear && verbatimYear <= date.lastYear)))
      return verbatim;
    if (have) return date.text;
    return Cut(verbatim, limits::kDate, cuts_);
  }

  void Places(const std::vector<std::string_view>& f, const TermColumns& c, int64_t line,
              Locality& l) {
    int past = -1;
    std::vector<std::string> given;
    const std::string_view dynamic = c.Get(Term::kDynamicProperties, f, past);
    if (!dynamic.empty() && PlaceLinesOf(dynamic, given)) {
      for (std::size_t i = 0; i < given.size(); ++i)
        l.place[i] = Cut(Text(given[i], line, "dynamicProperties"), limits::kPlace, cuts_);
      return;
    }
    std::string text;
    for (Term t : {Term::kLocality, Term::kMunicipality, Term::kCounty, Term::kStateProvince,
                   Term::kHabitat}) {
      const std::string part = Collapsed(Text(c.Get(t, f, past), line, TermColumns::Name(t)));
      if (part.empty() || text.find(part) != std::string::npos) continue;
      if (!text.empty()) text += ", ";
      text += part;
    }
    bool cut = false;
    const auto lines = Wrap(text, limits::kPlace, 3, cut);
    cuts_ += cut;
    for (std::size_t i = 0; i < lines.size(); ++i) l.place[i] = lines[i];
  }

  // --- a new catalogue -------------------------------------------------------------------------
  bool ChooseCatalogue(std::string& error) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < species_.size(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (species_[a].candidates.Usable() != species_[b].candidates.Usable())
        return species_[a].candidates.Usable() > species_[b].candidates.Usable();
      return species_[a].latin < species_[b].latin;
    });
    if (order.empty()) {
      error = coreName_ + ": no record could be used, so there is no catalogue to make";
      return false;
    }
    if (order.size() > static_cast<std::size_t>(limits::kSpecies)) {
      for (std::size_t k = limits::kSpecies; k < order.size(); ++k) {
        const Tracked& s = species_[order[k]];
        leftOutSpecies_ += s.candidates.Usable();
        unmatched_[s.latin] += s.candidates.Usable();
      }
      order.resize(limits::kSpecies);
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return species_[a].latin < species_[b].latin; });
    std::vector<Tracked> chosen;
    for (std::size_t k = 0; k < order.size(); ++k) {
      chosen.push_back(std::move(species_[order[k]]));
      chosen.back().id = static_cast<int>(k + 1);
    }
    species_ = std::move(chosen);
    return true;
  }

  // The catalogue's names as the data files hold them.
  static std::string Fitted(const std::string& utf8, int width) {
    int replaced = 0, malformed = 0, cuts = 0;
    return Utf8FromCp866(
        Cut(Cp866Text(utf8, replaced, malformed), static_cast<std::size_t>(width), cuts));
  }

  std::vector<NewSynonym> Synonyms() const {
    std::vector<NewSynonym> synonyms;
    for (const auto& [name, accepted] : synonymOf_) {
      for (const Tracked& s : species_) {
        if (s.latin != accepted || synonyms.size() >= limits::kSynonyms) continue;
        synonyms.push_back({s.id, Fitted(name, limits::kSynonym),
                            Fitted(synonymAuthor_.at(name), limits::kSynonymAuthor)});
      }
    }
    std::sort(synonyms.begin(), synonyms.end(), [](const NewSynonym& a, const NewSynonym& b) {
      return a.species != b.species ? a.species < b.species : a.name < b.name;
    });
    return synonyms;
  }

  // --- writing ---------------------------------------------------------------------------------
  std::string LocalitiesTable() {
    std::vector<uint64_t> usable;
    for (const Tracked& s : species_) usable.push_back(s.candidates.Usable());
    quotas_ = FairQuotas(usable);
    std::string table = CsvRow({"species", "x", "y", "place1", "place2", "place3", "date",
                                "herbarium", "collector", "number"}) +
                        "\n";
    for (std::size_t i = 0; i < species_.size(); ++i) {
      for (const Locality& l : species_[i].candidates.Choose(quotas_[i])) {
        table +=
            CsvRow({std::to_string(species_[i].id), std::to_string(l.x), std::to_string(l.y),
                    Utf8FromCp866(l.place[0]), Utf8FromCp866(l.place[1]), Utf8FromCp866(l.place[2]),
                    Utf8FromCp866(l.date), Utf8FromCp866(l.herbarium), Utf8FromCp866(l.collector),
                    Utf8FromCp866(l.number)}) +
            "\n";
        ++written_;
      }
    }
    return table;
  }

  // Everything goes into a hidden folder first; the files take their names only when all are
  // written. Into a folder with a catalogue only localities.csv changes, in one rename.
  bool Write(const std::string& table, std::string& error) {
    if (newFolder_) return WriteNewFolder(table, error);
    StagedFolder staged(source_ / kStaging);
    if (!staged.Open(error) || !WriteTextFile(staged.Path() / "localities.csv", table, error))
      return false;
    return MovedIn(staged.Path(), {"localities.csv"}, error);
  }

  // A folder without a catalogue is made anew beside it, with what it held and the new files,
  // and the two swap names in one step: a kill leaves the folder as it was or with the whole
  // catalogue and its finds. Where nothing can be made beside it, the new files take their
  // names one by one, species.csv last: until then the folder has no catalogue.
  bool WriteNewFolder(const std::string& table, std::string& error) {
    const bool articles = !fs::exists(source_ / "articles.csv");
    std::vector<std::string> names = {"localities.csv", "synonyms.csv", "species", "species.csv"};
    if (articles) names.insert(names.begin(), "articles.csv");
    std::error_code ec;
    const fs::path folder = fs::canonical(source_, ec);
    std::optional<StagedFolder> beside;
    if (!ec) beside.emplace(folder);
    const bool whole = beside && beside->Open(error);
    StagedFolder inside(source_ / kStaging);
    StagedFolder& staged = whole ? *beside : inside;
    std::set<std::string> replaced(names.begin(), names.end());
    replaced.insert("." + std::string(kStaging) + ".part");
    if ((whole && !beside->TakeIn(folder, replaced, error)) || (!whole && !inside.Open(error)))
      return false;
    const fs::path& dir = staged.Path();
    if (!WriteNewCatalogue(dir, NewCatalogue(), Synonyms(), articles, error) ||
        !WriteTextFile(dir / "localities.csv", table, error)) {
      error = staged.Shown(error);
      return false;
    }
    return whole ? beside->CommitReplacing(error) : MovedIn(dir, names, error);
  }

  std::vector<NewSpecies> NewCatalogue() const {
    std::vector<NewSpecies> species;
    for (const Tracked& s : species_)
      species.push_back({Fitted(s.latin, limits::kLatin), Fitted(s.author, limits::kAuthor),
                         Fitted(s.russian, limits::kRussian)});
    return species;
  }

  // The staged files into the folder, one rename each, in the order given.
  bool MovedIn(const fs::path& dir, const std::vector<std::string>& names, std::string& error) {
    std::error_code ec;
    for (const std::string& name : names) {
      if (name == "species") fs::remove(source_ / name, ec);  // an empty folder
      fs::rename(dir / name, source_ / name, ec);
      if (ec) {
        error = (source_ / name).string() + ": " + ec.message();
        return false;
      }
    }
    return true;
  }

  // --- the report ------------------------------------------------------------------------------
  std::string Report() const {
    std::ostringstream r;
    r << "records read: " << read_ << "\n";
    r << "records used: " << used_ << "; written to localities.csv: " << written_ << "\n";
    uint64_t aside = read_ - used_;
    r << "set aside: " << aside << "\n";
    for (int k = 0; k < kReasons; ++k) {
      if (setAside_[k].count == 0) continue;
      r << "  " << kReasonText[k] << ": " << setAside_[k].count;
      if (k == kNotNumbers || k == kUnknownDatum || k == kNotSpecimen)
        r << " (first: " << setAside_[k].first << ")";
      r << "\n";
    }
    if (overTracked_)
      r << "  names beyond the first " << kTrackedNames << ": " << overTracked_ << "\n";
    const uint64_t overLimits = used_ - written_;
    if (overLimits) {
      r << "  over the limits (" << limits::kLocalitiesPerSpecies << " a species, "
        << limits::kLocalities << " in all";
      if (leftOutSpecies_) r << ", " << limits::kSpecies << " species";
      r << "): " << overLimits << "\n";
      for (std::size_t i = 0; i < species_.size(); ++i) {
        const uint64_t usable = species_[i].candidates.Usable();
        if (static_cast<uint64_t>(quotas_[i]) < usable)
          r << "    " << Shown(species_[i].latin) << ": " << quotas_[i] << " of " << usable
            << " kept\n";
      }
      if (leftOutSpecies_)
        r << "    species beyond the " << limits::kSpecies
          << " with most records: " << leftOutSpecies_ << " records\n";
    }
    ReportNames(r);
    ReportWarnings(r);
    if (newFolder_)
      r << "catalogue made: " << species_.size() << " species, " << Synonyms().size()
        << " synonyms; their descriptions and pictures are placeholders to replace\n";
    return r.str();
  }

  void ReportNames(std::ostringstream& r) const {
    if (unmatched_.empty()) return;
    std::vector<std::pair<std::string, uint64_t>> names(unmatched_.begin(), unmatched_.end());
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    r << (newFolder_ ? "most frequent names left out:\n"
                     : "most frequent names not in the catalogue:\n");
    for (std::size_t i = 0; i < names.size() && i < 10; ++i)
      r << "  " << names[i].second << "  " << Shown(names[i].first) << "\n";
  }

  void ReportWarnings(std::ostringstream& r) const {
    if (badDates_.count)
      r << "dates that do not parse: " << badDates_.count << " (first: " << badDates_.first
        << ")\n";
    if (malformedUtf8_.count)
      r << "fields that are not valid UTF-8 (bytes shown as \"?\"): " << malformedUtf8_.count
        << " (first: " << malformedUtf8_.first << ")\n";
    if (replaced_) r << "characters code page 866 lacks, shown as \"?\": " << replaced_ << "\n";
    if (cuts_) r << "fields cut to their width: " << cuts_ << "\n";
  }

  fs::path input_, source_;
  ImportOptions options_;
  Problems problems_;
  std::unique_ptr<Georeference> georef_;
  std::unique_ptr<DwcSource> archive_;
  bool newFolder_ = false, progressShown_ = false;
  std::string coreName_;
  std::vector<Tracked> species_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::unordered_map<std::string, Taxon> taxa_;
  std::unordered_map<std::string, std::string> synonymOf_, synonymAuthor_, nameOfCoreId_;
  std::unordered_map<std::string, std::string> russianOfId_, russianOfName_;
  std::unordered_map<std::string, uint64_t> unmatched_;
  std::unordered_map<std::string, std::pair<int, std::string>> nameCache_;
  std::string nameKey_;
  Tally setAside_[kReasons], badDates_, malformedUtf8_;
  uint64_t read_ = 0, used_ = 0, written_ = 0, overTracked_ = 0, leftOutSpecies_ = 0;
  int replaced_ = 0, cuts_ = 0;
  std::vector<int> quotas_;
};

}  // namespace

std::vector<std::string> ImportDarwinCore(const fs::path& input, const fs::path& source,
                                          const ImportOptions& options, std::string& report) {
  report.clear();
  if (!fs::is_directory(source)) return {source.string() + ": the source folder is missing"};
  return Importer(input, source, options).Run(report);
}

}  // namespace kvelan::tools

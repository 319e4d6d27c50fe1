#include "toolkit/import/import.h"

#include <memory>
#include <optional>

#include "toolkit/datafiles/files.h"
#include "toolkit/dwc/dates.h"
#include "toolkit/dwc/fields.h"
#include "toolkit/georef/georef.h"
#include "toolkit/import/finds.h"
#include "toolkit/import/fit.h"
#include "toolkit/import/merge.h"
#include "toolkit/import/place.h"
#include "toolkit/import/prepare.h"
#include "toolkit/import/report.h"
#include "toolkit/import/rows.h"
#include "toolkit/import/species.h"
#include "toolkit/import/taxa.h"
#include "toolkit/import/terms.h"
#include "toolkit/import/write.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// A folder without species.csv takes the catalogue the import makes, unless it has pictures of
// species already.
bool CheckNewFolder(const fs::path& source, std::string& error) {
  std::error_code ec;
  if (fs::exists(source / "species", ec) && !fs::is_empty(source / "species", ec)) {
    error =
        "the folder has species/ but no species.csv; remove species/ to have the import make "
        "the catalogue, or write species.csv";
    return false;
  }
  return true;
}

// The finds the folder's localities.csv holds, which the import keeps and adds to; with
// replace, or in a folder without a catalogue (where their species numbers name nothing), the
// file is kept beside as localities.csv.bak instead. False with the problems of the file, which
// the import does not rewrite then.
bool ReadEarlierFinds(const fs::path& source, bool replace, bool newFolder,
                      std::unique_ptr<EarlierFinds>& earlier, EarlierFindsKept& kept,
                      Problems& problems) {
  const fs::path path = source / "localities.csv";
  if (!fs::exists(path)) return true;
  std::string text;
  if (!ReadTextFile(path, text)) {
    problems.In(path.string(), "the file cannot be read");
    return false;
  }
  Problems ignored;
  const auto rows = ParseCsv(text, path.string(), kLocalitiesColumns, replace ? ignored : problems);
  kept.count = rows.size();
  if (replace) return kept.keptAside = true;
  if (!problems.Empty()) {
    problems.In(path.string(),
                "the import keeps the finds this file holds: correct it, or give --replace to "
                "write the download's finds alone");
    return false;
  }
  if (rows.empty()) return true;
  if (newFolder) return kept.keptAside = true;
  earlier = std::make_unique<EarlierFinds>(rows);
  kept.merged = true;
  return true;
}

// The stages a record of the core goes through, and the report they fill.
struct Stages {
  Placer& placer;
  SpeciesNames& species;
  FindFields& fields;
  const EarlierFinds* earlier;
  ImportReport& report;
  const std::string& file;
};

// A row of the core as terms, its fields cut out only when a stage asks for them: a row its note
// tells all of needs none.
class RowOnDemand {
 public:
  RowOnDemand(const TableRows& rows, const TermColumns& columns, int idIndex)
      : rows_(rows), columns_(columns), idIndex_(idIndex) {}
  const TermRow& operator()() {
    if (!row_) row_.emplace(columns_, rows_.Fields(), rows_.Line(), idIndex_);
    return *row_;
  }
  int64_t Line() const { return rows_.Line(); }

 private:
  const TableRows& rows_;
  const TermColumns& columns_;
  int idIndex_;
  std::optional<TermRow> row_;
};

// Places the record, names its species and offers it to the species' candidates; a record kept
// among them gets the fields of its find. What the row's note tells (early) is taken as it is,
// but for the first record of each reason, whose detail the report shows.
void Take(RowOnDemand& row, const Prepared* early, Stages& s) {
  ImportReport& report = s.report;
  ++report.read;
  if (early && !early->placed) {
    Tally& tally = report.setAside[early->reason];
    if (tally.count > 0) {
      if (early->reason == kNotSpecimen) report.KindAside(early->shown);  // collapsed
      return ++tally.count, void();
    }
    early = nullptr;
  }
  int x = 0, y = 0;
  if (early) {
    x = early->x, y = early->y;
  } else {
    Reason reason = kReasons;
    std::string detail;
    if (!s.placer.Place(row(), x, y, reason, detail)) {
      if (reason == kNotSpecimen) report.KindAside(Collapsed(row()[Term::kBasisOfRecord]));
      return report.setAside[reason].Add(s.file, row.Line(), detail);
    }
  }
  std::string named;
  const bool known = early && early->position != Prepared::kUnnamed;
  const int position = known ? early->position : s.species.SpeciesOf(row(), named);
  const std::string_view shown = known ? early->shown : named;
  // A record without a name has none of the catalogue either.
  if (position < 0 && shown.empty()) return report.setAside[kNoName].Add(s.file, row.Line(), "");
  if (position == -2) return ++report.overTracked, void();
  if (position < 0) {
    Tally& tally = report.setAside[kNotInCatalogue];
    if (tally.count > 0) ++tally.count;
    else tally.Add(s.file, row.Line(), Quoted(shown));
    return report.Unmatched(shown);
  }
  if (!known) s.species.TakeRussianOfId(position, row());
  // The find is made only for a record kept, or one compared with the earlier finds.
  std::string read;
  Probe probe{0, static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
  std::string_view date;
  if (known && early->dated) {
    date = early->date;
    probe.year = early->year;
  } else {
    read = s.fields.Date(row());
    date = read;
    probe.year = YearOfDateText(read);
  }
  const auto made = [&] {
    Candidate candidate;
    candidate.order = report.read;
    candidate.year = probe.year;
    candidate.find.x = probe.x, candidate.find.y = probe.y;
    candidate.find.date = date;
    return candidate;
  };
  ImportedSpecies& species = s.species.Species()[static_cast<std::size_t>(position)];
  SpeciesCandidates& candidates = species.candidates;
  ++report.used;
  if (s.earlier && s.earlier->HasSpecies(species.id)) {
    const Candidate compared = made();  // the label refers to its find
    const auto label = s.fields.LabelOf(row(), species.id, compared.find, *s.earlier);
    if (label && s.earlier->Has(*label)) return ++report.earlier.alreadyThere, void();
  }
  if (!candidates.Offer(probe)) return;
  Candidate candidate = made();
  s.fields.Fill(row(), candidate.find);
  candidates.Keep(candidate);
}

// Reads the core row by row into the species' candidates; on several threads, each row placed,
// named and dated there as far as it can be (Preparing).
bool ReadCore(DwcSource& archive, Georeference& georef, Placer& placer, SpeciesNames& species,
              const EarlierFinds* earlier, const ImportOptions& options, ImportReport& report,
              std::string& error) {
  const DwcTable& core = archive.Core();
  const PrepareContext context{core, georef, species, options.allRecords,
                               archive.NameOf(core.location)};
  TableRows rows(archive, core, options.threads > 0 ? options.threads : MachineThreads(),
                 Preparing(context), options.chunkBytes);
  if (!rows.Open(error)) return false;
  const TermColumns columns(core);
  FindFields fields(rows.Name(), report);
  Stages stages{placer, species, fields, earlier, report, rows.Name()};
  ProgressLine progress(options.progress);
  Prepared prepared;
  for (;;) {
    const auto result = rows.Next(error);
    if (result == RowReader::Result::Failed) return false;
    if (result == RowReader::Result::End) break;
    RowOnDemand row(rows, columns, core.idIndex);
    Take(row, rows.Noted() && ReadNote(rows.Note(), prepared) ? &prepared : nullptr, stages);
    if ((report.read & 0xFFFF) == 0) progress.Show(report.read, rows);
  }
  progress.Finish();
  report.read += rows.LongRows().count;
  report.setAside[kLongRow] = rows.LongRows();
  if (const std::string described = rows.Encoding().Described(); !described.empty())
    report.encodings.push_back({rows.Name(), described, rows.Encoding().undefined});
  return true;
}

// The share of each species: its usable records and the finds it keeps.
std::vector<SpeciesShare> Shares(const std::vector<ImportedSpecies>& species,
                                 const std::vector<int>& quotas) {
  std::vector<SpeciesShare> shares;
  for (std::size_t i = 0; i < species.size(); ++i)
    shares.push_back({species[i].latin, species[i].candidates.Usable(), quotas[i]});
  return shares;
}

// read rows -> map terms -> place -> fit -> write, the report gathered along the way.
std::vector<std::string> Import(const fs::path& input, const fs::path& source,
                                const ImportOptions& options, std::string& report) {
  std::string error;
  auto georef = Georeference::Load(source / "resources", error);
  if (!georef) return {error};
  const bool newFolder = !fs::exists(source / "species.csv");
  TaxonNames taxa;
  SpeciesNames species(taxa, newFolder);
  Problems problems;
  if (newFolder ? !CheckNewFolder(source, error) : !species.ReadCatalogue(source, problems)) {
    if (!error.empty()) problems.In(source.string(), error);
    return problems.Lines();
  }
  ImportReport gathered;
  std::unique_ptr<EarlierFinds> earlier;
  if (!ReadEarlierFinds(source, options.replace, newFolder, earlier, gathered.earlier, problems))
    return problems.Lines();
  auto archive = DwcSource::Open(input, options.encoding, error);
  if (!archive || !CheckOccurrenceCore(*archive, error) || !ReadTaxonNames(*archive, taxa, error))
    return {error};
  gathered.longExtensionRows = taxa.longRows;
  Placer placer(*georef, options.allRecords);
  if (!ReadCore(*archive, *georef, placer, species, earlier.get(), options, gathered, error))
    return {error};
  const std::string coreName = archive->NameOf(archive->Core().location);
  if (newFolder && !species.ChooseCatalogue(coreName, gathered, error)) {
    report = ReportText(gathered, {}, newFolder, 0);  // why no record could be used
    return {error};
  }
  std::vector<uint64_t> usable;
  std::vector<int> ids;
  for (const ImportedSpecies& s : species.Species())
    usable.push_back(s.candidates.Usable()), ids.push_back(s.id);
  const std::vector<int> quotas = earlier ? earlier->Quotas(ids, usable) : FairQuotas(usable);
  const std::string table =
      LocalitiesTable(species.Species(), quotas, earlier.get(), gathered.written);
  const std::vector<NewSynonym> synonyms =
      newFolder ? species.Synonyms() : std::vector<NewSynonym>();
  const auto shown = [&] {
    return ReportText(gathered, Shares(species.Species(), quotas), newFolder, synonyms.size());
  };
  if (earlier && gathered.written == 0 && gathered.used > 0) {
    report = shown();  // every find is there already, or there is no room: nothing to write
    return {};
  }
  if (gathered.written == 0) {
    // An empty table in place of the folder's finds would lose them for nothing.
    report = shown();
    return {input.string() +
            ": no record could be placed on the map (see the reasons above); the folder is "
            "left as it was"};
  }
  const std::vector<NewSpecies> newSpecies = NewCatalogueSpecies(species.Species());
  if (!WriteImport(source, table, newFolder ? &newSpecies : nullptr, synonyms,
                   gathered.earlier.keptAside, error))
    return {error};
  report = shown();
  return {};
}

}  // namespace

std::vector<std::string> ImportDarwinCore(const fs::path& input, const fs::path& source,
                                          const ImportOptions& options, std::string& report) {
  report.clear();
  if (!fs::is_directory(source)) return {source.string() + ": the source folder is missing"};
  return Import(input, source, options, report);
}

}  // namespace kvelan::tools

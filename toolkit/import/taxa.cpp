/*
 * Extension tables are read one after another into maps by id, and the ids are turned into names
 * once the last table is done. Waiting matters because a synonym may come before its accepted
 * taxon, and a Russian name before the taxon it belongs to. Tables of other row types are passed
 * over, and a failure in one that is read ends the whole reading before anything is resolved.
 */
#include "toolkit/import/taxa.h"

#include "toolkit/dwc/fields.h"
#include "toolkit/dwc/names.h"
#include "toolkit/import/report.h"
#include "toolkit/import/rows.h"
#include "toolkit/import/terms.h"

namespace kvelan::tools {

namespace {

// accepted holds the id of another taxon, not a name; status is folded for comparing.
struct Taxon {
  std::string name, author, status, accepted;
};

// Holds what is needed just for resolving; the results go into the caller's TaxonNames. Read is
// called for each table, then Resolve once.
class TaxaReader {
 public:
  explicit TaxaReader(TaxonNames& names) : names_(names) {}

  bool Read(DwcSource& archive, const DwcTable& table, std::string& error) {
    const std::string type = Folded(table.rowType);
    if (type != "taxon" && type != "vernacularname") return true;
    TableRows rows(archive, table);
    if (!rows.Open(error)) return false;
    const TermColumns columns(table);
    for (;;) {
      const auto result = rows.Next(error);
      if (result == RowReader::Result::Failed) return false;
      if (result == RowReader::Result::End) break;
      const TermRow row(columns, rows.Fields(), rows.Line(), table.idIndex);
      if (type == "taxon") AddTaxon(row);
      else AddVernacular(row);
    }
    const Tally& longRows = rows.LongRows();
    // The first long row of the earliest table that had one is kept, while the counts of the
    // tables add up.
    if (longRows.count && names_.longRows.count == 0) names_.longRows.first = longRows.first;
    names_.longRows.count += longRows.count;
    return true;
  }

  // Synonyms to their accepted names; Russian names to the names of their taxa where known.
  void Resolve() {
    for (const auto& [id, t] : taxa_) {
      // A substring test on folded text, so "Heterotypic Synonym", folded to "heterotypicsynonym",
      // counts as well.
      if (t.status.find("synonym") == std::string::npos || t.name.empty()) continue;
      const auto accepted = taxa_.find(t.accepted);
      // Skipped when the accepted id is unknown or nameless, or when both canonical names are
      // equal, which would make a name its own synonym.
      if (accepted == taxa_.end() || accepted->second.name.empty() ||
          accepted->second.name == t.name)
        continue;
      // Both maps keep their first entry for a name, so the author stays that of the same taxon
      // and each synonym has one.
      names_.synonymOf.emplace(t.name, accepted->second.name);
      names_.synonymAuthor.emplace(t.name, t.author);
    }
    auto& byId = names_.russianOfId;
    for (auto it = byId.begin(); it != byId.end();) {
      const auto taxon = taxa_.find(it->first);
      const auto byCore = nameOfCoreId_.find(it->first);
      const std::string name = taxon != taxa_.end()            ? taxon->second.name
                               : byCore != nameOfCoreId_.end() ? byCore->second
                                                               : "";
      if (name.empty()) {
        // Ids without a name stay in russianOfId, where TakeRussianOfId looks them up by a
        // record's id.
        ++it;
        continue;
      }
      names_.russianOfName.emplace(name, it->second);
      it = byId.erase(it);
    }
  }

 private:
  void AddTaxon(const TermRow& row) {
    const std::string coreId(row.Id());
    std::string id(row[Term::kTaxonId]);
    if (id.empty()) id = coreId;
    // The first row with an id wins, and rows past the bound are dropped.
    if (taxa_.size() >= kExtensionRows || taxa_.contains(id)) return;
    Taxon t;
    t.author = Collapsed(row[Term::kScientificNameAuthorship]);
    t.name = CanonicalName(row[Term::kScientificName], t.author);
    t.status = Folded(row[Term::kTaxonomicStatus]);
    t.accepted = std::string(row[Term::kAcceptedNameUsageId]);
    // Where a taxon has its own id, its name is also kept under the core id, since vernacular rows
    // carry the core id.
    if (!coreId.empty() && coreId != id && nameOfCoreId_.size() < kExtensionRows)
      nameOfCoreId_.emplace(coreId, t.name);
    taxa_.emplace(id, std::move(t));
  }

  void AddVernacular(const TermRow& row) {
    const std::string language = Folded(row[Term::kLanguage]);
    const std::string_view vernacular = row[Term::kVernacularName];
    // The first Russian name of an id is kept; later ones change nothing.
    if ((language == "ru" || language == "rus" || language == "russian") && !vernacular.empty() &&
        names_.russianOfId.size() < kExtensionRows)
      names_.russianOfId.emplace(std::string(row.Id()), Collapsed(vernacular));
  }

  TaxonNames& names_;
  std::unordered_map<std::string, Taxon> taxa_;
  std::unordered_map<std::string, std::string> nameOfCoreId_;
};

}  // namespace

bool ReadTaxonNames(DwcSource& archive, TaxonNames& names, std::string& error) {
  TaxaReader reader(names);
  for (const DwcTable& table : archive.Extensions())
    if (!reader.Read(archive, table, error)) return false;
  reader.Resolve();
  return true;
}

}  // namespace kvelan::tools

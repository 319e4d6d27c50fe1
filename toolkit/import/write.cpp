#include "toolkit/import/write.h"

#include <optional>
#include <set>

#include "platform/cp866.h"
#include "toolkit/datafiles/files.h"
#include "toolkit/source/staging.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

std::string LocalitiesTable(const std::vector<ImportedSpecies>& species,
                            const std::vector<int>& quotas, const EarlierFinds* earlier,
                            uint64_t& written) {
  std::vector<FindRow> finds;
  for (std::size_t i = 0; i < species.size(); ++i) {
    for (const Locality& l : species[i].candidates.Choose(quotas[i])) {
      finds.push_back({std::to_string(species[i].id), std::to_string(l.x), std::to_string(l.y),
                       Utf8FromCp866(l.place[0]), Utf8FromCp866(l.place[1]),
                       Utf8FromCp866(l.place[2]), Utf8FromCp866(l.date), Utf8FromCp866(l.herbarium),
                       Utf8FromCp866(l.collector), Utf8FromCp866(l.number)});
    }
  }
  written += finds.size();
  if (earlier) return earlier->Table(finds);
  std::string table = CsvRow(kLocalitiesColumns) + "\n";
  for (const FindRow& find : finds) table += CsvRow(find) + "\n";
  return table;
}

std::vector<NewSpecies> NewCatalogueSpecies(const std::vector<ImportedSpecies>& species) {
  std::vector<NewSpecies> fitted;
  for (const ImportedSpecies& s : species)
    fitted.push_back({FittedName(s.latin, limits::kLatin), FittedName(s.author, limits::kAuthor),
                      FittedName(s.russian, limits::kRussian)});
  return fitted;
}

namespace {

// The hidden folder the import stages its files in, inside the source folder.
constexpr const char* kStaging = "kvelan-import";

// The folder's localities.csv as it was, beside the new one.
constexpr const char* kEarlier = "localities.csv.bak";

bool KeptAside(const fs::path& source, const fs::path& dir, std::string& error) {
  std::error_code ec;
  fs::copy_file(source / "localities.csv", dir / kEarlier, fs::copy_options::overwrite_existing,
                ec);
  if (ec) error = (source / kEarlier).string() + ": " + ec.message();
  return !ec;
}

// The staged files into the folder, one rename each, in the order given.
bool MovedIn(const fs::path& source, const fs::path& dir, const std::vector<std::string>& names,
             std::string& error) {
  std::error_code ec;
  for (const std::string& name : names) {
    if (name == "species") fs::remove(source / name, ec);  // an empty folder
    fs::rename(dir / name, source / name, ec);
    if (ec) {
      error = (source / name).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// A folder without a catalogue is made anew beside it, with what it held and the new files,
// and the two swap names in one step: a kill leaves the folder as it was or with the whole
// catalogue and its finds. Where nothing can be made beside it, the new files take their
// names one by one, species.csv last: until then the folder has no catalogue.
bool WriteNewFolder(const fs::path& source, const std::string& localities,
                    const std::vector<NewSpecies>& species, const std::vector<NewSynonym>& synonyms,
                    bool keepEarlier, std::string& error) {
  const bool articles = !fs::exists(source / "articles.csv");
  std::vector<std::string> names = {"localities.csv", "synonyms.csv", "species", "species.csv"};
  if (articles) names.insert(names.begin(), "articles.csv");
  if (keepEarlier) names.insert(names.begin(), kEarlier);
  std::error_code ec;
  const fs::path folder = fs::canonical(source, ec);
  std::optional<StagedFolder> beside;
  if (!ec) beside.emplace(folder);
  const bool whole = beside && beside->Open(error);
  StagedFolder inside(source / kStaging);
  StagedFolder& staged = whole ? *beside : inside;
  std::set<std::string> replaced(names.begin(), names.end());
  replaced.insert("." + std::string(kStaging) + ".part");
  if ((whole && !beside->TakeIn(folder, replaced, error)) || (!whole && !inside.Open(error)))
    return false;
  const fs::path& dir = staged.Path();
  if ((keepEarlier && !KeptAside(source, dir, error)) ||
      !WriteNewCatalogue(dir, species, synonyms, articles, error) ||
      !WriteTextFile(dir / "localities.csv", localities, error)) {
    error = staged.Shown(error);
    return false;
  }
  return whole ? beside->CommitReplacing(error) : MovedIn(source, dir, names, error);
}

}  // namespace

bool WriteImport(const fs::path& source, const std::string& localities,
                 const std::vector<NewSpecies>* newSpecies, const std::vector<NewSynonym>& synonyms,
                 bool keepEarlier, std::string& error) {
  if (newSpecies)
    return WriteNewFolder(source, localities, *newSpecies, synonyms, keepEarlier, error);
  StagedFolder staged(source / kStaging);
  if (!staged.Open(error) || (keepEarlier && !KeptAside(source, staged.Path(), error)) ||
      !WriteTextFile(staged.Path() / "localities.csv", localities, error))
    return false;
  std::vector<std::string> names = {"localities.csv"};
  if (keepEarlier) names.insert(names.begin(), kEarlier);
  return MovedIn(source, staged.Path(), names, error);
}

}  // namespace kvelan::tools

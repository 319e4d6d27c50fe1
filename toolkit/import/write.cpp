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
                            const std::vector<int>& quotas, uint64_t& written) {
  std::string table = CsvRow({"species", "x", "y", "place1", "place2", "place3", "date",
                              "herbarium", "collector", "number"}) +
                      "\n";
  for (std::size_t i = 0; i < species.size(); ++i) {
    for (const Locality& l : species[i].candidates.Choose(quotas[i])) {
      table += CsvRow({std::to_string(species[i].id), std::to_string(l.x), std::to_string(l.y),
                       Utf8FromCp866(l.place[0]), Utf8FromCp866(l.place[1]),
                       Utf8FromCp866(l.place[2]), Utf8FromCp866(l.date), Utf8FromCp866(l.herbarium),
                       Utf8FromCp866(l.collector), Utf8FromCp866(l.number)}) +
               "\n";
      ++written;
    }
  }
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
                    std::string& error) {
  const bool articles = !fs::exists(source / "articles.csv");
  std::vector<std::string> names = {"localities.csv", "synonyms.csv", "species", "species.csv"};
  if (articles) names.insert(names.begin(), "articles.csv");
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
  if (!WriteNewCatalogue(dir, species, synonyms, articles, error) ||
      !WriteTextFile(dir / "localities.csv", localities, error)) {
    error = staged.Shown(error);
    return false;
  }
  return whole ? beside->CommitReplacing(error) : MovedIn(source, dir, names, error);
}

}  // namespace

bool WriteImport(const fs::path& source, const std::string& localities,
                 const std::vector<NewSpecies>* newSpecies, const std::vector<NewSynonym>& synonyms,
                 std::string& error) {
  if (newSpecies) return WriteNewFolder(source, localities, *newSpecies, synonyms, error);
  StagedFolder staged(source / kStaging);
  if (!staged.Open(error) || !WriteTextFile(staged.Path() / "localities.csv", localities, error))
    return false;
  return MovedIn(source, staged.Path(), {"localities.csv"}, error);
}

}  // namespace kvelan::tools

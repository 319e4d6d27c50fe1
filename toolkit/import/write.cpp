#include "toolkit/import/write.h"

#include "platform/cp866.h"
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

bool WriteImport(const fs::path& source, const std::string& localities,
                 const std::vector<NewSpecies>* newSpecies, const std::vector<NewSynonym>& synonyms,
                 std::string& error) {
  StagedFolder staged(source / "kvelan-import");
  if (!staged.Open(error)) return false;
  const fs::path& dir = staged.Path();
  std::vector<std::string> names = {"localities.csv"};
  if (newSpecies) {
    const bool articles = !fs::exists(source / "articles.csv");
    if (!WriteNewCatalogue(dir, *newSpecies, synonyms, articles, error)) return false;
    names.insert(names.end(), {"species.csv", "synonyms.csv", "species"});
    if (articles) names.push_back("articles.csv");
  }
  if (!WriteTextFile(dir / "localities.csv", localities, error)) return false;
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

}  // namespace kvelan::tools

/*
 * Reads species.csv, then the synonyms and localities that refer to it. The order matters:
 * ReadSpecies fills positionOfId_, through which the other two turn an id into a position in
 * d_.species. Positions count from 1, which leaves 0 for a species that was not found. A bad field
 * is reported and reading goes on, while the first row over a table's limit is reported and ends
 * that table.
 */
#include <map>
#include <set>

#include "toolkit/source/reading.h"

namespace kvelan::tools {

namespace {

// species.csv, synonyms.csv and localities.csv, which name the species by its id.
class TableReader {
 public:
  TableReader(FolderReader& folder, Dataset& dataset)
      : folder_(folder), d_(dataset), p_(folder.problems()) {}

  void Read() {
    ReadSpecies();
    ReadSynonyms();
    ReadLocalities();
  }

 private:
  // Position of the species with this id, or 0 after reporting it.
  int SpeciesPosition(const std::string& file, int line, const std::string& text) {
    int id = 0;
    // An id that is no number in 1..255 has been reported by Number, so it gets no second message
    // about species.csv.
    if (!folder_.Number(file, line, text, 1, 255, "species", id)) return 0;
    const auto it = positionOfId_.find(id);
    if (it != positionOfId_.end()) return it->second;
    p_.At(file, line, "species " + std::to_string(id) + " is not in species.csv");
    return 0;
  }

  void ReadSpecies() {
    const std::string file = "species.csv";
    // Serves the message about a repeated id, which names the line where the id was first used.
    std::map<int, int> lineOfId;
    for (const auto& r :
         folder_.Table(file, {"id", "latin", "author", "russian", "importance", "category"})) {
      // Tested before the row is read, so a surplus row has neither its fields checked nor its
      // folder opened.
      if (d_.species.size() == limits::kSpecies) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kSpecies) + " species");
        break;
      }
      bool idOk = false;
      Species s = SpeciesRow(file, r, idOk);
      const int id = s.idNum;
      // A repeated id drops the row before its folder is read; otherwise the same folder would be
      // read again and its problems reported twice. The row's own fields have been checked by now.
      if (idOk && lineOfId.contains(id)) {
        p_.At(file, r.line,
              "id " + std::to_string(id) + " is already used on line " +
                  std::to_string(lineOfId[id]));
        continue;
      }
      // Without a valid id there is no folder to look in. The species is still added and counts
      // towards the limit, but no synonym or locality can find it.
      if (idOk) {
        lineOfId[id] = r.line;
        ReadSpeciesFolder(folder_, s);
      }
      d_.species.push_back(std::move(s));
      // Taken after push_back, so the size is the position counted from 1: if the first row has id
      // 12, positionOfId_[12] is 1.
      if (idOk) positionOfId_[id] = static_cast<int>(d_.species.size());
    }
  }

  Species SpeciesRow(const std::string& file, const CsvRecord& r, bool& idOk) {
    Species s;
    int id = 0, importance = 0, category = 0;
    // Only the id's result is handed back, because the caller uses it as a key. The other numbers
    // are reported when bad, and the row is kept.
    idOk = folder_.Number(file, r.line, r.fields[0], 1, 255, "id", id);
    s.latin = folder_.Text(file, r.line, r.fields[1], limits::kLatin, "Latin name");
    s.author = folder_.Text(file, r.line, r.fields[2], limits::kAuthor, "author");
    s.russian = folder_.Text(file, r.line, r.fields[3], limits::kRussian, "Russian name");
    folder_.Number(file, r.line, r.fields[4], 0, 3, "importance", importance);
    folder_.Number(file, r.line, r.fields[5], 0, 7, "category", category);
    // The ranges checked above, at most 255, 3 and 7, let these casts keep the value of a field
    // that passed.
    s.idNum = static_cast<uint8_t>(id);
    s.importance = static_cast<uint8_t>(importance), s.category = static_cast<uint8_t>(category);
    return s;
  }

  void ReadSynonyms() {
    const std::string file = "synonyms.csv";
    for (const auto& r : folder_.Table(file, {"species", "synonym", "author"})) {
      if (d_.synonyms.size() == limits::kSynonyms) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kSynonyms) + " synonyms");
        break;
      }
      Synonym y;
      // The synonym stores the position, not the id from the table: if species 12 stands first in
      // species.csv, 1 is stored. An unknown species is stored as 0, and the synonym stays in the
      // list.
      y.species = static_cast<uint8_t>(SpeciesPosition(file, r.line, r.fields[0]));
      y.synonym = folder_.Text(file, r.line, r.fields[1], limits::kSynonym, "synonym");
      y.author = folder_.Text(file, r.line, r.fields[2], limits::kSynonymAuthor, "author");
      d_.synonyms.push_back(std::move(y));
    }
  }

  void ReadLocalities() {
    const std::string file = "localities.csv";
    int total = 0;
    std::set<int> crowdedSpecies;  // each is reported once
    for (const auto& r : folder_.Table(file, {"species", "x", "y", "place1", "place2", "place3",
                                              "date", "herbarium", "collector", "number"})) {
      // Localities are spread over the species, so no single list has their number. Each row
      // counts, even one that is dropped further down.
      if (++total > limits::kLocalities) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kLocalities) + " localities");
        break;
      }
      const int position = SpeciesPosition(file, r.line, r.fields[0]);
      // Read before the position is tested, so the other fields of a row with an unknown species
      // are checked in the same run.
      const Locality l = ReadLocality(file, r);
      if (position == 0) continue;
      // Positions count from 1 and the vector from 0; the test for 0 above keeps the index from
      // going below the start.
      auto& list = d_.species[position - 1].localities;
      if (static_cast<int>(list.size()) < limits::kLocalitiesPerSpecies) {
        list.push_back(l);
      } else if (crowdedSpecies.insert(position).second) {
        p_.At(file, r.line,
              "species " + r.fields[0] + " has more than " +
                  std::to_string(limits::kLocalitiesPerSpecies) + " localities");
      }
    }
  }

  Locality ReadLocality(const std::string& file, const CsvRecord& r) {
    Locality l;
    int x = 0, y = 0;
    // The limits themselves are allowed: x may be 0 or kMaxX. A bad coordinate is reported, but
    // the locality is still returned and kept.
    folder_.Number(file, r.line, r.fields[1], 0, limits::kMaxX, "x", x);
    folder_.Number(file, r.line, r.fields[2], 0, limits::kMaxY, "y", y);
    l.x = static_cast<uint16_t>(x), l.y = static_cast<uint16_t>(y);
    // The places are columns 3 to 5: i = 0 reads fields[3] and is called "place1" in a message.
    for (int i = 0; i < 3; ++i)
      l.place[i] = folder_.Text(file, r.line, r.fields[3 + i], limits::kPlace,
                                "place" + std::to_string(i + 1));
    l.date = folder_.Text(file, r.line, r.fields[6], limits::kDate, "date");
    l.herbarium = folder_.Text(file, r.line, r.fields[7], limits::kHerbarium, "herbarium");
    l.collector = folder_.Text(file, r.line, r.fields[8], limits::kCollector, "collector");
    l.number = folder_.Text(file, r.line, r.fields[9], limits::kNumber, "number");
    return l;
  }

  FolderReader& folder_;
  Dataset& d_;
  Problems& p_;
  // From a species id to its position in d_.species, counted from 1. It holds only ids that passed
  // the range check, and must be filled before SpeciesPosition is called.
  std::map<int, int> positionOfId_;
};

}  // namespace

void ReadTables(FolderReader& folder, Dataset& dataset) { TableReader(folder, dataset).Read(); }

}  // namespace kvelan::tools

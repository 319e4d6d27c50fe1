/*
 * Writes a Dataset as a source folder of CSV tables, UTF-8 text files and PNG pictures.
 * WriteSource opens a StagedFolder, lets SourceWriter fill it, and commits it only when every file
 * has been written. A file that fails throws WriteFailure, which WriteSource turns into its error
 * string. Dataset strings are in code page 866 and pass through Utf8FromCp866 on the way out.
 */
#include <fstream>
#include <set>

#include "platform/cp866.h"
#include "toolkit/source/source.h"
#include "toolkit/source/staging.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// Thrown by SourceWriter and caught in WriteSource, so the writing methods need no result to pass
// along.
struct WriteFailure {
  std::string message;
};

// Keeps a reference to the dataset, which must outlive the writer.
class SourceWriter {
 public:
  SourceWriter(const Dataset& d, const fs::path& root) : d_(d), root_(root) {}

  void Write() {
    // Comes first because the ids become folder names: a duplicate would overwrite another
    // species' files.
    CheckIds();
    WriteSpecies();
    WriteSynonyms();
    WriteLocalities();
    WriteArticles();
    WriteResources();
    File("printer-font.lsf", std::string(d_.printerFont.begin(), d_.printerFont.end()));
  }

 private:
  // Binary mode keeps line breaks and font bytes exactly as given. A failure to make the folder is
  // not reported here, since opening the file then fails and is caught below.
  void File(const std::string& name, const std::string& content) {
    const fs::path path = root_ / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closed before the test, because buffered bytes may reach the disk, and fail, only at this
    // point.
    out.close();
    if (!out) throw WriteFailure{path.string() + ": the file cannot be written"};
  }

  void Picture(const std::string& name, const platform::IndexedPicture& picture) {
    const fs::path path = root_ / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (!platform::WritePng(path.string(), picture, error))
      throw WriteFailure{path.string() + ": " + error};
  }

  static void AddRow(std::string& table, const std::vector<std::string>& fields) {
    table += CsvRow(fields) + "\n";
  }

  // Folders are named by IdNum, so an IdNum must be usable as one.
  void CheckIds() const {
    std::set<int> seen;
    for (const Species& s : d_.species) {
      // insert() reports false for a number already present: ids 5, 7, 5 fail at the third
      // species.
      if (s.idNum == 0 || !seen.insert(s.idNum).second)
        throw WriteFailure{"KVELAN.DTB: IdNum " + std::to_string(s.idNum) +
                           " cannot name a species folder (0 or used twice)"};
    }
  }

  std::string Id(const Species& s) const { return std::to_string(s.idNum); }

  // Text and pictures go into a folder per species, and the id column of the table leads to it: id
  // 12 has its files in species/12/.
  void WriteSpecies() {
    std::string table;
    AddRow(table, {"id", "latin", "author", "russian", "importance", "category"});
    for (const Species& s : d_.species) {
      AddRow(table,
             {Id(s), Utf8FromCp866(s.latin), Utf8FromCp866(s.author), Utf8FromCp866(s.russian),
              std::to_string(s.importance), std::to_string(s.category)});
      const std::string dir = "species/" + Id(s) + "/";
      File(dir + "description.txt", ColouredText(s.description));
      Picture(dir + "icon.png", s.icon);
      Picture(dir + "picture.png", s.picture);
    }
    File("species.csv", table);
  }

  void WriteSynonyms() {
    std::string table;
    AddRow(table, {"species", "synonym", "author"});
    // y.species is a position counted from 1, not an IdNum, and must lie within the species list.
    // A value of 3 picks d_.species[2], whose IdNum goes into the table.
    for (const Synonym& y : d_.synonyms)
      AddRow(table,
             {Id(d_.species[y.species - 1]), Utf8FromCp866(y.synonym), Utf8FromCp866(y.author)});
    File("synonyms.csv", table);
  }

  void WriteLocalities() {
    std::string table;
    AddRow(table, {"species", "x", "y", "place1", "place2", "place3", "date", "herbarium",
                   "collector", "number"});
    for (const Species& s : d_.species) {
      for (const Locality& l : s.localities) {
        AddRow(table,
               {Id(s), std::to_string(l.x), std::to_string(l.y), Utf8FromCp866(l.place[0]),
                Utf8FromCp866(l.place[1]), Utf8FromCp866(l.place[2]), Utf8FromCp866(l.date),
                Utf8FromCp866(l.herbarium), Utf8FromCp866(l.collector), Utf8FromCp866(l.number)});
      }
    }
    File("localities.csv", table);
  }

  // Articles have no id of their own; their place in the list, from 1, names both the row and the
  // folder. The first picture of the second article becomes articles/2/picture-1.png, with its
  // caption in picture-1.txt.
  void WriteArticles() {
    std::string table;
    AddRow(table, {"number", "title"});
    for (std::size_t n = 0; n < d_.articles.size(); ++n) {
      const Article& a = d_.articles[n];
      AddRow(table, {std::to_string(n + 1), Utf8FromCp866(a.title)});
      const std::string dir = "articles/" + std::to_string(n + 1) + "/";
      File(dir + "text.txt", ColouredText(a.lines));
      for (std::size_t k = 0; k < a.pictures.size(); ++k) {
        const std::string base = dir + "picture-" + std::to_string(k + 1);
        Picture(base + ".png", a.pictures[k].picture);
        // A picture without caption lines still gets its text file, which is then empty.
        std::string caption;
        for (const std::string& line : a.pictures[k].caption) caption += Utf8FromCp866(line) + "\n";
        File(base + ".txt", caption);
      }
    }
    File("articles.csv", table);
  }

  void WriteResources() {
    const Resources& r = d_.resources;
    Picture("resources/map.png", r.map);
    Picture("resources/logo.png", r.logo);
    for (int n = 0; n < 3; ++n)
      Picture("resources/pictogram-" + std::to_string(n + 1) + ".png", r.pictograms[n]);
  }

  const Dataset& d_;
  fs::path root_;
};

}  // namespace

// Puts a tag such as {4} before a line only where the colour differs from the line above, starting
// from colour 0. Colours 0, 0, 4, 4, 0 give tags on the third and fifth lines. Text that itself
// begins with "{" is tagged regardless, so that its brace is not taken for a tag: "{x" in colour 0
// becomes "{0}{x".
std::string ColouredText(const std::vector<TextLine>& lines) {
  std::string text;
  uint8_t colour = 0;
  for (const TextLine& line : lines) {
    if (line.colour != colour || line.text.starts_with('{'))
      text += "{" + std::to_string(line.colour) + "}";
    colour = line.colour;
    text += Utf8FromCp866(line.text) + "\n";
  }
  return text;
}

bool WriteSource(const Dataset& dataset, const fs::path& root, std::string& error) {
  StagedFolder folder(root);
  if (!folder.Open(error)) return false;
  try {
    // The writer gets the staging path, not root, so its messages name that path until
    // folder.Shown puts the target back.
    SourceWriter(dataset, folder.Path()).Write();
  } catch (const WriteFailure& failure) {
    error = folder.Shown(failure.message);
    return false;
  }
  return folder.Commit(error);
}

}  // namespace kvelan::tools

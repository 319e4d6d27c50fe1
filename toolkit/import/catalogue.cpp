/*
 * Builds the files of a starting catalogue in a staging folder. WriteNewCatalogue goes through the
 * species once, giving each an id from its position, a table row and a folder with a stub
 * description and two drawn pictures; the tables are written only after all the folders. The first
 * write that fails ends the work with its error, and what was written before it stays in staging.
 */
#include "toolkit/import/catalogue.h"

#include "platform/png.h"
#include "toolkit/datafiles/dataset.h"
#include "toolkit/datafiles/files.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kWhite = 15, kGrey = 7, kGreen = 2, kLightGreen = 10;

// A white card with a grey frame and a plain leaf, to stand where the drawing will be.
platform::IndexedPicture Placeholder(PictureSize size) {
  // Starts all white, so the loop below only has to colour the frame and the leaf.
  platform::IndexedPicture p{
      size.width, size.height,
      std::vector<uint8_t>(
          static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), kWhite)};
  const auto set = [&](int x, int y, uint8_t c) {
    p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
             static_cast<std::size_t>(x)] = c;
  };
  const double cx = size.width / 2.0, cy = size.height / 2.0;
  const double rx = size.width / 5.0, ry = size.height / 3.0;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const bool frame = x < 3 || y < 3 || x >= size.width - 3 || y >= size.height - 3;
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      // The ellipse equation: 1 on the leaf's edge, less inside. In a picture 100 wide, cx is 50
      // and rx is 20, so at mid-height x = 70 gives exactly 1.
      const double inside = dx * dx + dy * dy;
      // The first match wins: the frame covers everything, and the midrib must come before the
      // leaf's fill or it would be painted over. The ring up to 1.08 is an outline about 4% of the
      // radius wide, and the last case draws the stalk below the leaf.
      if (frame) set(x, y, kGrey);
      else if (inside <= 1 && std::abs(x - cx) < 1.5) set(x, y, kGreen);
      else if (inside <= 1) set(x, y, kLightGreen);
      else if (inside <= 1.08) set(x, y, kGreen);
      else if (std::abs(x - cx) < 1.5 && y > cy && y < cy + ry * 1.4) set(x, y, kGreen);
    }
  }
  return p;
}

bool WritePicture(const fs::path& path, PictureSize size, std::string& error) {
  std::error_code ec;
  // The result in ec is not looked at; if the folder is not there, writing the picture fails and
  // gives the error.
  fs::create_directories(path.parent_path(), ec);
  if (platform::WritePng(path.string(), Placeholder(size), error)) return true;
  error = path.string() + ": " + error;
  return false;
}

// The Russian text tells the curator that the description is not written yet and that this text
// and the pictures under species/ are to be replaced.
std::string Description(const NewSpecies& s) {
  return "{9}" + s.latin.substr(0, 50) +
         "\n"
         "{0}Описание вида еще не написано.\n"
         "Замените этот текст и рисунки вида в папке\n"
         "species/ исходной папки.\n";
}

}  // namespace

bool WriteNewCatalogue(const fs::path& staging, const std::vector<NewSpecies>& species,
                       const std::vector<NewSynonym>& synonyms, bool withArticles,
                       std::string& error) {
  std::string table = CsvRow({"id", "latin", "author", "russian", "importance", "category"}) + "\n";
  for (std::size_t i = 0; i < species.size(); ++i) {
    const NewSpecies& s = species[i];
    // Ids start at 1, so species[0] goes to species/1. NewSynonym::species counts the same way,
    // which is why the order of the list must not change between the two.
    const std::string id = std::to_string(i + 1);
    table += CsvRow({id, s.latin, s.author, s.russian, "0", "0"}) + "\n";
    const fs::path folder = staging / "species" / id;
    if (!WriteTextFile(folder / "description.txt", Description(s), error) ||
        !WritePicture(folder / "icon.png", kIconSize, error) ||
        !WritePicture(folder / "picture.png", kPictureSize, error))
      return false;
  }
  std::string synonymTable = CsvRow({"species", "synonym", "author"}) + "\n";
  for (const NewSynonym& y : synonyms)
    synonymTable += CsvRow({std::to_string(y.species), y.name, y.author}) + "\n";
  // Written in this order, stopping at the first failure. Without withArticles no articles.csv is
  // put into staging.
  return WriteTextFile(staging / "species.csv", table, error) &&
         WriteTextFile(staging / "synonyms.csv", synonymTable, error) &&
         (!withArticles || WriteTextFile(staging / "articles.csv", "number,title\n", error));
}

}  // namespace kvelan::tools

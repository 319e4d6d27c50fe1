// What the readers of the source folder share: the folder, the problems found in it, and the
// checked reading of its text files, tables, numbers and pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/source/source.h"

namespace kvelan::tools {

// How a picture is stored in its data file, which bounds its packed size.
struct Storage {
  int storedWidth = 0, leftPad = 0;  // 0: the picture's own width
  int maxPacked = limits::kMaxPacked;
};

class FolderReader {
 public:
  FolderReader(const std::filesystem::path& root, Problems& problems, const ConversionSink& sink)
      : root_(root), p_(problems), sink_(sink) {}

  const std::filesystem::path& Root() const { return root_; }
  Problems& problems() { return p_; }

  // --- texts (read.cpp) ------------------------------------------------------------------------
  // The whole file; false after reporting it missing or unreadable.
  bool Load(const std::string& name, std::string& text);
  std::vector<CsvRecord> Table(const std::string& name, const std::vector<std::string>& header);
  // A field in code page 866 within its capacity; what names it in the message.
  std::string Text(const std::string& file, int line, const std::string& utf8, int capacity,
                   const std::string& what);
  bool Number(const std::string& file, int line, const std::string& text, int lo, int hi,
              const std::string& what, int& value);
  std::vector<TextLine> ColouredLines(const std::string& name, int maxLines);

  // --- pictures (pictures.cpp) -----------------------------------------------------------------
  // A PNG of the box's size in the 16 colours is taken as it is; any other picture is converted.
  bool Picture(const std::string& base, PictureSize box, PictureFit fit,
               platform::IndexedPicture& picture, const Storage& storage = {});
  // A pictogram is taken only as it is drawn: a PNG of its size in the 16 colours.
  bool Pictogram(const std::string& name, platform::IndexedPicture& picture);
  // The files that may hold the picture named base (a path without its extension).
  std::vector<std::string> PictureFiles(const std::string& base) const;
  bool PictureExists(const std::string& base) const;

 private:
  std::string OtherCaseName(const std::string& base) const;
  void WarnOfStretching(const std::string& name, const ConvertedPicture& c, PictureSize box);

  std::filesystem::path root_;
  Problems& p_;
  const ConversionSink& sink_;
};

// The parts of the folder, each read in the order its messages come.
void ReadTables(FolderReader& folder, Dataset& dataset);         // species, synonyms, localities
void ReadSpeciesFolder(FolderReader& folder, Species& species);  // description and pictures
void ReadArticles(FolderReader& folder, Dataset& dataset);
void ReadResources(FolderReader& folder, Resources& resources);

}  // namespace kvelan::tools

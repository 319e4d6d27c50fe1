#include <map>
#include <set>

#include "toolkit/datafiles/laser_font.h"
#include "toolkit/datafiles/pack.h"
#include "toolkit/pictures/convert.h"
#include "toolkit/source/source.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPictureExtensions[] = {".png", ".jpg", ".jpeg"};

// A line may open with a colour prefix {N} that holds for it and the lines after.
bool ColourPrefix(const std::string& name, int number, std::string_view& body, uint8_t& colour,
                  Problems& problems) {
  const std::size_t close = body.find('}');
  int value = 0;
  if (close == std::string_view::npos || !ParseNumber(body.substr(1, close - 1), 0, 15, value)) {
    problems.At(name, number,
                "the line begins with \"{\" but not with a colour {0}..{15}; write the colour "
                "first to begin a line with \"{\"");
    return false;
  }
  colour = static_cast<uint8_t>(value);
  body.remove_prefix(close + 1);
  return true;
}

// How a picture is stored in its data file, which bounds its packed size.
struct Storage {
  int storedWidth = 0, leftPad = 0;  // 0: the picture's own width
  int maxPacked = limits::kMaxPacked;
};

class SourceReader {
 public:
  SourceReader(const fs::path& root, Dataset& d, Problems& p, const ConversionSink& sink)
      : root_(root), d_(d), p_(p), sink_(sink) {}

  void Read() {
    ReadSpecies();
    ReadSynonyms();
    ReadLocalities();
    ReadArticles();
    ReadResources();
    ReadPrinterFont();
  }

 private:
  // --- helpers ---------------------------------------------------------------------------------
  bool Load(const std::string& name, std::string& text) {
    if (!fs::is_regular_file(root_ / name)) {
      p_.In(name, "the file is missing");
      return false;
    }
    if (!ReadTextFile(root_ / name, text)) {
      p_.In(name, "the file cannot be read");
      return false;
    }
    return true;
  }

  std::vector<CsvRecord> Table(const std::string& name, const std::vector<std::string>& header) {
    std::string text;
    if (!Load(name, text)) return {};
    return ParseCsv(text, name, header, p_);
  }

  std::string Text(const std::string& file, int line, const std::string& utf8, int capacity,
                   const std::string& what) {
    std::string cp866, problem;
    if (!ConvertText(utf8, capacity, what, cp866, problem)) p_.At(file, line, problem);
    return cp866;
  }

  bool Number(const std::string& file, int line, const std::string& text, int lo, int hi,
              const std::string& what, int& value) {
    if (ParseNumber(text, lo, hi, value)) return true;
    p_.At(file, line,
          what + " is \"" + text + "\"; it must be a whole number " + std::to_string(lo) + ".." +
              std::to_string(hi));
    return false;
  }

  // Position of the species with this id, or 0 after reporting it.
  int SpeciesPosition(const std::string& file, int line, const std::string& text) {
    int id = 0;
    if (!Number(file, line, text, 1, 255, "species", id)) return 0;
    const auto it = positionOfId_.find(id);
    if (it != positionOfId_.end()) return it->second;
    p_.At(file, line, "species " + std::to_string(id) + " is not in species.csv");
    return 0;
  }

  // A pictogram is taken only as it is drawn: a PNG of its size in the 16 colours.
  bool Pictogram(const std::string& name, platform::IndexedPicture& picture) {
    if (!fs::is_regular_file(root_ / name)) {
      p_.In(name, "the file is missing");
      return false;
    }
    std::string error;
    if (platform::ReadPng((root_ / name).string(), kPictogramSize.width, kPictogramSize.height,
                          picture, error))
      return true;
    p_.In(name, error);
    return false;
  }

  // The files that may hold the picture named base (a path without its extension).
  std::vector<std::string> PictureFiles(const std::string& base) const {
    std::vector<std::string> names;
    for (const char* extension : kPictureExtensions)
      if (fs::exists(root_ / (base + extension))) names.push_back(base + extension);
    return names;
  }

  // A picture named with its extension in capitals, as cameras write them (icon.JPG), or empty.
  std::string OtherCaseName(const std::string& base) const {
    const fs::path folder = (root_ / base).parent_path();
    const std::string stem = fs::path(base).filename().string() + ".";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(stem)) continue;
      const std::string extension = LowerCase(name.substr(stem.size() - 1));
      for (const char* known : kPictureExtensions)
        if (extension == known) return fs::path(base).parent_path().string() + "/" + name;
    }
    return {};
  }

  bool PictureExists(const std::string& base) const {
    return !PictureFiles(base).empty() || !OtherCaseName(base).empty();
  }

  static std::string LowerCase(std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  }

  // A PNG of the box's size in the 16 colours is taken as it is; any other picture is converted.
  bool Picture(const std::string& base, PictureSize box, PictureFit fit,
               platform::IndexedPicture& picture, const Storage& storage = {}) {
    const std::vector<std::string> names = PictureFiles(base);
    if (names.empty()) {
      const std::string other = OtherCaseName(base);
      if (other.empty()) p_.In(base + ".png", "the file is missing");
      else p_.In(other, "write the extension in small letters, as " + LowerCase(other));
      return false;
    }
    if (names.size() > 1) {
      p_.In(names[0], names[1] + " is a second file for the same picture; keep one of them");
      return false;
    }
    const std::string& name = names[0];
    if (!fs::is_regular_file(root_ / name)) {
      p_.In(name, "the file is missing");
      return false;
    }
    const std::string path = (root_ / name).string();
    std::string error;
    if (name.ends_with(".png") && platform::ReadPng(path, box.width, box.height, picture, error))
      return true;
    ConvertedPicture converted;
    const auto fits = [&](const platform::IndexedPicture& made) {
      const int width = storage.storedWidth ? storage.storedWidth : made.width;
      return PackedSize(made, width, storage.leftPad) <=
             static_cast<std::size_t>(storage.maxPacked);
    };
    if (!ConvertPictureFile(path, box, fit, converted, error, fits)) {
      p_.In(name, error);
      return false;
    }
    picture = converted.picture;
    if (fit == PictureFit::kStretch) WarnOfStretching(name, converted, box);
    if (sink_) sink_(PictureConversion{name, base + ".png", converted});
    return true;
  }

  // A map must fill its box; one of other proportions shows the land wider or narrower than it is.
  void WarnOfStretching(const std::string& name, const ConvertedPicture& c, PictureSize box) {
    const double stretch = static_cast<double>(box.width) * c.sourceHeight /
                           (static_cast<double>(box.height) * c.sourceWidth);
    if (stretch > 0.99 && stretch < 1.01) return;
    p_.WarnIn(name, "the picture is " + std::to_string(c.sourceWidth) + " x " +
                        std::to_string(c.sourceHeight) + " and is stretched to " +
                        std::to_string(box.width) + " x " + std::to_string(box.height) +
                        ", which changes its proportions");
  }

  std::vector<TextLine> ColouredLines(const std::string& name, int maxLines) {
    std::string text;
    if (!Load(name, text)) return {};
    return ReadColouredLines(text, name, maxLines, p_);
  }

  // --- tables ----------------------------------------------------------------------------------
  void ReadSpecies() {
    const std::string file = "species.csv";
    std::map<int, int> lineOfId;
    for (const auto& r :
         Table(file, {"id", "latin", "author", "russian", "importance", "category"})) {
      if (d_.species.size() == limits::kSpecies) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kSpecies) + " species");
        break;
      }
      bool idOk = false;
      Species s = SpeciesRow(file, r, idOk);
      const int id = s.idNum;
      if (idOk && lineOfId.contains(id)) {
        p_.At(file, r.line,
              "id " + std::to_string(id) + " is already used on line " +
                  std::to_string(lineOfId[id]));
        continue;
      }
      if (idOk) {
        lineOfId[id] = r.line;
        ReadSpeciesFolder(s);
      }
      d_.species.push_back(std::move(s));
      if (idOk) positionOfId_[id] = static_cast<int>(d_.species.size());
    }
  }

  Species SpeciesRow(const std::string& file, const CsvRecord& r, bool& idOk) {
    Species s;
    int id = 0, importance = 0, category = 0;
    idOk = Number(file, r.line, r.fields[0], 1, 255, "id", id);
    s.latin = Text(file, r.line, r.fields[1], limits::kLatin, "Latin name");
    s.author = Text(file, r.line, r.fields[2], limits::kAuthor, "author");
    s.russian = Text(file, r.line, r.fields[3], limits::kRussian, "Russian name");
    Number(file, r.line, r.fields[4], 0, 3, "importance", importance);
    Number(file, r.line, r.fields[5], 0, 7, "category", category);
    s.idNum = static_cast<uint8_t>(id);
    s.importance = static_cast<uint8_t>(importance), s.category = static_cast<uint8_t>(category);
    return s;
  }

  void ReadSpeciesFolder(Species& s) {
    const std::string dir = "species/" + std::to_string(s.idNum) + "/";
    s.description = ColouredLines(dir + "description.txt", limits::kDescriptionLines);
    Picture(dir + "icon", kIconSize, PictureFit::kInside, s.icon,
            {kIconStoredWidth, kIconLeftPad, limits::kMaxPacked});
    Picture(dir + "picture", kPictureSize, PictureFit::kInside, s.picture);
  }

  void ReadSynonyms() {
    const std::string file = "synonyms.csv";
    for (const auto& r : Table(file, {"species", "synonym", "author"})) {
      if (d_.synonyms.size() == limits::kSynonyms) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kSynonyms) + " synonyms");
        break;
      }
      Synonym y;
      y.species = static_cast<uint8_t>(SpeciesPosition(file, r.line, r.fields[0]));
      y.synonym = Text(file, r.line, r.fields[1], limits::kSynonym, "synonym");
      y.author = Text(file, r.line, r.fields[2], limits::kSynonymAuthor, "author");
      d_.synonyms.push_back(std::move(y));
    }
  }

  void ReadLocalities() {
    const std::string file = "localities.csv";
    int total = 0;
    std::set<int> crowdedSpecies;  // each is reported once
    for (const auto& r : Table(file, {"species", "x", "y", "place1", "place2", "place3", "date",
                                      "herbarium", "collector", "number"})) {
      if (++total > limits::kLocalities) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kLocalities) + " localities");
        break;
      }
      const int position = SpeciesPosition(file, r.line, r.fields[0]);
      const Locality l = ReadLocality(file, r);
      if (position == 0) continue;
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
    Number(file, r.line, r.fields[1], 0, limits::kMaxX, "x", x);
    Number(file, r.line, r.fields[2], 0, limits::kMaxY, "y", y);
    l.x = static_cast<uint16_t>(x), l.y = static_cast<uint16_t>(y);
    for (int i = 0; i < 3; ++i)
      l.place[i] =
          Text(file, r.line, r.fields[3 + i], limits::kPlace, "place" + std::to_string(i + 1));
    l.date = Text(file, r.line, r.fields[6], limits::kDate, "date");
    l.herbarium = Text(file, r.line, r.fields[7], limits::kHerbarium, "herbarium");
    l.collector = Text(file, r.line, r.fields[8], limits::kCollector, "collector");
    l.number = Text(file, r.line, r.fields[9], limits::kNumber, "number");
    return l;
  }

  void ReadArticles() {
    const std::string file = "articles.csv";
    for (const auto& r : Table(file, {"number", "title"})) {
      const int expected = static_cast<int>(d_.articles.size()) + 1;
      if (expected > limits::kArticles) {
        p_.At(file, r.line, "more than " + std::to_string(limits::kArticles) + " articles");
        break;
      }
      if (r.fields[0] != std::to_string(expected)) {
        p_.At(file, r.line,
              "number is \"" + r.fields[0] +
                  "\"; articles are numbered 1, 2, ... in order, "
                  "so this one must be " +
                  std::to_string(expected));
      }
      Article a;
      a.title = Text(file, r.line, r.fields[1], limits::kTitle, "title");
      WarnOfWideTitle(file, r.line, a.title);
      ReadArticleFolder(expected, a);
      d_.articles.push_back(std::move(a));
    }
  }

  void WarnOfWideTitle(const std::string& file, int line, const std::string& title) {
    const int length = static_cast<int>(title.size());
    if (length <= limits::kTitleOnButton || length > limits::kTitle) return;
    p_.WarnAt(file, line,
              "title has " + std::to_string(length) +
                  " characters; its button on the main screen shows " +
                  std::to_string(limits::kTitleOnButton) + ", and the rest runs over its edges");
  }

  void ReadArticleFolder(int number, Article& a) {
    const std::string dir = "articles/" + std::to_string(number) + "/";
    a.lines = ColouredLines(dir + "text.txt", limits::kArticleLines);
    int count = 0;
    while (count < limits::kPictures && PictureExists(PictureName(dir, count + 1, ""))) ++count;
    if (count == 0)
      p_.In(dir + "picture-1.png", "the file is missing; an article needs at least one picture");
    for (int k = 1; k <= count; ++k) {
      ArticlePicture picture;
      Picture(PictureName(dir, k, ""), kArticlePictureSize, PictureFit::kInside, picture.picture,
              {0, 0, limits::kMaxPackedArticlePicture});
      picture.caption = CaptionLines(PictureName(dir, k, ".txt"));
      a.pictures.push_back(std::move(picture));
    }
    ReportStrayPictures(dir, count);
  }

  static std::string PictureName(const std::string& dir, int k, const char* extension) {
    return dir + "picture-" + std::to_string(k) + extension;
  }

  void ReportStrayPictures(const std::string& dir, int count) {
    for (int k = count + 1; k <= 99; ++k) {
      for (const char* extension : {".png", ".jpg", ".jpeg", ".txt"}) {
        const std::string name = PictureName(dir, k, extension);
        if (!fs::exists(root_ / name)) continue;
        const bool caption = std::string_view(extension) == ".txt";
        if (k > limits::kPictures)
          p_.In(name, "an article has at most " + std::to_string(limits::kPictures) + " pictures");
        else if (!caption)
          p_.In(name, "picture-" + std::to_string(count + 1) +
                          ".png is missing; pictures are numbered 1, 2, ... without gaps");
        else if (count > 0 && PictureFiles(PictureName(dir, k, "")).empty())
          p_.In(name, "there is no picture-" + std::to_string(k) + ".png for this caption");
      }
    }
  }

  std::vector<std::string> CaptionLines(const std::string& name) {
    std::string text;
    if (!Load(name, text)) return {};
    std::vector<std::string> caption;
    int number = 0;
    for (const std::string& line : SplitLines(text)) {
      if (++number > limits::kCaptionLines) {
        p_.At(name, number,
              "more than " + std::to_string(limits::kCaptionLines) + " caption lines");
        break;
      }
      caption.push_back(Text(name, number, line, limits::kCaptionLine, "line"));
    }
    return caption;
  }

  void ReadResources() {
    Resources& r = d_.resources;
    Picture("resources/map", kMapSize, PictureFit::kStretch, r.map);
    Picture("resources/logo", kLogoSize, PictureFit::kInside, r.logo);
    for (int n = 0; n < 3; ++n)
      Pictogram("resources/pictogram-" + std::to_string(n + 1) + ".png", r.pictograms[n]);
  }

  void ReadPrinterFont();

  fs::path root_;
  Dataset& d_;
  Problems& p_;
  const ConversionSink& sink_;
  std::map<int, int> positionOfId_;
};

}  // namespace

std::vector<TextLine> ReadColouredLines(std::string_view text, const std::string& name,
                                        int maxLines, Problems& problems) {
  std::vector<TextLine> lines;
  uint8_t colour = 0;
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    if (++number > maxLines) {
      problems.At(name, number, "more than " + std::to_string(maxLines) + " lines");
      break;
    }
    std::string_view body = raw;
    if (body.starts_with('{') && !ColourPrefix(name, number, body, colour, problems)) continue;
    std::string cp866, problem;
    if (!ConvertText(body, limits::kTextLine, "line", cp866, problem))
      problems.At(name, number, problem);
    lines.push_back({colour, cp866});
  }
  return lines;
}

void SourceReader::ReadPrinterFont() {
  const std::string name = "printer-font.lsf";
  std::string text;
  if (fs::exists(root_ / name)) {
    if (Load(name, text)) d_.printerFont.assign(text.begin(), text.end());
  } else if (!LaserSoftFont(d_.printerFont)) {
    p_.In(name, "the file is missing, and this builder has no laser font of its own");
  }
}

void ReadSource(const fs::path& root, Dataset& dataset, Problems& problems,
                const ConversionSink& sink) {
  dataset = Dataset{};
  if (!fs::is_directory(root)) {
    problems.In(root.string(), "the source folder is missing");
    return;
  }
  SourceReader(root, dataset, problems, sink).Read();
}

}  // namespace kvelan::tools

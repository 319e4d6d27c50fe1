// make-fuzz-seeds DATA SOURCE OUT: the seed corpus of every fuzz target, cut from the sample's
// nine data files and source folder, plus small datasets made here.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/article_index.h"
#include "catalogue/catalogue.h"
#include "graphics/resources.h"
#include "platform/bytes.h"
#include "platform/cp866.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/picture_fixture.h"
#include "toolkit/datafiles/datafiles.h"
#include "toolkit/source/text.h"

using namespace kvelan;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Binary mode keeps CR LF and every other byte as stored. A file that can't be opened gives an
// empty vector, not an error, so a caller who needs the file must check for that itself.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  return {text.begin(), text.end()};
}

// Turns a target and a name into OUT/target/name. Names must differ within a target, as a second
// Add under the same name overwrites the first.
class Seeds {
 public:
  explicit Seeds(fs::path out) : out_(std::move(out)) {}

  // The folder is made on demand, and making it again does no harm. Empty bytes still make a file,
  // so a block that could not be cut becomes an empty case.
  void Add(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(out_ / target);
    std::ofstream file(out_ / target / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

 private:
  fs::path out_;
};

// The block at each offset runs to the next offset of the same file, or to its end.
Bytes BlockAt(const Bytes& file, int32_t offset, const std::set<int32_t>& offsets) {
  // The sign is tested first, because a negative offset cast to size_t would become a huge number.
  if (offset < 0 || static_cast<std::size_t>(offset) >= file.size()) return {};
  // upper_bound looks for an offset strictly greater than this one, so a block never ends at its
  // own start, and owners that share an offset get the same block. With offsets 0, 100 and 250 in
  // a file of 300 bytes, the block at 100 is bytes 100 to 249 and the block at 250 runs to 299.
  // The min below cuts a next offset that lies past the end of the file.
  const auto next = offsets.upper_bound(offset);
  const std::size_t end =
      next == offsets.end() ? file.size() : std::min<std::size_t>(*next, file.size());
  return {file.begin() + offset, file.begin() + static_cast<long>(end)};
}

// A number in braces among the parts, such as {3}, is a vector of one byte with the value 3, not
// of three bytes. The callers write their selector bytes this way.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The value is written low byte first, and the resize then drops the high bytes: Le(300, 2) gives
// 0x2C 0x01. A value too large for the width loses its upper part.
Bytes Le(int32_t value, int bytes) {
  Bytes b(4);
  WriteLe(b.data(), value);
  b.resize(static_cast<std::size_t>(bytes));
  return b;
}

// A plain literal ends at its first zero byte when it becomes a string_view. Text with zeros
// inside must come as a std::string with its length given.
Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// The rows target's case: the geometry, then the packed data of the picture block at `at`
// ("Xo ", width, height, size, data).
Bytes RowsCase(const Bytes& file, std::size_t at, int n0) {
  // The nine bytes of the block's header must be present before the size at byte 7 can be read.
  // The second test then does the same for the data that size promises, and a block that fails
  // either gives an empty case.
  if (at + 9 > file.size()) return {};
  const uint16_t size = ReadLe<uint16_t>(file.data() + at + 7);
  if (at + 9 + size > file.size()) return {};
  // n0 is stored less one, so 18 becomes 17 and values from 1 to 256 fit the byte. Width and
  // height are copied as they lie in the file, two bytes each.
  const Bytes geometry = {static_cast<uint8_t>(n0 - 1), file[at + 3], file[at + 4], file[at + 5],
                          file[at + 6]};
  return Concat({geometry, Bytes(file.begin() + static_cast<long>(at) + 9,
                                 file.begin() + static_cast<long>(at) + 9 + size)});
}

// Holds the data files twice: by number for cutting blocks, and by name for the program's own
// readers, which main runs over the table.
struct SampleFiles {
  tools::DataFiles bytes;
  platform::MemoryFileTable table;

  explicit SampleFiles(const fs::path& data) {
    for (int i = 0; i < catalogue::kDataFileCount; ++i) {
      bytes[i] = ReadBytes(data / catalogue::kDataFileNames[i]);
      table[catalogue::kDataFileNames[i]] = bytes[i];
    }
  }
  const Bytes& operator[](catalogue::DataFile f) const { return bytes[f]; }
};

// Needs the catalogue already read, since the offsets come from Species(n), which counts from 1.
void SpeciesSeeds(const SampleFiles& files, Seeds& seeds) {
  using namespace catalogue;
  seeds.Add("catalogue", "sample", files[kDtb]);
  seeds.Add("catalogue", "empty", Concat({Text("Gk"), Le(0, 2), Le(0, 1), Text("Xo")}));
  // One set for each data file. All offsets must be gathered before the first block is cut,
  // because BlockAt finds a block's end from the offsets of the other species.
  std::set<int32_t> icons, images, descriptions, points;
  for (int n = 1; n <= SpeciesCount; ++n) {
    icons.insert(Species(n).iconOffset), images.insert(Species(n).imageOffset);
    descriptions.insert(Species(n).descriptionOffset), points.insert(Species(n).pointsOffset);
  }
  // The localities case carries what the catalogue would supply: a count in one byte, then a
  // four-byte points offset for each species, then the whole points file. For three species the
  // file starts at byte 13.
  Bytes localities = Le(SpeciesCount, 1);
  for (int n = 1; n <= SpeciesCount; ++n) {
    const SpeciesRecord& s = Species(n);
    const std::string name = "species-" + std::to_string(n);
    seeds.Add("description", name, BlockAt(files[kDsc], s.descriptionOffset, descriptions));
    seeds.Add("pictures", "icon-" + std::to_string(n), BlockAt(files[kIcn], s.iconOffset, icons));
    seeds.Add("pictures", "image-" + std::to_string(n),
              BlockAt(files[kImg], s.imageOffset, images));
    seeds.Add("rows", "icon-" + std::to_string(n), RowsCase(files[kIcn], s.iconOffset, 18));
    seeds.Add("rows", "image-" + std::to_string(n), RowsCase(files[kImg], s.imageOffset, 40));
    // A species without points gets no card case, yet its offset still goes into the localities
    // case below, so that the offsets there match the count.
    if (s.pointsOffset != kNoPoints)
      seeds.Add("card-localities", name, BlockAt(files[kPnt], s.pointsOffset, points));
    localities = Concat({localities, Le(s.pointsOffset, 4)});
  }
  seeds.Add("localities", "sample", Concat({localities, files[kPnt]}));
  seeds.Add("card-localities", "empty", Concat({Text("Gk"), Le(0, 1), Text("Xo")}));
}

// The whole program's cases: a selector byte, then the file it picks.
void ProgramSeeds(const SampleFiles& files, Seeds& seeds) {
  // The program target takes its first byte modulo the number of files, so byte i picks file i.
  // The bytes that follow are that file unchanged.
  for (int i = 0; i < catalogue::kDataFileCount; ++i) {
    const auto file = static_cast<catalogue::DataFile>(i);
    seeds.Add("program", catalogue::kDataFileNames[i],
              Concat({{static_cast<uint8_t>(i)}, files[file]}));
  }
}

void ArticleSeeds(const SampleFiles& files, Seeds& seeds) {
  using namespace catalogue;
  seeds.Add("article-index", "sample", files[kAdx]);
  seeds.Add("article-index", "empty", Concat({Text("Gk"), Le(0, 1), Text("Xo")}));
  // Texts and pictures lie in the same file, so their offsets share one set. With texts alone, an
  // article's text block would run on through its pictures to the next text.
  std::set<int32_t> offsets;
  for (int i = 1; i <= ArticleCount; ++i) {
    offsets.insert(Article(i).TextOffset());
    for (int k = 1; k <= Article(i).PictureCount(); ++k)
      offsets.insert(Article(i).PictureOffset(k));
  }
  for (int i = 1; i <= ArticleCount; ++i) {
    const std::string name = "article-" + std::to_string(i);
    seeds.Add("article-file", name + "-text",
              BlockAt(files[kAdt], Article(i).TextOffset(), offsets));
    for (int k = 1; k <= Article(i).PictureCount(); ++k)
      seeds.Add("article-file", name + "-picture-" + std::to_string(k),
                BlockAt(files[kAdt], Article(i).PictureOffset(k), offsets));
  }
}

void ResourceSeeds(const SampleFiles& files, Seeds& seeds) {
  seeds.Add("resources", "sample", files[catalogue::kRes]);
  // Entries are numbered from 1 and the array from 0, so entry 4 is ResourceIndex[3].
  const auto offset = [](int entry) {
    return static_cast<std::size_t>(graphics::ResourceIndex[entry - 1]);
  };
  seeds.Add("rows", "map", RowsCase(files[catalogue::kRes], offset(4), 52));
  seeds.Add("rows", "logo", RowsCase(files[catalogue::kRes], offset(5), 25));
  // Small pictures: a run, a literal and a repeated row; and one row too few.
  seeds.Add("rows", "small", {1, 16, 0, 1, 0, 102, 1, 2, 200, 200, 2, 7});
  seeds.Add("rows", "short", {1, 16, 0, 1, 0, 102, 1, 2, 200, 200});
}

void SourceSeeds(const fs::path& source, Seeds& seeds) {
  // The order matters: a table's place here is the selector byte of its case, and the quoted case
  // below relies on 3 being articles.csv.
  const char* const tables[] = {"species.csv", "synonyms.csv", "localities.csv", "articles.csv"};
  for (uint8_t t = 0; t < std::size(tables); ++t)
    seeds.Add("csv", tables[t], Concat({{t}, ReadBytes(source / tables[t])}));
  // The title field reads back as a "b", then a comma, a line break and c. It covers doubled
  // quotes, a comma and a CR LF inside quotes, while the rows themselves end in different ways.
  seeds.Add("csv", "quoted", Concat({{3}, Text("number,title\r\n1,\"a \"\"b\"\",\r\nc\"\n")}));
  // Every text; one picture of each name, which is one of each size.
  int texts = 0;
  // insert reports true only for a name not seen before, so later pictures of that name are passed
  // over. The walk's order is unspecified, so which picture is kept, and which text gets which
  // number, can differ between machines.
  std::set<std::string> pictures;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const fs::path& path = entry.path();
    const std::string name = path.filename().string();
    if (name == "description.txt" || name == "text.txt")
      seeds.Add("coloured-lines", "text-" + std::to_string(++texts), ReadBytes(path));
    else if (path.extension() == ".png" && pictures.insert(name).second)
      seeds.Add("png", name, ReadBytes(path));
  }
  seeds.Add("picture-convert", "logo.png", ReadBytes(source / "resources/logo.png"));
  seeds.Add("coloured-lines", "marks", Text("{12}red\n{0}{3}\n{{\n{7}{braces}\r\nplain\n"));
}

// The export target's case: seven fields a find, one a line, in code page 866.
void ExportSeeds(const fs::path& source, Seeds& seeds) {
  const Bytes csv = ReadBytes(source / "localities.csv");
  tools::Problems problems;
  const auto records = tools::ParseCsv(std::string(csv.begin(), csv.end()), "localities.csv",
                                       {"species", "x", "y", "place1", "place2", "place3", "date",
                                        "herbarium", "collector", "number"},
                                       problems);
  std::string finds;
  // At most 40 records are taken, which makes 280 lines.
  for (std::size_t r = 0; r < records.size() && r < 40; ++r) {
    // Fields 0 to 2 are the species and the coordinates, which are left out; 3 to 9 are place1 to
    // number. An empty field still writes its line break, otherwise the following finds would slip
    // out of their groups of seven.
    for (std::size_t f = 3; f < 10; ++f) {
      std::string cp866;
      std::size_t bad = 0;
      Cp866FromUtf8(records[r].fields[f], cp866, bad);
      finds += cp866 + "\n";
    }
  }
  seeds.Add("export", "sample", Text(finds));
  // Two finds of seven lines, alike except for the fourth, the date. Tabs, quotes, a backslash and
  // markup signs fill the other fields.
  seeds.Add("export", "marks",
            Text("a\tb\n\"c\" \\\n<&>\n12.V.1985 \xA3.\nA&B<\"\nx\ty\n1\n"
                 "a\tb\n\"c\" \\\n<&>\n1985-1986\nA&B<\"\nx\ty\n1\n"));
}

// The Darwin Core import: rows, texts of a record, and downloads as an unpacked archive and a zip.
constexpr const char* kDwcMeta =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<archive xmlns=\"http://rs.tdwg.org/dwc/text/\">\n"
    " <core rowType=\"http://rs.tdwg.org/dwc/terms/Occurrence\" fieldsTerminatedBy=\"\\t\" "
    "fieldsEnclosedBy=\"\" ignoreHeaderLines=\"1\">\n"
    "  <files><location>occurrence.txt</location></files>\n  <id index=\"0\"/>\n"
    "  <field index=\"1\" term=\"http://rs.tdwg.org/dwc/terms/scientificName\"/>\n"
    "  <field index=\"2\" term=\"http://rs.tdwg.org/dwc/terms/decimalLatitude\"/>\n"
    "  <field index=\"3\" term=\"http://rs.tdwg.org/dwc/terms/decimalLongitude\"/>\n"
    "  <field index=\"4\" term=\"http://rs.tdwg.org/dwc/terms/eventDate\"/>\n"
    "  <field index=\"5\" term=\"http://rs.tdwg.org/dwc/terms/dynamicProperties\"/>\n"
    "  <field term=\"http://rs.tdwg.org/dwc/terms/basisOfRecord\" default=\"PreservedSpecimen\"/>\n"
    " </core>\n</archive>\n";
// A core with two extensions, separators written as meta.xml writes them.
constexpr const char* kDwcStarMeta =
    "<?xml version=\"1.0\"?>\n<archive xmlns=\"http://rs.tdwg.org/dwc/text/\">\n"
    " <core rowType=\"http://rs.tdwg.org/dwc/terms/Occurrence\" fieldsTerminatedBy=\",\" "
    "fieldsEnclosedBy=\"&quot;\" linesTerminatedBy=\"\\r\\n\" encoding=\"UTF-8\">\n"
    "  <files><location>data/occurrence.csv</location></files>\n  <id index=\"0\"/>\n"
    "  <field index=\"1\" term=\"dwc:scientificName\"/>\n </core>\n"
    " <extension rowType=\"http://rs.gbif.org/terms/1.0/Taxon\" ignoreHeaderLines=\"1\">\n"
    "  <files><location>taxon.txt</location></files>\n  <coreid index=\"0\"/>\n"
    "  <field index=\"1\" term=\"http://rs.tdwg.org/dwc/terms/taxonomicStatus\"/>\n"
    " </extension>\n"
    " <extension rowType=\"http://rs.gbif.org/terms/1.0/VernacularName\">\n"
    "  <files><location>vernacular.txt</location></files>\n  <coreid index=\"0\"/>\n"
    "  <field index=\"1\" term=\"vernacularName\"/>\n"
    "  <field term=\"http://purl.org/dc/terms/language\" default=\"ru\"/>\n </extension>\n"
    "</archive>\n";
// The columns stand in the order of the field indexes in kDwcMeta, with the id at 0 and
// dynamicProperties at 5. The last row ends in a tab, so its sixth field is there but empty.
constexpr const char* kDwcCore =
    "id\tscientificName\tdecimalLatitude\tdecimalLongitude\teventDate\tdynamicProperties\n"
    "1\tAlba minor L.\t60.795\t30.105\t1985-05-12\t{\"placeLines\": [\"Лес\", \"у реки\"]}\n"
    "2\tBeta vulgaris Mill.\t60.5\t31.5\t1901/1902\t\n";

// Builds the archive in memory. The contents are handed to libzip without a copy, so the strings
// in files must stay alive until zip_close has written them.
Bytes ZipOf(const std::vector<std::pair<std::string, std::string>>& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Opening the archive hands the source over to it, and zip_close drops that reference. The extra
  // one taken here keeps the buffer alive for reading back, and zip_source_free at the end gives
  // it up.
  zip_source_keep(buffer);
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : files) {
    zip_source_t* s = zip_source_buffer(zip, content.data(), content.size(), 0);
    zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8);
  }
  // The entries are written only now, so the size and the bytes must be asked for after this call.
  zip_close(zip);
  Bytes bytes;
  zip_stat_t st;
  // If the buffer can't be measured or opened, the result stays empty.
  if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
    bytes.resize(st.size);
    zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return bytes;
}

void DwcSeeds(Seeds& seeds) {
  seeds.Add("dwc-rows", "tabs", Concat({{0}, Text(kDwcCore)}));
  seeds.Add("dwc-rows", "quoted", Concat({{5 | 16}, Text("a,\"b,\"\"c\"\"\r\nd\",e\r\n\r\nf\n")}));
  // This target's cases start with two bytes before the text, where those of dwc-rows start with
  // one.
  seeds.Add("dwc-chunks", "tabs", Concat({{0, 3}, Text(kDwcCore)}));
  seeds.Add(
      "dwc-chunks", "quoted",
      Concat({{5, 64 | 5}, Text("\xEF\xBB\xBF\"id\",\"a\nb\"\r\n2,\"x\"\"\ny\"\n\n3,5\" z\n")}));
  // Each text goes with the byte that leads its case: 0 for dates, 1 for names, 2 for JSON and 3
  // for mixed scripts. The last text ends in 0xC3 and a bracket, which is not valid UTF-8.
  const std::vector<std::pair<uint8_t, const char*>> texts = {
      {0, "1985-05-12"},
      {0, "1985-05-12T10:00:00/1985-06-02"},
      {0, "1985/1986"},
      {1, "Alba minor subsp. rubra (L.) Fisch. ex Ledeb."},
      {1, "× Alba x hybrida Rchb."},
      {2, "{\"a\": [1, {\"b\": null}], \"placeLines\": [\"\\u041b\", \"x\\\"y\", \"\"]}"},
      {3, "Müller “Łódź” – Лес\t日本 \xC3("}};
  int n = 0;
  for (const auto& [kind, text] : texts)
    seeds.Add("dwc-terms", "text-" + std::to_string(++n), Concat({{kind}, Text(text)}));
  seeds.Add("dwc-archive", "folder",
            Concat({{0}, Text(kDwcMeta), Text("@@CORE@@"), Text(kDwcCore)}));
  seeds.Add("dwc-archive", "zip",
            Concat({{1}, ZipOf({{"meta.xml", kDwcMeta}, {"occurrence.txt", kDwcCore}})}));
  // The same core as in the case above, but zipped without a meta.xml.
  seeds.Add("dwc-archive", "table", Concat({{1}, ZipOf({{"occurrence.txt", kDwcCore}})}));
  seeds.Add("dwc-encoding", "found",
            Concat({{0}, Text("a;\xC8\xE2\xE0\xED\xEE\xE2\r\nM\xFCller\n")}));
  // The length of 6 is given because the text contains a zero byte. The literal is split before
  // the A, which would otherwise be read as another hex digit of \xFE.
  seeds.Add("dwc-encoding", "utf-16",
            Concat({{0x10},
                    Text(std::string("\xFF\xFE"
                                     "A\0\x16\x04",
                                     6))}));
  seeds.Add("dwc-encoding", "declared", Concat({{1 | 0x20}, Text("\xC0\x98\xFF\n")}));
  seeds.Add("dwc-encoding", "utf-8", Concat({{0x0C}, Text("\xEF\xBB\xBFЛес \xC3(")}));
  seeds.Add("dwc-meta", "core", Text(kDwcMeta));
  seeds.Add("dwc-meta", "star", Text(kDwcStarMeta));
}

// Small pictures as cameras and editors write them, of each kind the converter reads.
void PhotographSeeds(Seeds& seeds) {
  using namespace tools::testing;
  const VImage ramp = Ramp(48, 32, {20, 90, 10}, {240, 220, 60});
  seeds.Add("picture-convert", "ramp.jpg", Jpeg(ramp));
  seeds.Add("picture-convert", "turned.jpg", Jpeg(ramp, 6));
  seeds.Add("picture-convert", "ramp.png", Png(ramp));
  seeds.Add("picture-convert", "palette.png", PalettePng(ramp));
  seeds.Add("picture-convert", "grey-alpha.png", Png(Flat(20, 12, {60, 128})));
  seeds.Add("picture-convert", "wide.png",
            Png(Flat(12, 20, {0x5555, 0x1234, 0xFFFF, 0x8000}, VIPS_FORMAT_USHORT)));
}

// A plain picture with a mark in one corner, so that its rows pack into runs and repeats.
platform::IndexedPicture Plain(tools::PictureSize size, uint8_t colour) {
  // Every pixel starts as colour 15. The width is widened before the multiplication, so the
  // product is worked out in size_t.
  platform::IndexedPicture p{size.width, size.height,
                             Bytes(static_cast<std::size_t>(size.width) * size.height, 15)};
  // The mark is five pixels wide and three high at the top left, so a picture must be at least
  // that large. Pixels lie row by row, at y * width + x.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) p.pixels[static_cast<std::size_t>(y) * size.width + x] = colour;
  return p;
}

// A dataset of the given size with plain pictures, encoded as the extract target's case.
// Its texts begin with the given word.
Bytes ExtractCase(int speciesCount, int articleCount, const Bytes& printerFont,
                  const std::string& word = "Kvelania") {
  using namespace tools;
  Dataset d;
  for (int n = 1; n <= speciesCount; ++n) {
    Species s;
    // The number is kept in one byte, so a dataset can have at most 255 species with distinct
    // numbers.
    s.idNum = static_cast<uint8_t>(n);
    s.latin = word + " " + std::to_string(n), s.author = "Auct.", s.russian = word;
    s.importance = 1, s.category = static_cast<uint8_t>(n % 8);
    s.description = {{0, "First line"}, {12, "{Second}"}};
    s.icon = Plain(kIconSize, 2), s.picture = Plain(kPictureSize, 4);
    // Odd species get one find and even ones none, so a dataset of two or more species has both
    // kinds.
    if (n % 2) s.localities = {{10, 20, {word, "", ""}, "12.06.1987", "LE", "Ivanov", "17"}};
    d.species.push_back(std::move(s));
    d.synonyms.push_back({static_cast<uint8_t>(n), "Kvelania synonyma", "Auct."});
  }
  for (int i = 1; i <= articleCount; ++i) {
    Article a;
    a.title = word + " " + std::to_string(i);
    a.lines = {{9, "Text"}, {0, ""}};
    a.pictures.push_back({{"Caption"}, Plain(kArticlePictureSize, 1)});
    d.articles.push_back(std::move(a));
  }
  for (uint8_t n = 0; n < 3; ++n) d.resources.pictograms[n] = Plain(kPictogramSize, n);
  d.resources.map = Plain(kMapSize, 2), d.resources.logo = Plain(kLogoSize, 5);
  d.printerFont = printerFont;
  DataFiles files;
  std::vector<std::string> errors;
  // A dataset that the encoder refuses gives an empty case.
  if (!EncodeDataFiles(d, files, errors)) return {};
  Bytes all;
  // The marker follows every file, the last one included, so there are as many markers as files.
  for (const Bytes& file : files) all = Concat({all, file, Text("@@KVELAN-FILE@@")});
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make-fuzz-seeds DATA SOURCE OUT\n");
    return 2;
  }
  const SampleFiles files(argv[1]);
  Seeds seeds(argv[3]);
  // The readers fill the tables behind Species, Article and ResourceIndex, so they must finish
  // before any seeds are cut. If one of them stops on bad data, the program ends with code 1
  // before anything is written to OUT.
  const bool read = fuzz::ReadFiles(files.table, [] {
                      catalogue::ReadCatalogue();
                      catalogue::ReadArticleIndex();
                      graphics::ReadResourceIndex();
                    }).returned;
  if (!read) {
    std::fprintf(stderr, "make-fuzz-seeds: the sample data in %s does not read\n", argv[1]);
    return 1;
  }
  SpeciesSeeds(files, seeds);
  ArticleSeeds(files, seeds);
  ResourceSeeds(files, seeds);
  ProgramSeeds(files, seeds);
  SourceSeeds(argv[2], seeds);
  ExportSeeds(argv[2], seeds);
  DwcSeeds(seeds);
  PhotographSeeds(seeds);
  // Takes the first 64 bytes of the font file, or all of it if it is shorter.
  const Bytes font(files[catalogue::kLsf].begin(),
                   files[catalogue::kLsf].begin() +
                       static_cast<long>(std::min<std::size_t>(64, files[catalogue::kLsf].size())));
  seeds.Add("extract", "one-species", ExtractCase(1, 1, font));
  seeds.Add("extract", "three-species", ExtractCase(3, 2, font));
  seeds.Add("atlas", "three-species", ExtractCase(3, 2, font));
  // The markup goes into the names, titles and find places, which ExtractCase builds from this
  // word.
  seeds.Add("atlas", "markup-in-texts", ExtractCase(3, 2, font, "<b>&quot;\"x'</b>"));
  return 0;
}

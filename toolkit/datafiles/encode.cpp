/*
 * Turns a dataset into the bytes of the data files held in memory, one growing vector per file.
 * EncodeDataFiles empties the vectors, then runs the catalogue, article and resource writers in
 * turn and copies the printer font unchanged. Blocks are appended at the end of a vector, and the
 * position noted just before each append becomes the offset stored in an index, so noting must
 * come before writing. Encoder and the ByteWriters share the same vectors. Oversized pictures add
 * a message to the shared error list without stopping the work.
 */
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "toolkit/datafiles/datafiles.h"
#include "toolkit/datafiles/pack.h"

namespace kvelan::tools {

namespace {

// Holds a reference and no cursor of its own. Several writers on one vector can therefore take
// turns, and each sees what the others appended.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  int32_t Position() const { return static_cast<int32_t>(out_.size()); }
  // Counts and values are checked against their fields before they are written.
  void U8(std::size_t v) { out_.push_back(static_cast<uint8_t>(v)); }
  void U16(std::size_t v) { Le(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { Le(v); }
  void Text(std::string_view s) { Bytes(s); }
  // The length goes in one byte, so a string may have at most 255 bytes.
  void Counted(const std::string& s) {
    U8(static_cast<unsigned>(s.size()));
    Bytes(s);
  }
  template <typename Range>
  void Bytes(const Range& bytes) {
    for (auto b : bytes) U8(static_cast<uint8_t>(b));
  }

 private:
  template <typename T>
  void Le(T v) {
    // The argument's type sets the field width: uint16_t gives two bytes, int32_t gives four.
    uint8_t bytes[sizeof(T)];
    WriteLe(bytes, v);
    Bytes(bytes);
  }

  std::vector<uint8_t>& out_;
};

// A storedWidth of 0 means the picture's own width; maxPacked is the limit in bytes for the row
// codes alone, without head and tail.
struct PictureForm {
  int storedWidth, leftPad, maxPacked;
};
constexpr PictureForm kPlain{0, 0, limits::kMaxPacked};

class Encoder {
 public:
  Encoder(DataFiles& files, std::vector<std::string>& errors) : files_(files), errors_(errors) {}

  // A picture over the limit is reported and still written, so one pass can report every such
  // picture.
  void PackedPicture(DataFile file, const platform::IndexedPicture& picture, PictureForm form,
                     const std::string& sourceName) {
    const int storedWidth = form.storedWidth ? form.storedWidth : picture.width;
    const auto planes = PlanesFromPicture(picture, storedWidth, form.leftPad);
    // Eight pixels share a byte, so the stored width has to be a multiple of 8.
    const auto packed = PackRows(planes, static_cast<std::size_t>(storedWidth / 8));
    if (static_cast<int>(packed.size()) > form.maxPacked) {
      errors_.push_back(sourceName + ": picture packs to " + std::to_string(packed.size()) +
                        " bytes; at most " + std::to_string(form.maxPacked) + " fit");
    }
    ByteWriter w(files_[file]);
    // The size field keeps the low 16 bits: 70000 packed bytes would be recorded as 4464, with all
    // 70000 following.
    w.Text(kPictureHead), w.U16(storedWidth), w.U16(picture.height), w.U16(packed.size() & 0xFFFF);
    w.Bytes(packed);
    w.Text(kPictureTail);
  }

  // wideCount selects a two-byte line count, used for articles; descriptions take one byte and so
  // hold at most 255 lines.
  void TextBlock(DataFile file, const std::vector<TextLine>& lines, bool wideCount) {
    ByteWriter w(files_[file]);
    w.Text(catalogue::kOpenTag);
    wideCount ? w.U16(lines.size()) : w.U8(lines.size());
    for (const auto& line : lines) w.U8(line.colour), w.Counted(line.text);
    w.Text(catalogue::kCloseTag);
  }

  std::vector<uint8_t>& operator[](DataFile file) { return files_[file]; }

 private:
  DataFiles& files_;
  std::vector<std::string>& errors_;
};

struct SpeciesOffsets {
  int32_t icon, image, description, points;
};

// The place lines are written without a count, unlike the localities themselves, so a reader has
// to know their number.
void WriteLocalities(ByteWriter& w, const std::vector<Locality>& localities) {
  w.Text(catalogue::kOpenTag), w.U8(localities.size());
  for (const auto& l : localities) {
    w.U16(l.x), w.U16(l.y);
    for (const auto& line : l.place) w.Counted(line);
    w.Counted(l.date), w.Counted(l.herbarium), w.Counted(l.collector), w.Counted(l.number);
  }
  w.Text(catalogue::kCloseTag);
}

// Appends one species' blocks to the other files and returns where each began, for WriteCatalogue
// to store in the species record.
SpeciesOffsets WriteSpeciesBlocks(Encoder& e, const Species& s) {
  const std::string dir = "species/" + std::to_string(s.idNum) + "/";
  SpeciesOffsets at{};
  // The temporary writer serves only to ask for the current end of the file, which is where the
  // icon will start.
  at.icon = ByteWriter(e[kIcn]).Position();
  e.PackedPicture(kIcn, s.icon, {kIconStoredWidth, kIconLeftPad, limits::kMaxPacked},
                  dir + "icon.png");
  at.image = ByteWriter(e[kImg]).Position();
  e.PackedPicture(kImg, s.picture, kPlain, dir + "picture.png");
  at.description = ByteWriter(e[kDsc]).Position();
  e.TextBlock(kDsc, s.description, false);
  ByteWriter points(e[kPnt]);
  // A species without localities adds nothing to this file and gets the marker kNoPoints, because
  // a real position here would point at the next species' block.
  at.points = s.localities.empty() ? catalogue::kNoPoints : points.Position();
  if (!s.localities.empty()) WriteLocalities(points, s.localities);
  return at;
}

// Each species' blocks are written before its record, since the record ends with their four
// offsets. The species count has two bytes, but idNum has one and must stay within 255.
void WriteCatalogue(Encoder& e, const Dataset& d) {
  ByteWriter w(e[kDtb]);
  w.Text(catalogue::kOpenTag), w.U16(d.species.size());
  for (const auto& s : d.species) {
    const SpeciesOffsets at = WriteSpeciesBlocks(e, s);
    w.U8(s.idNum), w.Counted(s.russian), w.Counted(s.latin), w.Counted(s.author);
    w.U8(s.importance), w.U8(s.category);
    w.I32(at.icon), w.I32(at.image), w.I32(at.description), w.I32(at.points);
  }
  // Synonyms follow the last species record inside the same pair of tags, and refer to their
  // species by a one-byte number.
  w.U8(d.synonyms.size());
  for (const auto& y : d.synonyms) w.U8(y.species), w.Counted(y.synonym), w.Counted(y.author);
  w.Text(catalogue::kCloseTag);
}

void WriteIndexEntry(ByteWriter& w, const Article& a, int32_t textOffset,
                     const std::vector<int32_t>& pictureOffsets) {
  w.Counted(a.title);
  // Spaces fill the title up to kTitle, while the length byte before it keeps the unpadded length.
  // Titles within that limit thus give entries of equal size.
  for (std::size_t i = a.title.size(); i < static_cast<std::size_t>(limits::kTitle); ++i) w.U8(' ');
  w.U8(pictureOffsets.size()), w.I32(textOffset);
  // All kPictures slots are written; those past the picture count hold 0.
  for (int k = 0; k < limits::kPictures; ++k)
    w.I32(k < static_cast<int>(pictureOffsets.size()) ? pictureOffsets[k] : 0);
}

// Text and pictures of an article lie one after another in kAdt, while its entry goes to kAdx once
// all the offsets are known.
void WriteArticles(Encoder& e, const Dataset& d) {
  ByteWriter index(e[kAdx]);
  index.Text(catalogue::kOpenTag), index.U8(d.articles.size());
  for (std::size_t n = 0; n < d.articles.size(); ++n) {
    const Article& a = d.articles[n];
    ByteWriter adt(e[kAdt]);
    const int32_t textOffset = adt.Position();
    e.TextBlock(kAdt, a.lines, true);
    std::vector<int32_t> pictureOffsets;
    for (std::size_t k = 0; k < a.pictures.size(); ++k) {
      // This offset leads to the caption block; the picture itself follows directly after the
      // caption's closing tag.
      pictureOffsets.push_back(adt.Position());
      adt.Text(catalogue::kOpenTag), adt.U8(a.pictures[k].caption.size());
      for (const auto& line : a.pictures[k].caption) adt.Counted(line);
      adt.Text(catalogue::kCloseTag);
      e.PackedPicture(
          kAdt, a.pictures[k].picture, {0, 0, limits::kMaxPackedArticlePicture},
          "articles/" + std::to_string(n + 1) + "/picture-" + std::to_string(k + 1) + ".png");
    }
    WriteIndexEntry(index, a, textOffset, pictureOffsets);
  }
  index.Text(catalogue::kCloseTag);
}

// The file opens with an index of five offsets that are known only after the blocks are written,
// so zeros hold its place: 5 times 4 bytes is 20. Offsets count from the start of the file, which
// makes the first one 20.
void WriteResources(Encoder& e, const Resources& r) {
  ByteWriter w(e[kRes]);
  constexpr int kIndexBytes = 20;
  for (int i = 0; i < kIndexBytes; ++i) w.U8(0);
  std::array<int32_t, 5> offsets{};
  for (int n = 0; n < 3; ++n) {
    offsets[n] = w.Position();
    w.Text(kPictureHead);
    const auto& p = kPictogramPlace;
    w.U16(p.x1), w.U16(p.y1), w.U16(p.x2), w.U16(p.y2);
    // Pictograms are stored as bare planes without row codes, with corner coordinates after the
    // head instead of a width, height and packed size.
    w.Bytes(PlanesFromPicture(r.pictograms[n], kPictogramSize.width));
  }
  offsets[3] = w.Position();
  e.PackedPicture(kRes, r.map, kPlain, "resources/map.png");
  offsets[4] = w.Position();
  e.PackedPicture(kRes, r.logo, kPlain, "resources/logo.png");
  // A ByteWriter can only append, so the index is built apart and then copied over the 20 zeros.
  std::vector<uint8_t> index;
  ByteWriter iw(index);
  for (int32_t offset : offsets) iw.I32(offset);
  std::copy(index.begin(), index.end(), e[kRes].begin());
}

}  // namespace

bool EncodeDataFiles(const Dataset& dataset, DataFiles& files, std::vector<std::string>& errors) {
  // Offsets are taken from vector sizes, so leftover bytes would shift every one of them.
  for (auto& f : files) f.clear();
  const std::size_t errorsBefore = errors.size();
  Encoder e(files, errors);
  WriteCatalogue(e, dataset);
  WriteArticles(e, dataset);
  WriteResources(e, dataset.resources);
  files[kLsf] = dataset.printerFont;
  // Only messages added by this call count; earlier ones in the list do not make it fail. After a
  // false result the files still hold everything that was written.
  return errors.size() == errorsBefore;
}

}  // namespace kvelan::tools

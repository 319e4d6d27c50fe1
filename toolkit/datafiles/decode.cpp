/*
 * Decodes the data files into a dataset by following the offsets in the catalogue, the article
 * index and the resource index. ByteReader does the reading: it checks bounds, records each
 * stretch it hands out in the field map, and throws DecodeError at the first fault, which
 * DecodeDataFiles turns into its error text. FirstDifference later looks up those records to name
 * the field where a rebuild departs from the files. Several things a rebuild would change are
 * refused during decoding already, where the message can tell the cause.
 */
#include <algorithm>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/bytes.h"
#include "toolkit/datafiles/datafiles.h"
#include "toolkit/datafiles/pack.h"

namespace kvelan::tools {

namespace {

// Carries a finished message, with file name and position, from any depth of the readers up to
// DecodeDataFiles, which catches it.
struct DecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Two hex digits and an h: 10 becomes 0Ah.
std::string Hex(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", byte);
  return text;
}

// The files being read, and what was read where.
struct Reading {
  const DataFiles& files;
  FieldMap& fields;
  // A running total over the whole catalogue. It is held here because each species with localities
  // opens a new reader.
  int localities = 0;
};

// A cursor over one data file. Seek and Bytes keep pos_ at or below the file's size, so the
// subtractions that compute the bytes left cannot wrap around. It holds references into Reading's
// files and fields, which must outlive it; readers of the same file add to the same list of spans.
class ByteReader {
 public:
  ByteReader(DataFile file, Reading& reading)
      : name_(kDataFileNames[file]), bytes_(reading.files[file]), fields_(reading.fields[file]) {}

  void Seek(int64_t offset, const std::string& what) {
    // An offset equal to the size is accepted here; the next read of a byte then fails with the
    // name of its field.
    if (offset < 0 || offset > static_cast<int64_t>(bytes_.size()))
      throw DecodeError(std::string(name_) + ": offset " + std::to_string(offset) + " of " + what +
                        " lies outside the file");
    pos_ = static_cast<std::size_t>(offset);
  }
  std::span<const uint8_t> Bytes(std::size_t n, const std::string& what) {
    if (bytes_.size() - pos_ < n) Fail("the file ends inside " + what);
    auto s = std::span<const uint8_t>(bytes_).subspan(pos_, n);
    // Recorded after the bounds check, so a span always lies within the file.
    fields_.push_back({pos_, n, what});
    pos_ += n;
    return s;
  }
  uint8_t U8(const std::string& what) { return Bytes(1, what)[0]; }
  uint16_t U16(const std::string& what) { return ReadLe<uint16_t>(Bytes(2, what).data()); }
  int32_t I32(const std::string& what) { return ReadLe<int32_t>(Bytes(4, what).data()); }
  // Reads a length byte and that many characters: 03h 41h 62h 63h gives "Abc". The capacity is a
  // limit and not a stored width, so padding, where a field has it, is left for the caller to
  // read.
  std::string Counted(std::size_t capacity, const std::string& what) {
    const std::size_t start = pos_;
    const uint8_t n = U8(what);
    if (n > capacity) {
      // Back to the length byte, so that the message gives its position and not the one after it.
      pos_ = start;
      Fail(what + " has length " + std::to_string(n) + "; at most " + std::to_string(capacity) +
           " fit");
    }
    auto b = Bytes(n, what);
    for (std::size_t i = 0; i < n; ++i) {
      // The text begins one byte after start, where the length byte stands, so character i is at
      // start + 1 + i.
      if (b[i] < 0x20 || b[i] == 0x7F)
        FailAt(start + 1 + i, what + " holds the control byte " + Hex(b[i]) +
                                  ", which a source folder cannot hold");
    }
    return {b.begin(), b.end()};
  }
  void Expect(const std::string& text, const std::string& what) {
    const std::size_t start = pos_;
    auto b = Bytes(text.size(), what);
    // Bytes has returned exactly as many bytes as text has, so comparing from the start of text
    // cannot run past its end.
    if (!std::equal(b.begin(), b.end(), text.begin())) {
      pos_ = start;
      Fail("\"" + text + "\" expected (" + what + ")");
    }
  }
  // Hands the count back so that the check can stand inside a resize or a constructor call: a
  // count that is too large fails before memory is taken for it.
  std::size_t Count(std::size_t n, std::size_t most, const std::string& what) {
    if (n > most)
      Fail(what + " is " + std::to_string(n) + "; at most " + std::to_string(most) + " fit");
    return n;
  }
  void ExpectEnd() {
    const std::size_t rest = bytes_.size() - pos_;
    if (rest == 1) Fail("1 byte follows the closing tag; a rebuild leaves it out");
    if (rest > 1)
      Fail(std::to_string(rest) + " bytes follow the closing tag; a rebuild leaves them out");
  }
  std::size_t Position() const { return pos_; }
  [[noreturn]] void Fail(const std::string& message) const { FailAt(pos_, message); }
  // For faults noticed after reading on: the caller keeps the position where the field began and
  // names that one.
  [[noreturn]] void FailAt(std::size_t at, const std::string& message) const {
    throw DecodeError(std::string(name_) + ": byte " + std::to_string(at) + ": " + message);
  }

 private:
  const char* name_;
  const std::vector<uint8_t>& bytes_;
  std::vector<FieldSpan>& fields_;
  std::size_t pos_ = 0;
};

// The columns of a stored picture beside its visible ones hold white; anything else would be lost.
void ExpectWhiteHiddenColumns(ByteReader& r, std::size_t at, std::span<const uint8_t> planes,
                              const platform::IndexedPicture& picture, int storedWidth, int leftPad,
                              const std::string& what) {
  // Turning the visible pixels back into planes gives what a rebuild would store, with white in
  // the hidden columns, so the first mismatch lies in a hidden column.
  const auto white = PlanesFromPicture(picture, storedWidth, leftPad);
  const auto differs = std::ranges::mismatch(planes, white).in1;
  if (differs == planes.end()) return;
  // The planes follow one another, each with a row per pixel row, so the remainder drops the
  // plane. In an icon a row takes 144 / 8 = 18 bytes: a difference at byte 3600 is in stored row
  // 200, and 200 % 175 gives pixel row 25.
  const std::size_t row = static_cast<std::size_t>(differs - planes.begin()) / (storedWidth / 8) %
                          static_cast<std::size_t>(picture.height);
  r.FailAt(at, what + " is not white in its hidden columns 0.." + std::to_string(leftPad - 1) +
                   " on pixel row " + std::to_string(row) + "; a rebuild makes them white");
}

// Reads one framed picture: head, width, height, packed size, packed rows, tail. The stored width
// may exceed the visible one; an icon is stored 144 columns wide, of which 140 are kept after a
// left pad of 4.
platform::IndexedPicture PackedPicture(ByteReader& r, PictureSize size, int storedWidth,
                                       int leftPad, const std::string& what) {
  r.Expect(kPictureHead, what);
  // The initialisers of one declaration run from left to right, so width is read before height, as
  // the file has them.
  const uint16_t width = r.U16(what + " width"), height = r.U16(what + " height");
  if (width != storedWidth || height != size.height)
    r.Fail(what + " is " + std::to_string(width) + " x " + std::to_string(height) + "; " +
           std::to_string(storedWidth) + " x " + std::to_string(size.height) + " expected");
  const uint16_t packedSize = r.U16(what + " size");
  const std::size_t start = r.Position();
  const auto packed = r.Bytes(packedSize, what);
  std::vector<uint8_t> planes;
  // Four planes of one bit per pixel: an icon unpacks to 4 * 175 = 700 rows of 18 bytes, 12600
  // bytes in all.
  if (!UnpackRows(packed, storedWidth / 8, 4 * size.height, planes))
    r.FailAt(start, what + " has broken row codes");
  r.Expect(kPictureTail, what);
  auto picture = PictureFromPlanes(planes, storedWidth, size.height, leftPad, size.width);
  if (storedWidth != size.width)
    ExpectWhiteHiddenColumns(r, start, planes, picture, storedWidth, leftPad, what);
  return picture;
}

// For pictures stored at their visible width, which have no hidden columns to check.
platform::IndexedPicture PackedPicture(ByteReader& r, PictureSize size, const std::string& what) {
  return PackedPicture(r, size, size.width, 0, what);
}

// Reads coloured lines between an open and a close tag. With wideCount the line count takes two
// bytes, which articles need for up to 300 lines; a description's 200 fit in one.
std::vector<TextLine> TextBlock(ByteReader& r, bool wideCount, std::size_t most,
                                const std::string& what) {
  r.Expect(catalogue::kOpenTag, what);
  const std::size_t count =
      r.Count(wideCount ? r.U16(what) : r.U8(what), most, what + " line count");
  std::vector<TextLine> lines(count);
  for (auto& line : lines) {
    line.colour = r.U8(what);
    if (line.colour > 15) r.Fail(what + " has colour " + std::to_string(line.colour));
    line.text = r.Counted(limits::kTextLine, what + " line");
  }
  r.Expect(catalogue::kCloseTag, what);
  return lines;
}

std::vector<Locality> Localities(ByteReader& r, int& total, const std::string& what) {
  r.Expect(catalogue::kOpenTag, what);
  // Kept because the total is checked after the count has been read, and the message should point
  // at the count.
  const std::size_t countAt = r.Position();
  std::vector<Locality> localities(
      r.Count(r.U8(what), limits::kLocalitiesPerSpecies, what + " count"));
  // The limits for one species and for the whole set are separate: nine species with 45 localities
  // each pass the first but make 405, over the 400 allowed in all.
  total += static_cast<int>(localities.size());
  if (total > limits::kLocalities)
    r.FailAt(countAt, what + " make " + std::to_string(total) +
                          " in all; a source folder holds at most " +
                          std::to_string(limits::kLocalities));
  for (auto& l : localities) {
    l.x = r.U16(what + " x"), l.y = r.U16(what + " y");
    // Coordinates are unsigned, so the upper bounds suffice: x up to 415 and y up to 309.
    if (l.x > limits::kMaxX || l.y > limits::kMaxY) r.Fail(what + " lies outside the map");
    for (auto& line : l.place) line = r.Counted(limits::kPlace, what + " place line");
    l.date = r.Counted(limits::kDate, what + " date");
    l.herbarium = r.Counted(limits::kHerbarium, what + " herbarium");
    l.collector = r.Counted(limits::kCollector, what + " collector");
    l.number = r.Counted(limits::kNumber, what + " number");
  }
  r.Expect(catalogue::kCloseTag, what);
  return localities;
}

// Follows one catalogue entry into the files it points to. The offsets come in the order icon,
// picture, description, localities, and each file has its own cursor.
void ReadSpeciesBlocks(Reading& reading, Species& s, const int32_t (&offsets)[4]) {
  const std::string what = "species " + std::to_string(s.idNum);
  ByteReader icn(kIcn, reading), img(kImg, reading), dsc(kDsc, reading);
  icn.Seek(offsets[0], what + " icon");
  s.icon = PackedPicture(icn, kIconSize, kIconStoredWidth, kIconLeftPad, what + " icon");
  img.Seek(offsets[1], what + " picture");
  s.picture = PackedPicture(img, kPictureSize, what + " picture");
  dsc.Seek(offsets[2], what + " description");
  s.description = TextBlock(dsc, false, limits::kDescriptionLines, what + " description");
  // This value marks a species without localities and is not a position, so it must be tested
  // before Seek.
  if (offsets[3] == catalogue::kNoPoints) return;
  ByteReader pnt(kPnt, reading);
  pnt.Seek(offsets[3], what + " localities");
  s.localities = Localities(pnt, reading.localities, what + " localities");
}

void ReadCatalogue(Reading& reading, Dataset& d) {
  ByteReader r(kDtb, reading);
  r.Expect(catalogue::kOpenTag, "open tag");
  d.species.resize(r.Count(r.U16("species count"), limits::kSpecies, "species count"));
  for (auto& s : d.species) {
    s.idNum = r.U8("IdNum");
    // Messages name a species by its stored IdNum and not by its place in the catalogue.
    const std::string what = "species " + std::to_string(s.idNum);
    s.russian = r.Counted(limits::kRussian, what + " Russian name");
    s.latin = r.Counted(limits::kLatin, what + " Latin name");
    s.author = r.Counted(limits::kAuthor, what + " author");
    s.importance = r.U8(what + " importance");
    s.category = r.U8(what + " category");
    if (s.importance > 3 || s.category > 7)
      r.Fail(what + " has importance or category out of range");
    int32_t offsets[4];
    for (auto& o : offsets) o = r.I32(what + " offsets");
    // The blocks are read through other readers, so r stays just after the offsets, at the next
    // species.
    ReadSpeciesBlocks(reading, s, offsets);
  }
  d.synonyms.resize(r.Count(r.U8("synonym count"), limits::kSynonyms, "synonym count"));
  for (auto& y : d.synonyms) {
    y.species = r.U8("species reference");
    // References count from 1, so 0 is refused. The species come before the synonyms in the file,
    // so their number is already known here.
    if (y.species < 1 || y.species > d.species.size()) r.Fail("species reference names no species");
    y.synonym = r.Counted(limits::kSynonym, "synonym");
    y.author = r.Counted(limits::kSynonymAuthor, "synonym author");
  }
  r.Expect(catalogue::kCloseTag, "close tag");
  r.ExpectEnd();
}

// The caption block and the packed picture lie one after the other, so a single Seek by the caller
// serves both.
ArticlePicture ReadArticlePicture(ByteReader& adt, const std::string& what) {
  ArticlePicture p;
  adt.Expect(catalogue::kOpenTag, what);
  p.caption.resize(adt.Count(adt.U8(what), limits::kCaptionLines, what + " caption line count"));
  for (auto& line : p.caption) line = adt.Counted(limits::kCaptionLine, what + " caption line");
  adt.Expect(catalogue::kCloseTag, what);
  p.picture = PackedPicture(adt, kArticlePictureSize, what);
  return p;
}

// Works with two cursors: r walks the index from entry to entry, while adt jumps to the texts and
// pictures that the index names.
void ReadArticles(Reading& reading, Dataset& d) {
  ByteReader r(kAdx, reading), adt(kAdt, reading);
  r.Expect(catalogue::kOpenTag, "open tag");
  d.articles.resize(r.Count(r.U8("article count"), limits::kArticles, "article count"));
  for (std::size_t n = 0; n < d.articles.size(); ++n) {
    Article& a = d.articles[n];
    const std::string what = "article " + std::to_string(n + 1);
    a.title = r.Counted(limits::kTitle, what + " title");
    // A title fills 50 bytes after its length byte whatever its length: 12 characters leave 38 of
    // padding. Counted has limited the size, so the subtraction cannot go below zero. The padding
    // is not examined here, but its span lets FirstDifference name it.
    r.Bytes(limits::kTitle - a.title.size(), what + " title padding");
    const uint8_t pictureCount = r.U8(what + " picture count");
    if (pictureCount < 1 || pictureCount > limits::kPictures)
      r.Fail(what + " has no room for its pictures");
    adt.Seek(r.I32(what + " text offset"), what + " text");
    a.lines = TextBlock(adt, true, limits::kArticleLines, what + " text");
    int32_t offsets[limits::kPictures];
    // The entry has six offset fields whatever the picture count. They are all read, to bring r to
    // the next entry, but only the first pictureCount are followed.
    for (auto& o : offsets) o = r.I32(what + " picture offsets");
    for (int k = 0; k < pictureCount; ++k) {
      const std::string pictureWhat = what + " picture " + std::to_string(k + 1);
      adt.Seek(offsets[k], pictureWhat);
      a.pictures.push_back(ReadArticlePicture(adt, pictureWhat));
    }
  }
  r.Expect(catalogue::kCloseTag, "close tag");
  r.ExpectEnd();
}

// Pictograms are not packed: after a tag and a blank come four corner coordinates and 4 * 32 * 32
// / 8 = 512 bytes of planes.
void ReadPictogram(ByteReader& r, platform::IndexedPicture& pictogram, const std::string& what) {
  r.Expect(catalogue::kCloseTag, what);
  const std::size_t blankAt = r.Position();
  if (const uint8_t blank = r.U8(what); blank != ' ')
    r.FailAt(blankAt, what + ": the byte after its tag is " + Hex(blank) +
                          "; a rebuild writes a blank (20h)");
  const std::size_t placeAt = r.Position();
  const std::string header = what + " header";
  const int x1 = r.U16(header), y1 = r.U16(header), x2 = r.U16(header), y2 = r.U16(header);
  const auto& p = kPictogramPlace;
  auto corners = [](int a, int b, int c, int d) {
    return "(" + std::to_string(a) + ", " + std::to_string(b) + ")-(" + std::to_string(c) + ", " +
           std::to_string(d) + ")";
  };
  // The dataset has no field for the place, so one that differs from the fixed rectangle would be
  // lost in a rebuild.
  if (x1 != p.x1 || y1 != p.y1 || x2 != p.x2 || y2 != p.y2)
    r.FailAt(placeAt, what + " is placed at " + corners(x1, y1, x2, y2) +
                          "; a rebuild places it at " + corners(p.x1, p.y1, p.x2, p.y2));
  const auto planes = r.Bytes(4 * kPictogramSize.height * kPictogramSize.width / 8, what);
  pictogram = PictureFromPlanes(planes, kPictogramSize.width, kPictogramSize.height, 0,
                                kPictogramSize.width);
}

void ReadResources(Reading& reading, Resources& res) {
  ByteReader r(kRes, reading);
  int32_t offsets[5];
  // The whole index is read before the first Seek, because the same reader then jumps about in
  // this file.
  for (auto& o : offsets) o = r.I32("resource index");
  for (int n = 0; n < 3; ++n) {
    const std::string what = "pictogram " + std::to_string(n + 1);
    r.Seek(offsets[n], what);
    ReadPictogram(r, res.pictograms[n], what);
  }
  r.Seek(offsets[3], "map");
  res.map = PackedPicture(r, kMapSize, "map");
  r.Seek(offsets[4], "logo");
  res.logo = PackedPicture(r, kLogoSize, "logo");
}

// Searches from the latest span backwards, so where blocks overlap the field read last gives the
// name. A span that starts at 10 with length 4 covers 10 to 13; an empty one covers nothing.
std::string FieldAt(const std::vector<FieldSpan>& fields, std::size_t at) {
  const auto covering = std::ranges::find_if(fields.rbegin(), fields.rend(), [at](const auto& f) {
    return f.start <= at && at < f.start + f.length;
  });
  return covering == fields.rend() ? "outside every block" : covering->what;
}

}  // namespace

bool DecodeDataFiles(const DataFiles& files, Dataset& dataset, FieldMap& fields,
                     std::string& error) {
  // Results of an earlier call are dropped first. After a failure, dataset and fields hold what
  // was read up to the fault.
  dataset = Dataset{};
  for (auto& f : fields) f.clear();
  Reading reading{files, fields};
  try {
    ReadCatalogue(reading, dataset);
    ReadArticles(reading, dataset);
    ReadResources(reading, dataset.resources);
  } catch (const DecodeError& e) {
    error = e.what();
    return false;
  }
  // The printer font is taken over whole, without a look inside and without spans in fields.
  dataset.printerFont = files[kLsf];
  return true;
}

// The catalogue and the article index first: their offsets explain a difference in the files
// they point into.
constexpr std::array<DataFile, kDataFileCount> kComparisonOrder = {kDtb, kAdx, kAdt, kDsc, kIcn,
                                                                   kImg, kLsf, kRes, kPnt};

std::string FirstDifference(const DataFiles& files, const DataFiles& rebuilt,
                            const FieldMap& fields) {
  for (const DataFile f : kComparisonOrder) {
    // This form stops at the end of the shorter file, so lengths may differ: if a rebuild has just
    // the first 98 of 100 bytes, the position is 98 and writtenEnds is true.
    const auto [held, written] = std::ranges::mismatch(files[f], rebuilt[f]);
    const bool heldEnds = held == files[f].end(), writtenEnds = written == rebuilt[f].end();
    if (heldEnds && writtenEnds) continue;
    const std::size_t at = static_cast<std::size_t>(held - files[f].begin());
    const std::string where =
        std::string(kDataFileNames[f]) + ": byte " + std::to_string(at) + ": ";
    if (writtenEnds) return where + "the file goes on after its last block; a rebuild ends here";
    if (heldEnds) return where + "the file ends here; a rebuild goes on";
    // Both files still have a byte at this position, since the cases where one has ended have
    // returned above.
    return where + FieldAt(fields[f], at) + ": the file holds " + Hex(*held) +
           ", a rebuild writes " + Hex(*written);
  }
  return {};
}

}  // namespace kvelan::tools

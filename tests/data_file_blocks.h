// The blocks of a set of data files, found by following the offsets of the catalogue, the article
// index and the resource index through the files' bytes: each block a run of pieces, each piece
// the bytes of one read with the message its reader gives when the file ends inside it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/data_files.h"

namespace kvelan::testing {

// Covers the bytes from start up to but not including End(). The walk stores no piece of zero
// length, so a start always names a byte that was really read.
struct Piece {
  std::size_t start = 0, length = 0;
  std::string message;
  std::size_t End() const { return start + length; }
};

// The pieces are in file order and touch one another, so the first start and the last end bound
// the whole block. A block without pieces has both bounds at 0, and Holds is then false for every
// position.
struct Block {
  std::vector<Piece> pieces;
  std::size_t Start() const { return pieces.empty() ? 0 : pieces.front().start; }
  std::size_t End() const { return pieces.empty() ? 0 : pieces.back().End(); }
  bool Holds(std::size_t at) const { return Start() <= at && at < End(); }
};

// The messages of a packed picture's size fields and data.
struct PictureMessages {
  // data is the message for the packed bytes themselves, size the one for the word that gives
  // their number.
  std::string width, height, size, data;
};

// Walks one block of a file from a position, one piece per read, as its reader reads it. A block
// that runs past the end of the file is a fault of the test's data, reported as such.
class BlockWalk {
 public:
  // Keeps a reference to the bytes, not a copy, so the vector must outlive the walk and keep its
  // size meanwhile.
  BlockWalk(const std::vector<uint8_t>& bytes, int64_t at, std::string tagRead)
      : bytes_(bytes), tagRead_(std::move(tagRead)) {
    // The sign is tested before the cast, which would turn a negative offset into a huge position.
    // A start exactly at the end passes here and fails at the first read. Pulling a bad start back
    // to the end keeps the subtraction in Take from wrapping.
    if (at < 0 || static_cast<uint64_t>(at) > bytes_.size()) {
      ADD_FAILURE() << "a block starts outside its file, at " << at;
      at = static_cast<int64_t>(bytes_.size());
    }
    at_ = static_cast<std::size_t>(at);
  }

  void Tag() { Take(2, tagRead_); }
  void Blank() { Take(1, tagRead_); }
  // The narrowing casts here and below lose nothing, since Value puts together exactly as many
  // bytes as the result holds.
  uint8_t Byte(const std::string& message) { return static_cast<uint8_t>(Value(1, message)); }
  uint16_t Word(const std::string& message) { return static_cast<uint16_t>(Value(2, message)); }
  // The four bytes are taken as signed, so FF FF FF FF gives -1, which the constructor reports
  // when it is used as a start.
  int32_t Offset(const std::string& message) { return static_cast<int32_t>(Value(4, message)); }
  void Bytes(std::size_t n, const std::string& message) { Take(n, message); }
  void Text(const std::string& lengthMessage, const std::string& message) {
    // The length byte is read while the argument is worked out, so its piece comes before the
    // text's. An empty text leaves the length piece alone.
    Take(Byte(lengthMessage), message);
  }
  // "Xo", blank, width, height, size, the packed bytes, blank, "Gk", blank.
  void PackedPicture(const PictureMessages& m) {
    // The comma operator runs the reads from left to right. Apart from the packed bytes the
    // picture takes 13 bytes, so a size of 100 makes a block of 113. Width and height are passed
    // over and play no part in the length.
    Tag(), Blank();
    Word(m.width), Word(m.height);
    Take(Word(m.size), m.data);
    Blank(), Tag(), Blank();
  }
  // Moves the pieces out, so this is the last call on a walk.
  Block Done() { return std::move(block_); }

 private:
  // Little-endian value of n bytes; 0 past the end.
  uint32_t Value(std::size_t n, const std::string& message) {
    // Take moves at_ on, so the position of the value has to be kept first.
    const std::size_t at = at_;
    if (!Take(n, message)) return 0;
    uint32_t value = 0;
    // Runs from the last byte down to the first, each step shifting the earlier ones up: 34 12
    // gives 0x1234.
    for (std::size_t i = n; i-- > 0;) value = value << 8 | bytes_[at + i];
    return value;
  }
  bool Take(std::size_t n, const std::string& message) {
    // Compares with what is left instead of adding n to at_, which could overflow. It relies on
    // at_ never passing the end.
    if (n > bytes_.size() - at_) {
      ADD_FAILURE() << "a block runs past the end of its file at " << at_;
      // Staying at the end makes each later read of one byte or more fail too. Counts then come
      // back as 0, so the loops over them end at once.
      at_ = bytes_.size();
      return false;
    }
    if (n > 0) block_.pieces.push_back({at_, n, message});
    at_ += n;
    return true;
  }

  const std::vector<uint8_t>& bytes_;
  std::size_t at_ = 0;
  std::string tagRead_;
  Block block_;
};

// Every block of the files read in blocks (the laser font is copied unread).
struct DataFileBlocks {
  // Indexed by DataFile. The blocks hold positions in these vectors, not pointers, so the whole
  // structure can be copied or moved.
  std::array<std::vector<uint8_t>, catalogue::kDataFileCount> bytes;

  Block catalogue, articleIndex;
  Block resourceIndex, regionMap, logo;
  std::array<Block, 3> pictograms;
  struct Species {
    Block icon, image, description;
    Block localities;  // no pieces for a species without localities
  };
  std::vector<Species> species;  // in catalogue order
  struct Article {
    Block text;
    std::vector<Block> pictures;
  };
  std::vector<Article> articles;
};

namespace blocks_detail {

using namespace catalogue;

inline std::string TagRead(const char* file) {
  return std::string("Error Reading ID In File <") + file + ">";
}

inline constexpr std::size_t kArticleEntryBytes = 80, kPictogramBytes = 520;

struct SpeciesOffsets {
  int32_t icon, image, description, points;
};

// Records the catalogue as one block and returns each species' offsets, in catalogue order, for
// the walks of the other files.
inline std::vector<SpeciesOffsets> WalkCatalogue(DataFileBlocks& d) {
  // Most messages are put together from these two, such as "Error Reading Species Icon Offset In
  // File <KVELAN.DTB>". The two counts have messages without the file's name.
  const std::string in = " In File <KVELAN.DTB>", e = "Error Reading Species ";
  BlockWalk w(d.bytes[kDtb], 0, TagRead("KVELAN.DTB"));
  std::vector<SpeciesOffsets> offsets;
  w.Tag();
  const uint16_t species = w.Word("Error Reading Species Count");
  for (int n = 0; n < species; ++n) {
    w.Byte(e + "IdNum" + in);
    for (const char* name : {"Russian Name", "Latinam Name", "Author Name"})
      w.Text(e + name + " Size" + in, e + name + in);
    w.Byte(e + "Practical Importance" + in);
    w.Byte(e + "Security Status" + in);
    SpeciesOffsets o{};
    o.icon = w.Offset(e + "Icon Offset" + in);
    o.image = w.Offset(e + "Image Offset" + in);
    o.description = w.Offset(e + "Description Offset" + in);
    o.points = w.Offset(e + "Points Offset" + in);
    offsets.push_back(o);
  }
  const uint8_t synonyms = w.Byte("Error Reading Synonims Count");
  for (int k = 0; k < synonyms; ++k) {
    w.Byte("Error Reading Species Reference" + in);
    w.Text("Error Reading Synonim Size" + in, "Error Reading Synonim" + in);
    w.Text("Error Reading Synonim Author Name Size" + in, "Error Reading Synonim Author Name" + in);
  }
  w.Tag();
  d.catalogue = w.Done();
  return offsets;
}

// The file chooses both the bytes and the name in the tag message. The plain prefix, such as
// "Error Reading Species Icon", is the message of the packed bytes.
inline Block SpeciesPicture(const DataFileBlocks& d, DataFile file, int32_t at, const char* what) {
  const std::string e = std::string("Error Reading Species ") + what;
  BlockWalk w(d.bytes[file], at, TagRead(kDataFileNames[file]));
  w.PackedPicture({e + " Width", e + " Height", e + " Size", e});
  return w.Done();
}

inline Block Description(const DataFileBlocks& d, int32_t at) {
  BlockWalk w(d.bytes[kDsc], at, TagRead("KVELAN.DSC"));
  w.Tag();
  const uint8_t lines = w.Byte("Error Reading Description Size");
  for (int i = 0; i < lines; ++i) {
    w.Byte("Error Reading Description Line Color");
    w.Text("Error Reading Description Line Length", "Error Reading Description Line");
  }
  w.Tag();
  return w.Done();
}

inline Block Localities(const DataFileBlocks& d, int32_t at) {
  // This value marks a species without localities and is no position, so it must be caught before
  // a walk starts from it.
  if (at == kNoPoints) return {};
  const std::string e = "Error Reading Point ";
  BlockWalk w(d.bytes[kPnt], at, TagRead("KVELAN.PNT"));
  w.Tag();
  const uint8_t count = w.Byte(e + "Count");
  for (int i = 0; i < count; ++i) {
    w.Word(e + "X-coord"), w.Word(e + "Y-coord");
    for (const char* line : {"First", "Second", "Third"}) {
      const std::string name = e + "Description " + line + " Line";
      w.Text(name + " Size", name);
    }
    for (const char* name : {"Date", "Herbarium Name", "Collector Name", "Number"})
      w.Text(e + name + " Size", e + name);
  }
  w.Tag();
  return w.Done();
}

// An entry of the index: title, padding, picture count, text offset, six picture offsets.
struct ArticleOffsets {
  int32_t text;
  std::vector<int32_t> pictures;
};

// Reads past the walk, leaving no piece and checking no bounds: the caller makes sure that four
// bytes from at exist.
inline int32_t OffsetAt(const std::vector<uint8_t>& bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | bytes[at + i];
  return static_cast<int32_t>(value);
}

inline std::vector<ArticleOffsets> WalkArticleIndex(DataFileBlocks& d) {
  const std::vector<uint8_t>& bytes = d.bytes[kAdx];
  // The wording lacks the word "File" that TagRead would put in, so it is written out.
  BlockWalk w(bytes, 0, "Error Reading ID In <KVELAN.ADX>");
  w.Tag();
  const uint8_t count = w.Byte("Error Reading Article Count");
  // The list is one read and therefore one piece, whatever the count. The offsets inside it are
  // picked out of the bytes below.
  w.Bytes(std::size_t{count} * kArticleEntryBytes, "Error Reading Article List");
  w.Tag();
  d.articleIndex = w.Done();
  std::vector<ArticleOffsets> offsets;
  // Entries begin after the two tag bytes and the count. The second starts at 83, with its text
  // offset at 135 and its first picture offset at 139. An entry cut short by the end of the file
  // is left out.
  for (std::size_t entry = 3; entry + kArticleEntryBytes <= bytes.size() && offsets.size() < count;
       entry += kArticleEntryBytes) {
    ArticleOffsets o{OffsetAt(bytes, entry + 52), {}};
    for (int k = 0; k < bytes[entry + 51]; ++k)
      o.pictures.push_back(OffsetAt(bytes, entry + 56 + 4 * static_cast<std::size_t>(k)));
    offsets.push_back(o);
  }
  return offsets;
}

inline Block ArticleText(const DataFileBlocks& d, int32_t at) {
  BlockWalk w(d.bytes[kAdt], at, TagRead("KVELAN.ADT"));
  w.Tag();
  // The line count is a word here, while a species description has a single byte.
  const uint16_t lines = w.Word("Error Reading Article Size");
  for (int i = 0; i < lines; ++i) {
    w.Byte("Error Reading Article Line Color");
    w.Text("Error Reading Article Line Length", "Error Reading Article Line");
  }
  w.Tag();
  return w.Done();
}

inline Block ArticlePicture(const DataFileBlocks& d, int32_t at) {
  const std::string caption = "Error Reading Image Description",
                    image = "Error Reading Article Image";
  BlockWalk w(d.bytes[kAdt], at, TagRead("KVELAN.ADT"));
  w.Tag();
  const uint8_t lines = w.Byte(caption + " Size");
  // The caption has a tag on each side, and the picture after it brings its own opening tag.
  for (int i = 0; i < lines; ++i) w.Text(caption + " Line Length", caption + " Line");
  w.Tag();
  w.PackedPicture({image + " Width", image + " Height", image + " Buffer Size", image});
  return w.Done();
}

inline std::array<int32_t, 5> WalkResourceIndex(DataFileBlocks& d) {
  const std::vector<uint8_t>& bytes = d.bytes[kRes];
  BlockWalk w(bytes, 0, TagRead("KVELAN.RES"));
  // Five offsets of four bytes, read at once and with no tag before them.
  w.Bytes(20, "Error Initializing Resources");
  d.resourceIndex = w.Done();
  std::array<int32_t, 5> offsets{};
  // The walk has already reported a short file. Returning zeros keeps OffsetAt inside the bytes.
  if (bytes.size() < 20) return offsets;
  for (std::size_t i = 0; i < 5; ++i) offsets[i] = OffsetAt(bytes, 4 * i);
  return offsets;
}

inline Block Pictogram(const DataFileBlocks& d, int32_t at) {
  BlockWalk w(d.bytes[kRes], at, TagRead("KVELAN.RES"));
  // A pictogram has no size field and no closing tag: its block is 2 + 1 + 520 = 523 bytes in
  // three pieces.
  w.Tag(), w.Blank();
  w.Bytes(kPictogramBytes, "Error Reading Pictogram Resource");
  return w.Done();
}

inline Block Resource(const DataFileBlocks& d, int32_t at, const std::string& what) {
  BlockWalk w(d.bytes[kRes], at, TagRead("KVELAN.RES"));
  const std::string e = "Error Reading " + what;
  w.PackedPicture({e + " Width", e + " Height", e + " Size", e});
  return w.Done();
}

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
  // empty vector, and the first read of a walk over it reports the failure.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace blocks_detail

// Reads the files of a data folder and walks their blocks.
inline DataFileBlocks WalkDataFiles(const std::filesystem::path& folder) {
  using namespace blocks_detail;
  DataFileBlocks d;
  // All the files are loaded before any walk, because the offsets found in one lead into another.
  for (int f = 0; f < catalogue::kDataFileCount; ++f)
    d.bytes[f] = ReadAll(folder / catalogue::kDataFileNames[f]);
  for (const SpeciesOffsets& o : WalkCatalogue(d)) {
    d.species.push_back({SpeciesPicture(d, kIcn, o.icon, "Icon"),
                         SpeciesPicture(d, kImg, o.image, "Image"), Description(d, o.description),
                         Localities(d, o.points)});
  }
  for (const ArticleOffsets& o : WalkArticleIndex(d)) {
    // The reference is used only within this turn, before the next emplace_back can move the
    // articles.
    DataFileBlocks::Article& article = d.articles.emplace_back();
    article.text = ArticleText(d, o.text);
    for (int32_t at : o.pictures) article.pictures.push_back(ArticlePicture(d, at));
  }
  const std::array<int32_t, 5> resources = WalkResourceIndex(d);
  // The first three offsets are the pictograms, the fourth the map and the fifth the logo.
  for (std::size_t n = 0; n < 3; ++n) d.pictograms[n] = Pictogram(d, resources[n]);
  d.regionMap = Resource(d, resources[3], "Map");
  d.logo = Resource(d, resources[4], "Logo");
  return d;
}

}  // namespace kvelan::testing

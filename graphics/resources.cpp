/*
 * Brings pictures from KVELAN.RES into memory as blocks that DrawPicture accepts.
 * ReadResourceIndex must run first, because the loaders seek to the offsets it stores in
 * ResourceIndex. Pictograms lie in the file unpacked and are kept in PictogramTable for
 * ShowPictogram. The logo and the map are packed: LoadPackedPicture checks their stored size,
 * UnpackRows reads the data and UnpackRowsInto decodes it into the caller's block, whose header is
 * written last.
 */
#include "graphics/resources.h"

#include <cstring>
#include <vector>

#include "catalogue/framing.h"
#include "graphics/unit.h"
#include "platform/bytes.h"

namespace kvelan::graphics {

// Entries 1 to 3 are the pictograms, 4 the region map and 5 the logo.
std::array<int32_t, 5> ResourceIndex;
std::array<std::array<uint8_t, kPictogramBlockSize>, 3> PictogramTable;

namespace {

catalogue::FileMessages ResourceMessages() { return catalogue::StandardMessages("KVELAN.RES"); }

// A pictogram's own header must describe a picture that fits its 520 bytes and the screen.
bool PictogramFits(const uint8_t* block) {
  const BlockRect r = GetBlockRect(block);
  if (r.x1 < 0 || r.y1 < 0 || r.x2 < r.x1 || r.y2 < r.y1 || r.x2 > 639 || r.y2 > 479) return false;
  // A 32 x 32 picture starting on a byte boundary takes 4 bytes a row, so 8 + 4 * 32 * 4 = 520
  // bytes, exactly the block. The same picture starting mid-byte needs 5 bytes a row, 648 in all,
  // and is refused.
  return PictureBlockSize(r.y2 - r.y1 + 1, static_cast<int>(BlockBytesPerRow(r.x1, r.x2))) <=
         kPictogramBlockSize;
}

// Decodes one row of exactly n bytes and leaves pos behind its last code. A run or literal may not
// cross the row's end. With n = 4, the bytes 3, 0xFF, 101, 0x0F give FF FF FF 0F.
bool UnpackRow(const uint8_t* data, std::size_t size, std::size_t& pos, uint8_t* row, int n) {
  int i = 0;
  while (i < n) {
    if (pos >= size) return false;
    const uint8_t c = data[pos++];
    if (c < kLiteralCode) {
      if (pos >= size || i + c > n) return false;
      std::memset(row + i, data[pos++], c);
      i += c;
    } else {
      const int k = c - kLiteralCode;
      // The repeat code is valid only at the start of a row, where UnpackRowsInto handles it; here
      // it is an error. A literal therefore holds at most 99 bytes.
      if (c >= kRepeatRowCode || pos + k > size || i + k > n) return false;
      std::memcpy(row + i, data + pos, k);
      pos += k;
      i += k;
    }
  }
  return true;
}

// A packed picture of the file: its index entry, the only size the screens can show and the
// messages of its fields.
struct PackedResource {
  int entry;
  uint16_t width, height;
  PackedPictureMessages messages;
};

constexpr PackedResource kLogo = {5,
                                  200,
                                  180,
                                  {"Error Reading Logo Width", "Error Reading Logo Height",
                                   "Error Reading Logo Size", "Error Reading Logo"}};
constexpr PackedResource kRegionMap = {4,
                                       416,
                                       310,
                                       {"Error Reading Map Width", "Error Reading Map Height",
                                        "Error Reading Map Size", "Error Reading Map"}};

// 8 + 4 * 180 * 25 = 18008 and, for the map, 8 + 4 * 310 * 52 = 64488. Callers size their blocks
// by these constants, so a changed picture size must change them too.
static_assert(PictureBlockSize(kLogo.height, kLogo.width / 8) == kLogoBlockSize);
static_assert(PictureBlockSize(kRegionMap.height, kRegionMap.width / 8) == kMapBlockSize);

void LoadPackedPicture(const PackedResource& picture, uint8_t* block) {
  const PackedPictureMessages& messages = picture.messages;
  catalogue::DataReader in(ResourceMessages());
  in.Seek(ResourceIndex[picture.entry - 1]);
  in.ExpectTag(catalogue::kCloseTag);
  in.ExpectBlank();
  const uint16_t width = in.Word(messages.width);
  if (width != picture.width) in.Invalid(messages.width);
  const uint16_t height = in.Word(messages.height);
  if (height != picture.height) in.Invalid(messages.height);
  const int n0 = picture.width / 8;
  // Leaves the 8 header bytes untouched; LoadLogo and LoadRegionMap fill them in afterwards.
  UnpackRows(in, block, PictureBlockSize(picture.height, n0), n0, width, height, messages);
  in.ExpectBlank();
  in.ExpectTag(catalogue::kOpenTag);
  in.ExpectBlank();
  in.Close();
}

}  // namespace

// Rows already decoded stay in the block when a later one fails, so a false result leaves it
// partly overwritten.
bool UnpackRowsInto(const uint8_t* data, std::size_t size, uint8_t* block, std::size_t blockSize,
                    int n0, int width, int height) {
  const int n = width / 8;
  if (n > n0 || 8 + 4 * static_cast<std::size_t>(height) * n0 > blockSize) return false;
  std::size_t pos = 0;
  for (int r = 0; r < 4 * height; ++r) {
    uint8_t* row = block + 8 + static_cast<std::size_t>(r) * n0;
    if (pos < size && data[pos] == kRepeatRowCode) {
      // The first row has no row above it; the copy would start before the rows. Later planes may
      // repeat the last row of the plane before.
      if (r == 0) return false;
      std::memcpy(row, row - n0, n0);
      ++pos;
    } else if (!UnpackRow(data, size, pos, row, n)) {
      return false;
    }
  }
  // Bytes left over after the last row also make the data invalid.
  return pos == size;
}

void UnpackRows(catalogue::DataReader& in, uint8_t* block, std::size_t blockSize, int n0,
                uint16_t width, uint16_t height, const PackedPictureMessages& messages,
                uint16_t maxSize) {
  // For the logo this is 18000 / 25 = 720, just the 4 * 180 rows it needs. The block must be at
  // least 8 bytes long and n0 above zero.
  const std::size_t rowsAvailable = (blockSize - 8) / n0;
  if (width < 8 || width / 8 > n0) in.Invalid(messages.width);
  if (height == 0 || 4u * height > rowsAvailable) in.Invalid(messages.height);
  const uint16_t size = in.Word(messages.size);
  if (size > maxSize) in.Invalid(messages.size);
  std::vector<uint8_t> packed(size);
  in.Bytes(packed.data(), size, messages.data);
  // Codes that break the row rules are a failed read of the packed data.
  if (!UnpackRowsInto(packed.data(), size, block, blockSize, n0, width, height))
    in.Fail(messages.data);
}

void ReadResourceIndex() {
  catalogue::DataReader in(ResourceMessages());
  uint8_t bytes[20];
  in.Bytes(bytes, sizeof bytes, "Error Initializing Resources");
  for (int i = 0; i < 5; ++i) ResourceIndex[i] = ReadLe<int32_t>(bytes + 4 * i);
  in.Close();
}

void LoadPictograms() {
  constexpr std::string_view kMessage = "Error Reading Pictogram Resource";
  catalogue::DataReader in(ResourceMessages());
  for (int n = 1; n <= 3; ++n) {
    in.Seek(ResourceIndex[n - 1]);
    in.ExpectTag(catalogue::kCloseTag);
    in.SkipByte();
    in.Bytes(PictogramTable[n - 1].data(), kPictogramBlockSize, kMessage);
    if (!PictogramFits(PictogramTable[n - 1].data())) in.Invalid(kMessage);
  }
  in.Close();
}

void ShowPictogram(int n) { DrawPicture(PictogramTable[n - 1].data()); }

void ClearPictogramArea() { SolidRect(600, 440, 631, 471, 7); }

void LoadLogo(uint8_t* block) {
  LoadPackedPicture(kLogo, block);
  // The corners must span the unpacked row width: 287 / 8 - 88 / 8 + 1 = 25 bytes, as in 200 / 8.
  SetBlockRect(block, 88, 126, 287, 305);
}

void LoadRegionMap(uint8_t* block, int16_t topRow) {
  LoadPackedPicture(kRegionMap, block);
  SetBlockRect(block, 112, topRow, 527, static_cast<int16_t>(topRow + 309));
}

}  // namespace kvelan::graphics

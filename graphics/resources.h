// KVELAN.RES: the resource index, the three pictograms, the region map and the logo; and the
// unpacking of run-length packed pictures that every picture reader uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvelan::catalogue {
class DataReader;
}

namespace kvelan::graphics {

inline constexpr std::size_t kPictogramBlockSize = 520;
inline constexpr std::size_t kLogoBlockSize = 18008;
inline constexpr std::size_t kMapBlockSize = 64488;
inline constexpr int kWaitSign = 3, kPrinterSign = 2, kChartSign = 1;

extern std::array<int32_t, 5> ResourceIndex;  // entry i at [i - 1]
extern std::array<std::array<uint8_t, kPictogramBlockSize>, 3> PictogramTable;

void ReadResourceIndex();
void LoadPictograms();
void ShowPictogram(int n);  // 1..3
void ClearPictogramArea();

// Unpack into the caller's block and set its rectangle: the logo to (88,126)-(287,305), the map
// to (112, topRow)-(527, topRow + 309). A logo stored at another size than 200 x 180, or a map
// at another than 416 x 310, ends the program.
void LoadLogo(uint8_t* block);
void LoadRegionMap(uint8_t* block, int16_t topRow);

// Row codes of packed data: below 100 a run, 100 + k a literal of k bytes, 200 the row above.
inline constexpr uint8_t kLiteralCode = 100;
inline constexpr uint8_t kRepeatRowCode = 200;

// The messages of one packed picture's fields.
struct PackedPictureMessages {
  std::string_view width, height, size, data;
};

// Reads S and the S packed bytes from the open file and unpacks 4 * height rows of width / 8
// bytes into the block's rows of bytesPerRow (n0) bytes. Packed data that breaks the row rules
// ends the program with the message of the packed data, a picture larger than the block with
// an Invalid message of its width or height, an S above maxSize with the Invalid message of the
// size; nothing is written outside the block.
void UnpackRows(catalogue::DataReader& in, uint8_t* block, std::size_t blockSize, int n0,
                uint16_t width, uint16_t height, const PackedPictureMessages& messages,
                uint16_t maxSize = 0xFFFF);

// The decoder itself, for the readers' tests: false when the data breaks the rules.
bool UnpackRowsInto(const uint8_t* data, std::size_t size, uint8_t* block, std::size_t blockSize,
                    int n0, int width, int height);

}  // namespace kvelan::graphics

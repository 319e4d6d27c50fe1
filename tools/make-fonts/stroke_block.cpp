/*
 * Packs stroke characters into one binary block and reads single characters back from it. The
 * block is a 16-byte header, a two-byte offset per character, a width byte per character, and then
 * the stroke commands. EncodeStrokeBlock encodes all the commands first, because the offsets are
 * known only then, and touches the output block only after every check has passed.
 */
#include "../../platform/bytes.h"
#include "fontgen.h"

namespace kvelan::tools {

namespace {

constexpr uint8_t kCommandFlag = 0x80;
constexpr uint8_t kDrawFlag = 0x80;

// The range of a 7-bit two's complement number, as the eighth bit of each byte is a flag.
bool InRange(int v) { return v >= -64 && v <= 63; }

// Drawing to (5, -2) gives 0x85 0xFE; a move to the same point gives 0x85 0x7E.
void PutCommand(std::vector<uint8_t>& out, int x, int y, bool draw) {
  out.push_back(static_cast<uint8_t>(kCommandFlag | (x & 0x7F)));
  out.push_back(static_cast<uint8_t>((draw ? kDrawFlag : 0) | (y & 0x7F)));
}

// Undoes the & 0x7F of PutCommand, ignoring the flag bit: 0xFE leaves 126, which becomes -2.
int Signed7(uint8_t v) { return (v & 0x40) ? (v & 0x7F) - 128 : (v & 0x7F); }

bool EncodeChar(const StrokeChar& c, std::vector<uint8_t>& data, std::string& error) {
  for (const Polyline& line : c.strokes) {
    for (std::size_t k = 0; k < line.size(); ++k) {
      if (!InRange(line[k].x) || !InRange(line[k].y)) {
        error = "stroke coordinate (" + std::to_string(line[k].x) + ", " +
                std::to_string(line[k].y) + ") outside -64..63";
        return false;
      }
      // The first point of a stroke is a move and the rest are drawn, so separate strokes are not
      // connected.
      PutCommand(data, line[k].x, line[k].y, k > 0);
    }
  }
  if (c.width < 0 || c.width > 63) {
    error = "advance width " + std::to_string(c.width) + " outside 0..63";
    return false;
  }
  // The last command moves to the advance width, which must therefore fit the positive half of the
  // coordinate range.
  PutCommand(data, c.width, 0, false);
  // A first byte without kCommandFlag ends the character. The second zero keeps the data in pairs,
  // which DecodeStrokeChar needs to see the end of the last character.
  data.push_back(0);
  data.push_back(0);
  return true;
}

}  // namespace

bool EncodeStrokeBlock(const StrokeMetrics& metrics, const std::vector<StrokeChar>& chars,
                       std::vector<uint8_t>& block, std::string& error) {
  const int n = static_cast<int>(chars.size());
  if (n == 0 || n > 255) {
    error = "character count must be 1..255";
    return false;
  }
  std::vector<uint8_t> data;
  std::vector<int> offsets;
  for (const StrokeChar& c : chars) {
    offsets.push_back(static_cast<int>(data.size()));
    if (!EncodeChar(c, data, error)) {
      // This character's offset is already in the list, hence the - 1.
      error = "character " +
              std::to_string(metrics.firstCode + static_cast<int>(offsets.size()) - 1) + ": " +
              error;
      return false;
    }
  }
  if (data.size() > 0xFFFF) {
    error = "stroke data exceeds 65535 bytes";
    return false;
  }
  // Two offset bytes and one width byte per character: 210 characters put the data at 646.
  const int dataOffset = 16 + 3 * n;
  block.assign(16, 0);
  block[0] = '+';
  block[1] = static_cast<uint8_t>(n);
  block[4] = static_cast<uint8_t>(metrics.firstCode);
  WriteLe(&block[5], static_cast<uint16_t>(dataOffset));
  block[8] = static_cast<uint8_t>(metrics.capitalHeight);
  block[10] = static_cast<uint8_t>(metrics.descender & 0xFF);
  // Offsets count from the start of the stroke data, not of the block.
  for (int offset : offsets) {
    block.resize(block.size() + 2);
    WriteLe(&block[block.size() - 2], static_cast<uint16_t>(offset));
  }
  for (const StrokeChar& c : chars) block.push_back(static_cast<uint8_t>(c.width));
  block.insert(block.end(), data.begin(), data.end());
  return true;
}

bool DecodeStrokeChar(const std::vector<uint8_t>& block, int i, std::vector<StrokeCommand>& out) {
  out.clear();
  if (block.size() < 16) return false;
  const int n = ReadLe<uint16_t>(&block[1]);
  const std::size_t dataOffset = ReadLe<uint16_t>(&block[5]);
  if (i < 0 || i >= n || 16 + 2 * static_cast<std::size_t>(n) > block.size()) return false;
  std::size_t at = dataOffset + ReadLe<uint16_t>(&block[16 + 2 * i]);
  for (; at + 1 < block.size(); at += 2) {
    if (!(block[at] & kCommandFlag)) return true;
    out.push_back({Signed7(block[at]), Signed7(block[at + 1]), (block[at + 1] & kDrawFlag) != 0});
  }
  // The block ran out before an end mark; out keeps the commands read so far.
  return false;
}

}  // namespace kvelan::tools

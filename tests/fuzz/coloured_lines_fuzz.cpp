// The data builder's text files whose lines may open with a colour mark {N}.
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "toolkit/source/source.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

constexpr int kMaxLines = limits::kDescriptionLines;

bool SameLines(const std::vector<TextLine>& a, const std::vector<TextLine>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].colour != b[i].colour || a[i].text != b[i].text) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Problems problems;
  const std::vector<TextLine> lines = ReadColouredLines(text, "text.txt", kMaxLines, problems);
  fuzz::Require(lines.size() <= kMaxLines, "no more lines than the file may hold");
  for (const TextLine& line : lines) fuzz::Require(line.colour <= 15, "a colour is 0..15");
  if (!problems.Empty()) return 0;
  for (const TextLine& line : lines)
    fuzz::Require(line.text.size() <= limits::kTextLine, "a line fits its field");
  // What reads without a problem, written out again, reads back the same.
  Problems again;
  const std::vector<TextLine> reread =
      ReadColouredLines(ColouredText(lines), "text.txt", kMaxLines, again);
  fuzz::Require(again.Empty() && SameLines(reread, lines), "the lines read back the same");
  return 0;
}

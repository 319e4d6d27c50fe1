// A table read on several threads: the first byte chooses the separator and the quote, the second
// the size of the chunks (cut where RecordEnds finds records end) and the threads; the rows, their
// lines, the bytes read and the error are those of one reader alone.
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/row_reads.h"
#include "toolkit/dwc/parallel_rows.h"
#include "toolkit/dwc/rows.h"

using namespace kvelan;
using namespace kvelan::tools;
using kvelan::testing::ReadAll;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const char separators[] = {'\t', ',', ';', '"'};
  const RowFormat format{separators[data[0] & 3], (data[0] & 4) ? '"' : '\0'};
  const std::size_t chunk = 1 + (data[1] & 31);
  const int threads = 2 + (data[1] >> 6);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  MemorySource whole(text), again(text);
  RowReader alone(whole, format, "t.txt");
  ParallelRowReader parallel(again, format, "t.txt", threads, chunk);
  fuzz::Require(ReadAll(alone) == ReadAll(parallel), "the rows do not depend on the threads");
  return 0;
}

// The data builder's extract: the nine data files decoded into a dataset, which encodes into the
// same files or names the first byte that differs. The case is the nine files in the order of
// kDataFileNames, each ended by the separator (missing ones are empty).
#include <algorithm>
#include <string>
#include <string_view>

#include "tests/fuzz/data_files_case.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/datafiles/datafiles.h"

using namespace kvelan;
using namespace kvelan::tools;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const DataFiles files = fuzz::SplitFiles({reinterpret_cast<const char*>(data), size});
  Dataset dataset;
  FieldMap fields;
  std::string error;
  if (!DecodeDataFiles(files, dataset, fields, error)) {
    fuzz::Require(!error.empty(), "a refusal names the problem");
    return 0;
  }
  DataFiles rebuilt;
  std::vector<std::string> errors;
  if (!EncodeDataFiles(dataset, rebuilt, errors)) {
    fuzz::Require(!errors.empty(), "a refused encoding names the problem");
    return 0;
  }
  const std::string difference = FirstDifference(files, rebuilt, fields);
  fuzz::Require(difference.empty() == (files == rebuilt), "a difference is named where one is");
  // What the builder writes it reads back into the same dataset, which it writes the same again.
  Dataset again;
  FieldMap againFields;
  fuzz::Require(DecodeDataFiles(rebuilt, again, againFields, error), "a rebuild decodes");
  DataFiles twice;
  fuzz::Require(EncodeDataFiles(again, twice, errors) && twice == rebuilt,
                "a rebuild's dataset encodes into the rebuild");
  return 0;
}

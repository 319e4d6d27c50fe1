// Every row a row reader gives, with its line, the bytes read after it and the error it ended
// with, so that two readers of the same table can be compared whole.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/dwc/rows.h"

namespace kvelan::testing {

struct Read {
  std::vector<std::vector<std::string>> rows;
  std::vector<int64_t> lines;
  std::vector<uint64_t> ends;  // the bytes read after each row
  std::string error;
  bool operator==(const Read&) const = default;
};

// What a failed comparison shows: each row's line, bytes read and fields (their first 20 bytes).
inline void PrintTo(const Read& read, std::ostream* out) {
  for (std::size_t i = 0; i < read.rows.size(); ++i) {
    *out << "\n  line " << read.lines[i] << ", " << read.ends[i] << " bytes:";
    for (const std::string& field : read.rows[i]) *out << " [" << field.substr(0, 20) << "]";
  }
  if (!read.error.empty()) *out << "\n  error: " << read.error;
}

template <typename Reader>
Read ReadAll(Reader& reader) {
  Read read;
  for (;;) {
    const auto result = reader.Next();
    if (result == tools::RowReader::Result::End) return read;
    if (result == tools::RowReader::Result::Failed) return read.error = reader.Error(), read;
    read.rows.emplace_back(reader.Fields().begin(), reader.Fields().end());
    read.lines.push_back(reader.Line());
    read.ends.push_back(reader.BytesRead());
  }
}

}  // namespace kvelan::testing

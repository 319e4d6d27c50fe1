// Where the records of a delimited table end, found ahead of the parsing: a table cut at these
// places gives chunks of whole records that can be parsed each on its own.
#pragma once

#include <cstddef>
#include <string_view>

#include "toolkit/dwc/rows.h"

namespace kvelan::tools {

// Reads a table's bytes in order, piece by piece, with the rules of RowReader: a record ends at a
// line break outside quotes; a quote opens a quoted field only at the start of a field, and a
// doubled quote inside it is text.
class RecordEnds {
 public:
  explicit RecordEnds(RowFormat format) : format_(format) {}
  // The next piece of the table; returns how many of its bytes lie up to and including the last
  // record end in it, 0 when none ends in it.
  std::size_t Last(std::string_view piece);

 private:
  std::size_t LastQuoted(std::string_view piece);

  RowFormat format_;
  bool first_ = true, fieldStart_ = true, quoted_ = false;
  bool quoteAtEnd_ = false;  // the piece ended on a quote inside a quoted field
};

}  // namespace kvelan::tools

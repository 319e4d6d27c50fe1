// The terms of one occurrence row by name: the table's columns mapped once, each row read through
// them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/dwc/archive.h"
#include "toolkit/dwc/terms.h"

namespace kvelan::tools {

// A row of a table read by term; a column past the end of the row is empty.
class TermRow {
 public:
  TermRow(const TermColumns& columns, const std::vector<std::string_view>& fields, int64_t line,
          int idIndex)
      : columns_(columns), fields_(fields), line_(line), idIndex_(idIndex) {}
  std::string_view operator[](Term t) const {
    int past = -1;
    return columns_.Get(t, fields_, past);
  }
  bool Has(Term t) const { return columns_.Has(t); }
  // The id of the core's record (the coreid of an extension's row), or empty without one.
  std::string_view Id() const {
    return idIndex_ >= 0 && static_cast<std::size_t>(idIndex_) < fields_.size()
               ? fields_[static_cast<std::size_t>(idIndex_)]
               : std::string_view();
  }
  bool HasId() const { return idIndex_ >= 0; }
  int64_t Line() const { return line_; }

 private:
  const TermColumns& columns_;
  const std::vector<std::string_view>& fields_;
  int64_t line_;
  int idIndex_;
};

// A term's value or a row type folded for comparing: lower case, without "_" and spaces.
std::string Folded(std::string_view text);

// The core must hold occurrences, with coordinates and a name; false with error naming the file.
bool CheckOccurrenceCore(const DwcSource& archive, std::string& error);

}  // namespace kvelan::tools

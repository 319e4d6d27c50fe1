// The fields of a find from its record: the date in the program's forms, the place lines, the
// herbarium, collector and number, in code page 866 and cut to their widths. What had to change
// is counted in the report.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/import/report.h"
#include "toolkit/import/terms.h"

namespace kvelan::tools {

class FindFields {
 public:
  // file: how the table is called in the report's lines.
  FindFields(std::string file, ImportReport& report) : file_(std::move(file)), report_(report) {}

  // The date of the record: eventDate, or year, month and day; verbatimEventDate where it fits
  // and agrees with them.
  std::string Date(const TermRow& row);
  // The find's fields but its place on the map and its date.
  void Fill(const TermRow& row, Locality& find);

 private:
  void Places(const TermRow& row, Locality& find);
  std::string Text(std::string_view utf8, int64_t line, const char* term);
  std::string Field(std::string_view utf8, std::size_t width, int64_t line, const char* term);

  std::string file_;
  ImportReport& report_;
};

}  // namespace kvelan::tools

// The fields of a find from its record: the date in the program's forms, the place lines, the
// herbarium, collector and number, in code page 866 and cut to their widths. What had to change
// is counted in the report.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/import/merge.h"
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
  // What tells the find of the record (of the species id, at its pixel with its date) from
  // others, as localities.csv would hold it; nothing when a first look at its number tells that
  // no earlier find is the same. Plain ASCII (most texts) is taken without a conversion. Valid
  // until the next call.
  std::optional<FindLabel> LabelOf(const TermRow& row, int id, const Locality& placed,
                                   const EarlierFinds& earlier);

 private:
  void Places(const TermRow& row, Locality& find);
  std::string Text(std::string_view utf8, int64_t line, const char* term);
  std::string Field(std::string_view utf8, std::size_t width, int64_t line, const char* term);

  std::string file_;
  ImportReport& report_;
  std::array<std::string, 4> labelTexts_;  // the converted texts of the last label
};

}  // namespace kvelan::tools

#include "toolkit/import/rows.h"

#include <algorithm>

#include "toolkit/dwc/terms.h"

namespace kvelan::tools {

TableRows::TableRows(DwcSource& archive, const DwcTable& table)
    : archive_(archive),
      table_(table),
      name_(archive.NameOf(table.location)),
      highest_(std::max(TermColumns(table).HighestColumn(), table.idIndex)),
      skip_(table.headerLines) {}

bool TableRows::Open(std::string& error) {
  bytes_ = archive_.OpenData(table_.location, error);
  if (!bytes_) return false;
  reader_ = std::make_unique<RowReader>(*bytes_, table_.format, name_);
  return true;
}

RowReader::Result TableRows::Next(std::string& error) {
  for (;;) {
    const auto result = reader_->Next();
    if (result == RowReader::Result::Failed) error = reader_->Error();
    if (result != RowReader::Result::Row) return result;
    if (skip_ > 0) {
      --skip_;
      continue;
    }
    if (!ColumnsPresent(error)) return RowReader::Result::Failed;
    return result;
  }
}

bool TableRows::ColumnsPresent(std::string& error) const {
  const auto& fields = reader_->Fields();
  if (static_cast<int>(fields.size()) > highest_) return true;
  const std::string at = name_ + ":" + std::to_string(reader_->Line()) + ": the row has " +
                         std::to_string(fields.size()) + " fields; ";
  for (const DwcField& f : table_.fields) {
    if (f.index < static_cast<int>(fields.size())) continue;
    error =
        at + table_.describedBy + " puts " + f.term + " at column " + std::to_string(f.index + 1);
    return false;
  }
  error = at + "the id is at column " + std::to_string(table_.idIndex + 1);
  return false;
}

ProgressLine::ProgressLine(std::ostream* out)
    : out_(out), start_(std::chrono::steady_clock::now()), shown_(start_) {}

void ProgressLine::Show(uint64_t records, const TableRows& rows) {
  if (!out_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < std::chrono::seconds(2) || now - shown_ < std::chrono::seconds(1)) return;
  shown_ = now;
  anyShown_ = true;
  *out_ << "\rkvelan-build: " << records << " records, " << rows.BytesRead() / 1000000 << " MB";
  if (rows.Size()) *out_ << " of " << rows.Size() / 1000000 << " MB";
  *out_ << std::flush;
}

void ProgressLine::Finish() {
  if (anyShown_) *out_ << "\n";
}

}  // namespace kvelan::tools

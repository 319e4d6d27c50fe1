/*
 * Rows come from a ParallelRowReader, and those that fit the table's header are passed on. Open
 * must have succeeded before Next is called, and Fields, Line and Note then speak of the row Next
 * last returned. The first header line fixes the field count that later rows are measured against.
 * ProgressLine reads its byte counts from the same rows.
 */
#include "toolkit/import/rows.h"

#include <algorithm>

#include "toolkit/dwc/terms.h"

namespace kvelan::tools {

TableRows::TableRows(DwcSource& archive, const DwcTable& table, int threads, RowWorkMaker work,
                     std::size_t chunkBytes)
    : archive_(archive),
      table_(table),
      name_(archive.NameOf(table.location)),
      skip_(table.headerLines),
      threads_(threads),
      work_(std::move(work)),
      chunkBytes_(chunkBytes ? chunkBytes : ParallelRowReader::kChunkBytes) {}

bool TableRows::Open(std::string& error) {
  bytes_ = archive_.OpenData(table_.location, error);
  if (!bytes_) return false;
  reader_ = std::make_unique<ParallelRowReader>(*bytes_, table_.format, name_, threads_,
                                                chunkBytes_, work_);
  return true;
}

RowReader::Result TableRows::Next(std::string& error) {
  for (;;) {
    const auto result = reader_->Next();
    if (result == RowReader::Result::Failed) error = reader_->Error();
    if (result != RowReader::Result::Row) return result;
    if (skip_ > 0) {
      // With headerLines 2, skip_ is 2 at the first line and 1 at the second, so the first line
      // alone sets the count.
      if (skip_-- == table_.headerLines) headerFields_ = reader_->FieldCount();
      continue;
    }
    if (Long()) {
      longRows_.Add(name_, reader_->Line(),
                    std::to_string(reader_->FieldCount()) + " fields, the header has " +
                        std::to_string(headerFields_));
      continue;
    }
    return result;
  }
}

// More fields than the header, but for empty ones at the end of the row.
bool TableRows::Long() const {
  // Under a header of 5 fields, a row of 7 passes when its last two are empty and is long when
  // either holds text.
  if (headerFields_ == 0 || reader_->FieldCount() <= headerFields_) return false;
  const auto& fields = reader_->Fields();
  for (std::size_t i = headerFields_; i < fields.size(); ++i)
    if (!fields[i].empty()) return true;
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
  // anyShown_ is set past the null check in Show, so out_ can be written to here.
  if (anyShown_) *out_ << "\n";
}

}  // namespace kvelan::tools

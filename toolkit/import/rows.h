// The rows of one table of a download as the import takes them: past the table's header lines, a
// row with fewer fields than the header with the missing ones empty, a row with more set aside
// and counted; with progress shown on long inputs.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/dwc/archive.h"
#include "toolkit/dwc/parallel_rows.h"
#include "toolkit/dwc/rows.h"
#include "toolkit/import/report.h"

namespace kvelan::tools {

class TableRows {
 public:
  // The table's data file is opened by Open; the table and the archive must outlive the rows.
  // threads parse a long table's rows (ParallelRowReader), which come in order all the same.
  // work notes each row on those threads (Noted(), Note()).
  TableRows(DwcSource& archive, const DwcTable& table, int threads = 1, RowWorkMaker work = {},
            std::size_t chunkBytes = 0);
  bool Open(std::string& error);

  // The next row that fits the header, the end, or a failure with error naming the file and line.
  RowReader::Result Next(std::string& error);
  // The rows set aside for holding more fields than the header, with the first.
  const Tally& LongRows() const { return longRows_; }
  // What the data file was read in.
  const EncodingUsed& Encoding() const { return bytes_->Used(); }
  const std::vector<std::string_view>& Fields() const { return reader_->Fields(); }
  int64_t Line() const { return reader_->Line(); }
  bool Noted() const { return reader_->Noted(); }
  std::string_view Note() const { return reader_->Note(); }
  // How the file is called in messages.
  const std::string& Name() const { return name_; }
  uint64_t BytesRead() const { return reader_->BytesRead(); }
  uint64_t Size() const { return bytes_->Size(); }

 private:
  bool Long() const;

  DwcSource& archive_;
  const DwcTable& table_;
  std::string name_;
  int skip_ = 0, threads_ = 1;
  std::size_t headerFields_ = 0;  // 0 without a header: a row may have any number
  Tally longRows_;
  RowWorkMaker work_;
  std::size_t chunkBytes_;
  std::unique_ptr<TextSource> bytes_;
  std::unique_ptr<ParallelRowReader> reader_;
};

// "kvelan-build: N records, M MB of T MB" on one line rewritten in place, from two seconds into
// the reading and at most once a second.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream* out);
  // Told every 65536 records.
  void Show(uint64_t records, const TableRows& rows);
  // Ends the line when one was shown.
  void Finish();

 private:
  std::ostream* out_;
  std::chrono::steady_clock::time_point start_, shown_;
  bool anyShown_ = false;
};

}  // namespace kvelan::tools

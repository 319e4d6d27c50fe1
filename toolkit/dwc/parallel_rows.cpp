#include "toolkit/dwc/parallel_rows.h"

#include <algorithm>
#include <cstring>

#include "toolkit/dwc/record_ends.h"

namespace kvelan::tools {

namespace {

// A chunk's bytes for its reader, whose size it keeps to itself: the reader then takes them
// through a small buffer rather than one of a long table's size.
class ChunkBytes : public MemorySource {
 public:
  using MemorySource::MemorySource;
  uint64_t Size() const override { return 0; }
};

}  // namespace

int MachineThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

ParallelRowReader::ParallelRowReader(ByteSource& source, RowFormat format, std::string name,
                                     int threads, std::size_t chunkBytes, RowWorkMaker work)
    : source_(source), format_(format), name_(std::move(name)), chunkBytes_(chunkBytes) {
  const bool small = source.Size() != 0 && source.Size() <= 2 * chunkBytes;
  if (threads <= 1 || small) {
    alone_ = std::make_unique<RowReader>(source, format, name_);
    return;
  }
  // Each thread holds a chunk or two and, for the import, a georeference of its own: more than
  // kMostThreads would cost memory for little.
  const auto workers = static_cast<std::size_t>(std::min(threads, kMostThreads));
  inFlightLimit_ = workers + 2;
  work_ = std::move(work);
  std::vector<std::unique_ptr<RowWork>> works;
  for (std::size_t i = 0; i < workers; ++i) works.push_back(work_ ? work_() : nullptr);
  threads_.emplace_back(&ParallelRowReader::Produce, this);
  for (std::unique_ptr<RowWork>& work : works)
    threads_.emplace_back(&ParallelRowReader::Work, this, std::move(work));
}

ParallelRowReader::~ParallelRowReader() { Stop(); }

void ParallelRowReader::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  chunkReady_.notify_all();
  roomReady_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

// Reads at least a chunk's bytes at a time and hands them on up to their last record end; a
// record too long to end within kMaxRecordBytes is handed as it is, for its parser to refuse.
void ParallelRowReader::Produce() {
  RecordEnds ends(format_);
  std::vector<char> pending;  // its first filled bytes are read and not yet handed on
  std::string error;
  std::size_t filled = 0, scanned = 0, lastEnd = 0, want = std::max<std::size_t>(chunkBytes_, 3);
  uint64_t index = 0, offset = 0, bom = 0;  // RowReader counts the bytes past a BOM
  bool atEnd = false, failed = false;
  // The chunk takes the buffer; what follows its end goes to the front of another.
  const auto hand = [&](std::size_t cut, bool last, std::string sourceError) {
    Chunk chunk;
    chunk.index = index++;
    chunk.offset = offset - (chunk.index > 0 ? bom : 0);
    std::vector<char> next;
    {
      std::lock_guard lock(mutex_);
      if (!spareBytes_.empty()) {
        next = std::move(spareBytes_.back());
        spareBytes_.pop_back();
      }
    }
    const std::size_t rest = filled - cut;
    if (next.size() < rest) next.resize(rest);
    if (rest > 0) std::memcpy(next.data(), pending.data() + cut, rest);
    chunk.bytes = std::move(pending);
    chunk.size = cut;
    chunk.sourceError = std::move(sourceError);
    chunk.last = last;
    pending = std::move(next);
    offset += cut;
    filled = rest;
    scanned -= cut;
    lastEnd = 0;
    return Hand(std::move(chunk));
  };
  for (;;) {
    if (pending.size() < want) pending.resize(want);
    while (!atEnd && filled < want) {
      std::size_t got = 0;
      failed = !source_.Read(pending.data() + filled, want - filled, got, error);
      if (failed) break;
      filled += got;
      atEnd = got == 0;
    }
    const std::string_view read(pending.data(), filled);
    if (index == 0 && scanned == 0 && read.starts_with("\xEF\xBB\xBF")) bom = 3;
    if (const std::size_t end = ends.Last(read.substr(scanned))) lastEnd = scanned + end;
    scanned = filled;
    if (failed) {
      if (lastEnd > 0 && !hand(lastEnd, false, "")) return;
      hand(0, true, error);
      return;
    }
    if (atEnd || (lastEnd == 0 && filled > kMaxRecordBytes + 3)) {
      hand(filled, true, "");
      return;
    }
    if (lastEnd > 0 && !hand(lastEnd, false, "")) return;
    // Chunks smaller than usual (as tests ask for) grow with the table, so that a long one is
    // not cut into millions.
    const auto grown = static_cast<std::size_t>(std::min<uint64_t>(offset / 64, kChunkBytes));
    want = filled + std::max(chunkBytes_, grown);
  }
}

bool ParallelRowReader::Hand(Chunk chunk) {
  std::unique_lock lock(mutex_);
  roomReady_.wait(lock, [&] { return stopping_ || inFlight_ < inFlightLimit_; });
  if (stopping_) return false;
  ++inFlight_;
  chunks_.push_back(std::move(chunk));
  chunkReady_.notify_one();
  return true;
}

void ParallelRowReader::Work(std::unique_ptr<RowWork> work) {
  for (;;) {
    Chunk chunk;
    {
      std::unique_lock lock(mutex_);
      chunkReady_.wait(lock, [&] { return stopping_ || !chunks_.empty(); });
      if (stopping_) return;
      chunk = std::move(chunks_.front());
      chunks_.pop_front();
    }
    Parsed parsed;
    {
      std::lock_guard lock(mutex_);
      if (!spareParsed_.empty()) {
        parsed = std::move(spareParsed_.back());
        spareParsed_.pop_back();
      }
    }
    ParseChunk(chunk, format_, name_, work.get(), parsed);
    {
      std::lock_guard lock(mutex_);
      parsed_.emplace(chunk.index, std::move(parsed));
      if (!chunk.bytes.empty()) spareBytes_.push_back(std::move(chunk.bytes));
    }
    parsedReady_.notify_one();
  }
}

// The chunk's lines are counted from its start, since those before it are counted only in the
// table's order; a chunk after the first starts past any BOM.
void ParallelRowReader::ParseChunk(Chunk& chunk, RowFormat format, const std::string& name,
                                   RowWork* work, Parsed& parsed) {
  parsed.text.clear();
  parsed.notes.clear();
  parsed.fieldEnds.clear();
  parsed.rows.clear();
  parsed.error.clear();
  parsed.failedSize = 0;
  parsed.text.reserve(chunk.size);
  const std::string_view text(chunk.bytes.data(), chunk.size);
  ChunkBytes bytes(text);
  const int64_t first = chunk.index == 0 ? 1 : 2;
  RowReader reader(bytes, format, name, first);
  for (;;) {
    const auto result = reader.Next();
    if (result == RowReader::Result::End) break;
    if (result == RowReader::Result::Failed) {
      parsed.failed.swap(chunk.bytes);
      parsed.failedSize = chunk.size;
      break;
    }
    for (std::string_view field : reader.Fields()) {
      parsed.text.append(field);
      parsed.fieldEnds.push_back(static_cast<uint32_t>(parsed.text.size()));
    }
    if (work) work->Note(reader.Fields(), parsed.notes);
    parsed.rows.push_back({static_cast<uint32_t>(reader.Line() - first),
                           static_cast<uint32_t>(parsed.fieldEnds.size()),
                           static_cast<uint32_t>(parsed.notes.size()),
                           static_cast<uint32_t>(reader.BytesRead())});
  }
  parsed.lineBreaks = std::count(text.begin(), text.end(), '\n');
  if (parsed.failedSize == 0) parsed.error = std::move(chunk.sourceError);
  parsed.last = chunk.last || !parsed.error.empty() || parsed.failedSize > 0;
  parsed.offset = chunk.offset;
}

// The message of a chunk's failure names its line in the table.
void ParallelRowReader::ReadFailedAgain() {
  ChunkBytes bytes(std::string_view(current_.failed.data(), current_.failedSize));
  RowReader reader(bytes, format_, name_, chunkLine_);
  while (reader.Next() == RowReader::Result::Row) {
  }
  current_.error = reader.Error();
  current_.failedSize = 0;
}

bool ParallelRowReader::TakeNextParsed() {
  std::unique_lock lock(mutex_);
  parsedReady_.wait(lock, [&] { return parsed_.contains(next_); });
  auto found = parsed_.find(next_);
  spareParsed_.push_back(std::move(current_));
  current_ = std::move(found->second);
  chunkLine_ = lineBreaksBefore_ + 1;
  lineBreaksBefore_ += current_.lineBreaks;
  parsed_.erase(found);
  ++next_;
  --inFlight_;
  roomReady_.notify_one();
  return true;
}

RowReader::Result ParallelRowReader::Next() {
  if (alone_) return alone_->Next();
  for (;;) {
    if (row_ < current_.rows.size()) {
      const Parsed::Row& row = current_.rows[row_];
      const std::size_t notes = row_ == 0 ? 0 : current_.rows[row_ - 1].notesEnd;
      note_ = std::string_view(current_.notes).substr(notes, row.notesEnd - notes);
      fieldsMade_ = false;
      line_ = chunkLine_ + row.line;
      bytesRead_ = current_.offset + row.bytesEnd;
      ++row_;
      return RowReader::Result::Row;
    }
    if (current_.failedSize > 0) ReadFailedAgain();
    if (!current_.error.empty()) {
      error_ = current_.error;
      return RowReader::Result::Failed;
    }
    if (current_.last) return RowReader::Result::End;
    TakeNextParsed();
    row_ = 0;
  }
}

const std::vector<std::string_view>& ParallelRowReader::Fields() const {
  if (alone_) return alone_->Fields();
  if (!fieldsMade_ && row_ > 0) {
    fieldsMade_ = true;
    const std::size_t row = row_ - 1;
    const std::size_t first = row == 0 ? 0 : current_.rows[row - 1].fieldsEnd;
    fields_.clear();
    for (std::size_t f = first; f < current_.rows[row].fieldsEnd; ++f) {
      const std::size_t from = f == 0 ? 0 : current_.fieldEnds[f - 1];
      fields_.emplace_back(current_.text.data() + from, current_.fieldEnds[f] - from);
    }
  }
  return fields_;
}
std::size_t ParallelRowReader::FieldCount() const {
  if (alone_) return alone_->Fields().size();
  if (row_ == 0) return 0;
  return current_.rows[row_ - 1].fieldsEnd - (row_ == 1 ? 0 : current_.rows[row_ - 2].fieldsEnd);
}

int64_t ParallelRowReader::Line() const { return alone_ ? alone_->Line() : line_; }
const std::string& ParallelRowReader::Error() const { return alone_ ? alone_->Error() : error_; }
uint64_t ParallelRowReader::BytesRead() const { return alone_ ? alone_->BytesRead() : bytesRead_; }

}  // namespace kvelan::tools

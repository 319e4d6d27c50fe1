#include "toolkit/dwc/rows.h"

#include <algorithm>
#include <cstring>

namespace kvelan::tools {

namespace {
// Large reads for large sources, one read for a table smaller than that (a buffer made only as
// large as it needs, since it is filled with zeros first); a stream of unknown size starts
// small, and the buffer grows while a record does not fit.
constexpr std::size_t kBufferBytes = 4 * kMaxRecordBytes, kFirstBufferBytes = 1 << 16;
}  // namespace

bool MemorySource::Read(char* buffer, std::size_t capacity, std::size_t& got, std::string&) {
  got = std::min(capacity, bytes_.size() - at_);
  std::memcpy(buffer, bytes_.data() + at_, got);
  at_ += got;
  return true;
}

RowReader::RowReader(ByteSource& source, RowFormat format, std::string name, int64_t firstLine)
    : source_(source),
      format_(format),
      name_(std::move(name)),
      buffer_(static_cast<std::size_t>(
          std::clamp<uint64_t>(source.Size() + 1, kFirstBufferBytes, kBufferBytes))),
      started_(firstLine > 1),
      line_(firstLine) {}

// Moves the unread bytes to the front and fills the rest; false when the source failed.
bool RowReader::Refill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, filled_ - begin_);
    filled_ -= begin_;
    begin_ = 0;
  }
  while (!atEnd_ && filled_ < buffer_.size()) {
    std::size_t got = 0;
    std::string error;
    if (!source_.Read(buffer_.data() + filled_, buffer_.size() - filled_, got, error)) {
      error_ = error;
      return false;
    }
    if (got == 0) atEnd_ = true;
    filled_ += got;
  }
  if (!started_) {
    started_ = true;
    if (filled_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
  }
  return true;
}

// The end of the record at begin_ (its line break, or the end of the data); complete is false
// when the buffer holds only part of it.
bool RowReader::FindRecordEnd(std::size_t& end, bool& complete) const {
  const char* data = buffer_.data();
  complete = true;
  if (!format_.quote) {
    const void* found = std::memchr(data + begin_, '\n', filled_ - begin_);
    end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : filled_;
    complete = found || atEnd_;
    return true;
  }
  const char q = format_.quote, sep = format_.separator;
  bool fieldStart = true, quoted = false;
  for (std::size_t i = begin_; i < filled_; ++i) {
    const char c = data[i];
    if (quoted) {
      if (c != q) continue;
      if (i + 1 == filled_ && !atEnd_) break;
      if (i + 1 < filled_ && data[i + 1] == q) {
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '\n') {
      end = i;
      return true;
    } else if (c == sep) {
      fieldStart = true;
    } else {
      quoted = fieldStart && c == q;
      fieldStart = false;
    }
  }
  end = filled_;
  complete = atEnd_;
  return !(quoted && atEnd_);
}

RowReader::Result RowReader::Next() {
  for (;;) {
    if (begin_ == filled_ && !atEnd_ && !Refill()) return Result::Failed;
    if (begin_ == filled_ && atEnd_) return Result::End;
    std::size_t end = 0;
    bool complete = false;
    const bool closed = FindRecordEnd(end, complete);
    recordLine_ = line_;
    if (!complete && end - begin_ <= kMaxRecordBytes) {
      if (begin_ == 0 && filled_ == buffer_.size())
        buffer_.resize(std::min(buffer_.size() * 2, kBufferBytes));
      if (!Refill()) return Result::Failed;
      continue;
    }
    if (end - begin_ > kMaxRecordBytes) {
      error_ = name_ + ":" + std::to_string(line_) + ": a record longer than " +
               std::to_string(kMaxRecordBytes >> 20) + " MB (a file without line breaks?)";
      return Result::Failed;
    }
    if (!closed) {
      error_ = name_ + ":" + std::to_string(line_) + ": a quoted field is not closed";
      return Result::Failed;
    }
    const bool blank = end == begin_ || (end == begin_ + 1 && buffer_[begin_] == '\r');
    const std::size_t next = end < filled_ ? end + 1 : end;
    if (blank) {
      consumed_ += next - begin_;
      begin_ = next;
      if (end < filled_) ++line_;
      continue;
    }
    CutFields(end);
    consumed_ += next - begin_;
    begin_ = next;
    if (end < filled_) ++line_;
    return Result::Row;
  }
}

// A quoted field from its opening quote: undoubles the quotes in place, keeps what follows the
// closing quote up to the separator, and returns where the field's text ends.
std::size_t RowReader::QuotedField(std::size_t at, std::size_t end) {
  char* data = buffer_.data();
  const char q = format_.quote, sep = format_.separator;
  std::size_t write = at, read = at + 1;
  while (read < end) {
    const char c = data[read];
    if (c == q) {
      if (read + 1 < end && data[read + 1] == q) {
        data[write++] = q;
        read += 2;
        continue;
      }
      ++read;
      break;
    }
    if (c == '\n') ++line_;
    data[write++] = c;
    ++read;
  }
  while (read < end && data[read] != sep) data[write++] = data[read++];
  fields_.emplace_back(data + at, write - at);
  return read;
}

void RowReader::CutFields(std::size_t end) {
  fields_.clear();
  std::size_t stop = end;
  if (stop > begin_ && buffer_[stop - 1] == '\r') --stop;
  const char* data = buffer_.data();
  const char sep = format_.separator, q = format_.quote;
  std::size_t at = begin_;
  for (;;) {
    if (q && at < stop && data[at] == q) {
      at = QuotedField(at, stop);
    } else {
      const void* found = std::memchr(data + at, sep, stop - at);
      const std::size_t fieldEnd =
          found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : stop;
      fields_.emplace_back(data + at, fieldEnd - at);
      at = fieldEnd;
    }
    if (at >= stop) break;
    ++at;  // the separator
    if (at == stop) {
      fields_.emplace_back();
      break;
    }
  }
}

}  // namespace kvelan::tools

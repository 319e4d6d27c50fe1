// Occurrence tables as a stream of delimited rows: a byte source (a file, a zip entry, memory)
// read in large chunks, cut into records and fields without copying them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvelan::tools {

// Bytes in order; Read gives 0 at the end, and false with error when the source fails.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) = 0;
  // The size when it is known beforehand, else 0 (for the progress shown).
  virtual uint64_t Size() const { return 0; }
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override;
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

struct RowFormat {
  char separator = '\t';
  char quote = 0;  // 0: fields are never quoted
};

// The longest record taken; a longer one (a file without line breaks) stops the reading.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;

// Records end at LF or CR LF outside quotes; a quoted field holds separators, line breaks and
// doubled quotes. A BOM at the start is skipped. The fields stay valid until the next call.
class RowReader {
 public:
  // firstLine: the line of the table the source starts on (a chunk of it past the first line has
  // no BOM to skip).
  RowReader(ByteSource& source, RowFormat format, std::string name, int64_t firstLine = 1);
  enum class Result { Row, End, Failed };
  Result Next();
  const std::vector<std::string_view>& Fields() const { return fields_; }
  int64_t Line() const { return recordLine_; }  // where the record starts, from 1
  const std::string& Error() const { return error_; }
  uint64_t BytesRead() const { return consumed_; }

 private:
  bool Refill();
  bool FindRecordEnd(std::size_t& end, bool& complete) const;
  void CutFields(std::size_t end);
  std::size_t QuotedField(std::size_t at, std::size_t end);

  ByteSource& source_;
  RowFormat format_;
  std::string name_, error_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, filled_ = 0;
  bool atEnd_ = false, started_ = false;
  int64_t line_ = 1, recordLine_ = 0;
  uint64_t consumed_ = 0;
  std::vector<std::string_view> fields_;
};

}  // namespace kvelan::tools

// A table's rows read on several threads: one takes the bytes from their source (a file, an
// inflating zip entry) and cuts them into chunks of whole records, the others cut each chunk into
// rows and fields, and the rows come back in the table's order, with the lines and the errors
// that RowReader gives reading it alone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "toolkit/dwc/rows.h"

namespace kvelan::tools {

// The threads the machine has, for --threads when it is not given.
int MachineThreads();

class ParallelRowReader {
 public:
  static constexpr std::size_t kChunkBytes = 1 << 20;
  // threads parse the chunks; with 1, or a source known to be small, the calling thread reads
  // alone through a RowReader.
  ParallelRowReader(ByteSource& source, RowFormat format, std::string name, int threads,
                    std::size_t chunkBytes = kChunkBytes);
  ~ParallelRowReader();
  ParallelRowReader(const ParallelRowReader&) = delete;
  ParallelRowReader& operator=(const ParallelRowReader&) = delete;

  RowReader::Result Next();
  const std::vector<std::string_view>& Fields() const;
  int64_t Line() const;
  const std::string& Error() const;
  uint64_t BytesRead() const;

 private:
  struct Chunk {
    uint64_t index = 0, offset = 0;
    int64_t firstLine = 1;
    std::string bytes, sourceError;  // a source's failure comes after the chunk's rows
    bool last = false;
  };
  // A chunk cut into rows: their fields' text one after the other.
  struct Parsed {
    struct Row {
      int64_t line;
      std::size_t fieldsEnd;
      uint64_t bytesEnd;
    };
    std::string text;
    std::vector<std::size_t> fieldEnds;
    std::vector<Row> rows;
    std::string error;
    uint64_t offset = 0;
    bool last = false;
  };

  void Produce();
  bool Hand(Chunk chunk);
  void Work();
  static Parsed ParseChunk(Chunk& chunk, RowFormat format, const std::string& name);
  bool TakeNextParsed();
  void Stop();

  std::unique_ptr<RowReader> alone_;
  ByteSource& source_;
  RowFormat format_;
  std::string name_;
  std::size_t chunkBytes_;
  std::size_t inFlightLimit_ = 0;

  std::mutex mutex_;
  std::condition_variable chunkReady_, parsedReady_, roomReady_;
  std::deque<Chunk> chunks_;
  std::map<uint64_t, Parsed> parsed_;
  std::size_t inFlight_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;

  // the consumer's side
  Parsed current_;
  std::size_t row_ = 0;
  uint64_t next_ = 0, bytesRead_ = 0;
  int64_t line_ = 0;
  std::string error_;
  std::vector<std::string_view> fields_;
};

}  // namespace kvelan::tools

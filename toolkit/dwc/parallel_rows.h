// A table's rows read on several threads: one takes the bytes from their source (a file, an
// inflating zip entry) and cuts them into chunks of whole records, the others cut each chunk into
// rows and fields, and the rows come back in the table's order, with the lines and the errors
// that RowReader gives reading it alone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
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

// Work on each row done on the parsing threads, each thread with its own: what it finds of a row
// is appended to note, which the reader gives back with the row.
class RowWork {
 public:
  virtual ~RowWork() = default;
  virtual void Note(const std::vector<std::string_view>& fields, std::string& note) = 0;
};
// Called on the reader's own thread, once for each parsing thread, before they start.
using RowWorkMaker = std::function<std::unique_ptr<RowWork>()>;

class ParallelRowReader {
 public:
  static constexpr std::size_t kChunkBytes = 1 << 20;
  static constexpr int kMostThreads = 32;
  // threads parse the chunks; with 1, or a source known to be small, the calling thread reads
  // alone through a RowReader.
  // work, when given, notes each row on the parsing threads (not when the calling thread reads
  // alone: Noted() tells).
  ParallelRowReader(ByteSource& source, RowFormat format, std::string name, int threads,
                    std::size_t chunkBytes = kChunkBytes, RowWorkMaker work = {});
  ~ParallelRowReader();
  ParallelRowReader(const ParallelRowReader&) = delete;
  ParallelRowReader& operator=(const ParallelRowReader&) = delete;

  RowReader::Result Next();
  const std::vector<std::string_view>& Fields() const;
  std::size_t FieldCount() const;
  int64_t Line() const;
  const std::string& Error() const;
  uint64_t BytesRead() const;
  bool Noted() const { return work_ != nullptr; }
  std::string_view Note() const { return note_; }

 private:
  struct Chunk {
    uint64_t index = 0, offset = 0;
    std::vector<char> bytes;  // its first size bytes; the buffer is taken again afterwards
    std::size_t size = 0;
    std::string sourceError;  // a source's failure comes after the chunk's rows
    bool last = false;
  };
  // A chunk cut into rows: their fields' text one after the other.
  struct Parsed {
    // Small, since the reader reads one a row from the memory of the thread that parsed it; a
    // chunk is far shorter than 4 GB.
    struct Row {
      uint32_t line;  // from 0 at the chunk's start
      uint32_t fieldsEnd, notesEnd, bytesEnd;
    };
    std::string text, notes;
    std::vector<uint32_t> fieldEnds;
    std::vector<Row> rows;
    std::string error;
    uint64_t offset = 0;
    int64_t lineBreaks = 0;
    // A chunk whose reader failed, kept to be read again knowing its first line, for the message.
    std::vector<char> failed;
    std::size_t failedSize = 0;
    bool last = false;
  };

  void Produce();
  bool Hand(Chunk chunk);
  void Work(std::unique_ptr<RowWork> work);
  static void ParseChunk(Chunk& chunk, RowFormat format, const std::string& name, RowWork* work,
                         Parsed& parsed);
  bool TakeNextParsed();
  void ReadFailedAgain();
  void Stop();

  std::unique_ptr<RowReader> alone_;
  ByteSource& source_;
  RowFormat format_;
  std::string name_;
  std::size_t chunkBytes_;
  std::size_t inFlightLimit_ = 0;
  RowWorkMaker work_;

  std::mutex mutex_;
  std::condition_variable chunkReady_, parsedReady_, roomReady_;
  std::deque<Chunk> chunks_;
  // Buffers used before, taken again rather than given back to the system.
  std::vector<std::vector<char>> spareBytes_;
  std::vector<Parsed> spareParsed_;
  std::map<uint64_t, Parsed> parsed_;
  std::size_t inFlight_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;

  // the consumer's side
  Parsed current_;
  std::size_t row_ = 0;
  uint64_t next_ = 0, bytesRead_ = 0;
  int64_t lineBreaksBefore_ = 0, chunkLine_ = 1;  // the current chunk's first line
  int64_t line_ = 0;
  std::string error_;
  std::string_view note_;
  mutable std::vector<std::string_view> fields_;  // made when asked for
  mutable bool fieldsMade_ = false;
};

}  // namespace kvelan::tools

// A table read on several threads: where its records end (quoted line breaks included), and the
// rows, lines and errors of the chunks read in parallel against one reader alone; the zip
// entry's deflate stream inflated with ISA-L, its size and checksum checked.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/dwc_fixture.h"
#include "tests/row_reads.h"
#include "tests/trickle_source.h"
#include "toolkit/dwc/archive.h"
#include "toolkit/dwc/inflate.h"
#include "toolkit/dwc/parallel_rows.h"
#include "toolkit/dwc/record_ends.h"
#include "toolkit/dwc/rows.h"

namespace kvelan::tools {
namespace {

namespace fs = std::filesystem;
using kvelan::testing::Read;
using kvelan::testing::ReadAll;
using kvelan::testing::TrickleSource;

// Quoted fields that hold line breaks (LF and CR LF), doubled quotes, quotes just before a break,
// a quote inside a bare field (text, not a quote) and an empty quoted field; the BOM before a
// quoted first field.
const std::string kQuoted =
    "\xEF\xBB\xBF\"id\",name,note\r\n"
    "1,\"Alba\nminor\",\"said \"\"no\"\"\n\"\r\n"
    "2,5\" long,\"\"\n"
    "3,\"a,\"\"\r\n\"\"b\",x\"y\n"
    "4,\"\"\"\",\"\n\n\"\n"
    "5,last,\"\"\"\n\"\"\"\n";

Read Alone(const std::string& text, RowFormat format) {
  MemorySource source(text);
  RowReader reader(source, format, "t.csv");
  return ReadAll(reader);
}

Read InParallel(ByteSource& source, RowFormat format, int threads, std::size_t chunk) {
  ParallelRowReader reader(source, format, "t.csv", threads, chunk);
  return ReadAll(reader);
}

// Cut in two at every byte (and given a byte at a time), the table's record ends are found where
// the reader alone ends its records.
TEST(DwcChunks, RecordEndsRespectQuotingWhereverTheTableIsCut) {
  const RowFormat format{',', '"'};
  const Read whole = Alone(kQuoted, format);
  ASSERT_TRUE(whole.error.empty()) << whole.error;
  ASSERT_EQ(whole.rows.size(), 6u);
  EXPECT_EQ(whole.rows[1], (std::vector<std::string>{"1", "Alba\nminor", "said \"no\"\n"}));
  std::vector<std::size_t> ends;  // after each record's line break, the BOM counted
  for (uint64_t end : whole.ends) ends.push_back(static_cast<std::size_t>(end) + 3);
  const auto lastEndWithin = [&](std::size_t size) {
    std::size_t last = 0;
    for (std::size_t end : ends)
      if (end <= size) last = end;
    return last;
  };
  for (std::size_t cut = 0; cut <= kQuoted.size(); ++cut) {
    RecordEnds split(format);
    const std::size_t first = split.Last(std::string_view(kQuoted).substr(0, cut));
    const std::size_t second = split.Last(std::string_view(kQuoted).substr(cut));
    EXPECT_EQ(first, lastEndWithin(cut)) << "cut at " << cut;
    EXPECT_EQ(second ? cut + second : first, kQuoted.size()) << "cut at " << cut;
  }
  RecordEnds bytewise(format);
  std::vector<std::size_t> found;
  for (std::size_t at = 0; at < kQuoted.size(); ++at)
    if (bytewise.Last(std::string_view(kQuoted).substr(at, 1))) found.push_back(at + 1);
  EXPECT_EQ(found, ends);
}

TEST(DwcChunks, RecordEndsOfUnquotedTablesAreTheirLastLineBreaks) {
  RecordEnds split({'\t', 0});
  EXPECT_EQ(split.Last("a\t\"b\nc\t\"d\ne"), 10u);  // quotes are text
  EXPECT_EQ(split.Last("no break"), 0u);
}

// Whatever the chunks' size and the threads, the rows, their lines and the errors are the reader
// alone's.
TEST(DwcChunks, ParallelRowsAreTheRowsOfOneReader) {
  std::string many = "gbifID\tbasisOfRecord\tscientificName\n";
  for (int i = 0; i < 3000; ++i)
    many += std::to_string(i) + "\tPRESERVED_SPECIMEN\t\"Alba " + std::to_string(i % 7) + "\n";
  struct Case {
    const char* name;
    std::string text;
    RowFormat format;
  } cases[] = {
      {"quoted line breaks", kQuoted, {',', '"'}},
      {"tabs, no quoting, a thousand rows", many, {'\t', 0}},
      {"blank lines, CR LF, no final break", "\n\r\na;b\r\n\r\n\n;\nlast", {';', '"'}},
      {"a BOM", "\xEF\xBB\xBFid\tx\n1\t2\n", {'\t', 0}},
      {"an unclosed quote", "a,b\nc,\"d\ne\nf,g\n", {',', '"'}},
      {"an unclosed quote at the start", "\"a\nb\n", {',', '"'}},
      {"a record without end beyond the longest",
       "a\n" + std::string(kMaxRecordBytes + 100, 'x') + "\nb\n",
       {',', 0}},
      {"a quoted record beyond the longest",
       "a\n\"" + std::string(kMaxRecordBytes + 100, '\n') + "\"\nb\n",
       {',', '"'}},
      {"empty", "", {',', '"'}},
  };
  for (const Case& c : cases) {
    const Read alone = Alone(c.text, c.format);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64},
                              std::size_t{4096}, ParallelRowReader::kChunkBytes}) {
      if (c.text.size() > (64 << 10) && chunk < 64) continue;
      for (int threads : {2, 5}) {
        MemorySource source(c.text);
        EXPECT_EQ(InParallel(source, c.format, threads, chunk), alone)
            << c.name << ", chunks of " << chunk << ", " << threads << " threads";
      }
      TrickleSource trickle(c.text, 3);
      EXPECT_EQ(InParallel(trickle, c.format, 3, chunk), alone)
          << c.name << ", 3 bytes at a time, chunks of " << chunk;
    }
  }
}

// A source that fails partway: the rows before it come, then its error.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::string bytes, std::size_t failAt) : bytes_(std::move(bytes)), at_(failAt) {}
  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override {
    if (given_ >= at_) {
      error = "t.csv: the file cannot be read";
      return false;
    }
    got = std::min(capacity, at_ - given_);
    std::copy_n(bytes_.data() + given_, got, buffer);
    given_ += got;
    return true;
  }

 private:
  std::string bytes_;
  std::size_t at_, given_ = 0;
};

TEST(DwcChunks, ASourceThatFailsEndsTheRowsWithItsError) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += std::to_string(i) + ",\"x\ny\"\n";
  for (int threads : {1, 4}) {
    FailingSource source(text, 500);
    const Read read = InParallel(source, {',', '"'}, threads, 64);
    EXPECT_EQ(read.error, "t.csv: the file cannot be read") << threads;
    const Read alone = Alone(text.substr(0, 500), {',', '"'});
    ASSERT_LE(read.rows.size(), alone.rows.size());
    for (std::size_t i = 0; i < read.rows.size(); ++i) EXPECT_EQ(read.rows[i], alone.rows[i]);
  }
}

std::string RawDeflate(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  return packed;
}

uint32_t Crc(const std::string& text) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

struct Inflated {
  std::string text, error;
};

Inflated Inflate(std::string packed, uint32_t crc, uint64_t size, std::size_t step,
                 std::size_t capacity) {
  InflateSource source(std::make_unique<TrickleSource>(std::move(packed), step), crc, size,
                       "z.zip/occurrence.txt");
  Inflated out;
  std::vector<char> buffer(capacity);
  for (;;) {
    std::size_t got = 0;
    if (!source.Read(buffer.data(), buffer.size(), got, out.error)) return out;
    if (got == 0) return out;
    out.text.append(buffer.data(), got);
  }
}

TEST(DwcChunks, InflatesDeflateAndChecksItsSizeAndChecksum) {
  std::string text;
  for (int i = 0; i < 100000; ++i)
    text += std::to_string(4000000 + i) + "\tPRESERVED_SPECIMEN\tAlba minor\t" +
            std::to_string(i % 977 * 31) + "\n";
  const std::string packed = RawDeflate(text);
  const uint32_t crc = Crc(text);
  for (auto [step, capacity] :
       {std::pair<std::size_t, std::size_t>{1 << 20, 1 << 22}, {7, 1 << 16}, {1 << 16, 1}}) {
    if (capacity == 1 && step != (1 << 16)) continue;
    const Inflated out = Inflate(packed, crc, text.size(), step, capacity);
    EXPECT_EQ(out.error, "") << step << " " << capacity;
    EXPECT_TRUE(out.text == text) << step << " " << capacity;
  }
  const std::string name = "z.zip/occurrence.txt: the data is damaged (";
  EXPECT_EQ(Inflate(packed, crc ^ 1, text.size(), 1 << 16, 1 << 16).error, name + "CRC error)");
  EXPECT_EQ(Inflate(packed, crc, text.size() + 1, 1 << 16, 1 << 16).error,
            name + "it inflates to " + std::to_string(text.size()) + " bytes, not the " +
                std::to_string(text.size() + 1) + " the zip gives it)");
  EXPECT_EQ(Inflate(packed.substr(0, packed.size() / 2), crc, text.size(), 1 << 16, 1 << 16).error,
            name + "the deflate stream is cut short)");
  EXPECT_EQ(Inflate(std::string(1000, '\xFF'), crc, text.size(), 1 << 16, 1 << 16).error,
            name + "the deflate stream is not valid)");
}

// A zip's deflated entry goes through ISA-L: read whole, it is the table; with a checksum that
// does not match, or a size it does not have, it is refused at its end.
TEST(DwcChunks, ZipEntriesInflateWithTheirChecksChecked) {
  std::string table = "decimalLatitude\tdecimalLongitude\tscientificName\n";
  for (int i = 0; i < 20000; ++i) table += "60.5\t30." + std::to_string(i % 97) + "\tAlba minor\n";
  const fs::path dir =
      fs::temp_directory_path() / ("kvelan-zip-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  ASSERT_TRUE(testing::WriteZip(dir / "t.zip", {{"occurrence.txt", table}}));
  const std::string zip = testing::ReadText(dir / "t.zip");
  fs::remove_all(dir);
  const uint32_t crc = Crc(table);
  const auto patched = [&](uint32_t from, uint32_t to) {
    std::string bytes = zip;
    const std::string a(reinterpret_cast<const char*>(&from), 4),
        b(reinterpret_cast<const char*>(&to), 4);
    for (std::size_t at; (at = bytes.find(a)) != std::string::npos;) bytes.replace(at, 4, b);
    return bytes;
  };
  const uint32_t size = static_cast<uint32_t>(table.size());
  const struct {
    const char* name;
    std::string zip, error;
  } cases[] = {
      {"sound", zip, ""},
      {"a wrong CRC", patched(crc, crc ^ 0x10),
       "t.zip/occurrence.txt: the data is damaged (CRC error)"},
      {"a size larger than it has", patched(size, size + 10),
       "t.zip/occurrence.txt: the data is damaged (it inflates to " + std::to_string(size) +
           " bytes, not the " + std::to_string(size + 10) + " the zip gives it)"},
      {"a size smaller than it has", patched(size, size - 10),
       "t.zip/occurrence.txt: the entry inflates beyond the size the zip gives it"},
  };
  for (const auto& c : cases) {
    // The first line is read when the zip opens: a small table is then read whole.
    std::string error, read;
    auto archive = DwcSource::OpenZipBytes(c.zip, "t.zip", error);
    auto bytes = archive ? archive->OpenData(archive->Core().location, error) : nullptr;
    std::string text(1 << 16, '\0');
    for (std::size_t got = 1; bytes && got > 0;) {
      if (!bytes->Read(text.data(), text.size(), got, error)) break;
      read.append(text, 0, got);
    }
    EXPECT_EQ(error, c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_TRUE(read == table) << c.name;
    }
  }
}

}  // namespace
}  // namespace kvelan::tools

// Files by name, from the disk and from an installed table of files in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/article_index.h"
#include "platform/files.h"
#include "platform/png.h"
#include "reader_test_support.h"

namespace kvelan::platform {
namespace {

using testing::ScratchDirectory;

const std::vector<uint8_t> kBytes = {'G', 'k', 1, 2, 3, 4, 5, 6, 7, 'X', 'o'};

// Takes the table away again however the test ends.
struct Installed {
  explicit Installed(const MemoryFileTable& table) { InstallMemoryFiles(&table); }
  ~Installed() { InstallMemoryFiles(nullptr); }
};

// One step on an open file and what it gave: its success and the bytes read.
struct Step {
  int64_t seek;       // >= 0 or negative: seek there first; kNoSeek: read on from here
  std::size_t count;  // bytes to read after it
};
constexpr int64_t kNoSeek = INT64_MIN;

std::string Trace(InputFile& file, const std::vector<Step>& steps) {
  std::string trace;
  for (const Step& step : steps) {
    if (step.seek != kNoSeek) trace += file.Seek(step.seek) ? "seek ok; " : "seek failed; ";
    std::vector<uint8_t> read(step.count, 0);
    trace += file.Read(read.data(), read.size()) ? "read " : "short ";
    for (uint8_t b : read) trace += std::to_string(b) + " ";
    trace += "; ";
  }
  int64_t size = 0;
  trace += file.Size(size) ? "size " + std::to_string(size) : "no size";
  return trace + (file.Close() ? "; closed" : "; not closed");
}

// Every reader relies on these results: reads that stop at the end, seeks beyond it that
// succeed with the reads there failing, negative seeks that fail.
TEST(MemoryFilesTest, AMemoryFileAnswersEveryStepAsTheSameFileOnDisk) {
  const std::vector<std::vector<Step>> cases = {
      {{kNoSeek, 2}, {kNoSeek, 4}, {kNoSeek, 5}, {kNoSeek, 1}},
      {{9, 2}, {0, 0}, {kNoSeek, 11}},
      {{9, 4}, {kNoSeek, 1}},  // a short read leaves the position at the end
      {{11, 0}, {12, 1}, {1000, 1}, {3, 1}},
      {{-1, 1}, {kNoSeek, 1}},
  };
  ScratchDirectory dir;
  ScratchDirectory::Write("KVELAN.ADX", kBytes);
  const MemoryFileTable table = {{"KVELAN.ADX", kBytes}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    InputFile disk;
    ASSERT_TRUE(disk.Open("KVELAN.ADX"));
    const std::string fromDisk = Trace(disk, cases[i]);
    Installed installed(table);
    InputFile memory;
    ASSERT_TRUE(memory.Open("KVELAN.ADX"));
    EXPECT_TRUE(memory.IsOpen());
    EXPECT_EQ(Trace(memory, cases[i]), fromDisk) << "case " << i;
    EXPECT_FALSE(memory.IsOpen());
  }
}

TEST(MemoryFilesTest, WhileATableIsInstalledOnlyItsNamesOpen) {
  ScratchDirectory dir;
  ScratchDirectory::Write("KVELAN.DTB", kBytes);
  const std::vector<uint8_t> empty;
  const MemoryFileTable table = {{"KVELAN.ADX", kBytes}, {"KVELAN.PNT", empty}};
  {
    Installed installed(table);
    InputFile file;
    EXPECT_FALSE(file.Open("KVELAN.DTB")) << "a file on disk that the table lacks";
    EXPECT_FALSE(FileOpensForReading("KVELAN.DTB"));
    EXPECT_TRUE(FileOpensForReading("KVELAN.PNT")) << "an empty file is a file";
    EXPECT_TRUE(FileOpensForReading("KVELAN.ADX"));
    ASSERT_TRUE(file.Open("KVELAN.PNT"));
    EXPECT_FALSE(file.Open("KVELAN.ADX")) << "a file that is open opens nothing else";
    uint8_t byte;
    EXPECT_FALSE(file.Read(&byte, 1));
  }
  InputFile file;
  EXPECT_TRUE(file.Open("KVELAN.DTB")) << "the disk again once the table is taken away";
  EXPECT_FALSE(FileOpensForReading("KVELAN.ADX"));
}

// The readers and the PNG pictures go through the seam.
TEST(MemoryFilesTest, AReaderAndAPictureReadFromMemory) {
  const std::vector<uint8_t> index = {'G', 'k', 0, 'X', 'o'};
  ScratchDirectory dir;
  IndexedPicture picture{2, 1, {4, 15}};
  std::string error;
  ASSERT_TRUE(WritePng("on-disk.png", picture, error)) << error;
  const std::vector<uint8_t> png = [] {
    InputFile file;
    std::vector<uint8_t> bytes;
    int64_t size = 0;
    if (file.Open("on-disk.png") && file.Size(size)) {
      bytes.resize(static_cast<std::size_t>(size));
      file.Read(bytes.data(), bytes.size());
    }
    return bytes;
  }();
  const MemoryFileTable table = {{"KVELAN.ADX", index}, {"in-memory.png", png}};
  Installed installed(table);
  catalogue::ArticleCount = 3;
  const testing::Ending ending = testing::RunToEnd([] {
    catalogue::ReadArticleIndex();
    throw ProgramExit{0};
  });
  EXPECT_EQ(ending.code, 0) << ending.LastLine();
  EXPECT_EQ(catalogue::ArticleCount, 0);
  IndexedPicture read;
  ASSERT_TRUE(ReadPng("in-memory.png", 2, 1, read, error)) << error;
  EXPECT_EQ(read.pixels, picture.pixels);
  EXPECT_FALSE(ReadPng("on-disk.png", read, error));
  EXPECT_EQ(error, "cannot open on-disk.png");
}

}  // namespace
}  // namespace kvelan::platform

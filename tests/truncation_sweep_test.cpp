// Every data file of the sample cut short and the whole program run on it, with the screen that
// reads the cut block opened: each run ends at once with exit code 1 and the message of the
// field the cut falls in (of the first read that reaches the cut, where a screen reads blocks
// out of file order).
//
// ./scripts/test runs a fixed sample of the cuts: every field boundary of the small files and,
// of the large ones, the cuts at both ends of fields taken at a fixed stride. scripts/truncation-
// sweep runs every byte (KVELAN_SWEEP=every-byte, KVELAN_SWEEP_SHARD=i/n for a part of them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/data_files.h"
#include "catalogue/species_list.h"
#include "data_file_blocks.h"
#include "platform/headless.h"
#include "reader_test_support.h"
#include "screen_points.h"
#include "shell/lifecycle.h"

namespace kvelan::testing {
namespace {

using catalogue::DataFile;
using namespace catalogue;
using platform::HeadlessPlatform;

struct Reading {
  DataFile file;
  Opening opening;
  int which = 0;    // the species' position in the catalogue, or the article's number
  int picture = 1;  // the article's picture shown, after the first
  std::vector<const Block*> reads;  // the blocks of the file read, in the order they are read
  std::vector<const Block*> swept;  // the blocks whose cuts this reading checks

  std::string Name() const {
    const std::string name = kDataFileNames[file];
    switch (opening) {
      case Opening::StartUp:
        return name + " at start-up";
      case Opening::MapScreen:
        return name + " by the distribution map";
      case Opening::Card:
        return name + " by the card of species " + std::to_string(which);
      case Opening::Article:
        return name + " by article " + std::to_string(which) + ", picture " +
               std::to_string(picture);
    }
    return name;
  }
};

// Which screen reads which block, and in which order.
std::vector<Reading> Readings(const DataFileBlocks& d) {
  std::vector<Reading> r;
  r.push_back({kDtb, Opening::StartUp, 0, 1, {&d.catalogue}, {&d.catalogue}});
  r.push_back({kAdx, Opening::StartUp, 0, 1, {&d.articleIndex}, {&d.articleIndex}});
  // The card keeps its copy of the region map from start-up on; the map lies before the logo.
  const std::vector<const Block*> startUpResources = {&d.resourceIndex, &d.logo,
                                                      &d.pictograms[0], &d.pictograms[1],
                                                      &d.pictograms[2], &d.regionMap};
  r.push_back({kRes, Opening::StartUp, 0, 1, startUpResources, startUpResources});
  std::vector<const Block*> allLocalities;
  for (const auto& s : d.species) allLocalities.push_back(&s.localities);
  r.push_back({kPnt, Opening::MapScreen, 0, 1, allLocalities, allLocalities});
  for (std::size_t i = 0; i < d.species.size(); ++i) {
    const DataFileBlocks::Species& s = d.species[i];
    const int position = static_cast<int>(i) + 1;
    for (const auto& [file, block] : {std::pair{kDsc, &s.description}, std::pair{kImg, &s.image},
                                      std::pair{kIcn, &s.icon}, std::pair{kPnt, &s.localities}})
      if (!block->pieces.empty()) r.push_back({file, Opening::Card, position, 1, {block}, {block}});
  }
  for (std::size_t a = 0; a < d.articles.size(); ++a) {
    const DataFileBlocks::Article& article = d.articles[a];
    const int number = static_cast<int>(a) + 1;
    r.push_back({kAdt,
                 Opening::Article,
                 number,
                 1,
                 {&article.text, &article.pictures[0]},
                 {&article.text, &article.pictures[0]}});
    for (std::size_t k = 1; k < article.pictures.size(); ++k)
      r.push_back({kAdt,
                   Opening::Article,
                   number,
                   static_cast<int>(k) + 1,
                   {&article.text, &article.pictures[0], &article.pictures[k]},
                   {&article.pictures[k]}});
  }
  return r;
}

// The message of the first read that reaches the cut.
std::string ExpectedMessage(const Reading& reading, std::size_t cut) {
  for (const Block* block : reading.reads)
    for (const Piece& piece : block->pieces)
      if (piece.End() > cut) return piece.message;
  return {};
}

// --- Cuts --------------------------------------------------------------------------------------

struct SweepMode {
  bool everyByte = false;
  int shard = 0, shards = 1;
};

SweepMode ModeFromEnvironment() {
  SweepMode mode;
  if (const char* sweep = std::getenv("KVELAN_SWEEP"))
    mode.everyByte = std::string(sweep) == "every-byte";
  if (const char* shard = std::getenv("KVELAN_SWEEP_SHARD"))
    std::sscanf(shard, "%d/%d", &mode.shard, &mode.shards);
  if (mode.shards < 1) mode.shards = 1;
  return mode;
}

// Of a file in the fixed sample, the cuts at both ends of every piece up to this many; beyond,
// those of every n-th piece, n fixed, and always all of the first and the last block.
constexpr std::size_t kSampledCutsPerFile = 700;

std::vector<std::size_t> PieceEnds(const Block& block) {
  std::vector<std::size_t> cuts;
  for (const Piece& p : block.pieces) {
    cuts.push_back(p.start);
    if (p.length > 1) cuts.push_back(p.End() - 1);
    if (p.length > 2) cuts.push_back(p.start + p.length / 2);
  }
  return cuts;
}

std::vector<std::size_t> Cuts(const std::vector<const Block*>& blocks, const SweepMode& mode) {
  std::vector<std::size_t> cuts;
  if (mode.everyByte) {
    for (const Block* b : blocks)
      for (std::size_t at = b->Start(); at < b->End(); ++at) cuts.push_back(at);
  } else {
    std::vector<std::size_t> all;
    for (const Block* b : blocks) {
      const std::vector<std::size_t> ends = PieceEnds(*b);
      all.insert(all.end(), ends.begin(), ends.end());
    }
    const std::size_t stride = all.size() / kSampledCutsPerFile + 1;
    for (std::size_t i = 0; i < all.size(); i += stride) cuts.push_back(all[i]);
    for (const Block* b : {blocks.front(), blocks.back()}) {
      const std::vector<std::size_t> ends = PieceEnds(*b);
      cuts.insert(cuts.end(), ends.begin(), ends.end());
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<std::size_t> shard;
  for (std::size_t i = 0; i < cuts.size(); ++i)
    if (static_cast<int>(i % static_cast<std::size_t>(mode.shards)) == mode.shard)
      shard.push_back(cuts[i]);
  return shard;
}

// --- Runs --------------------------------------------------------------------------------------

class Sweep {
 public:
  explicit Sweep(const DataFileBlocks& blocks)
      : articleCount_(static_cast<int>(blocks.articles.size())) {
    listPositions_ = ListPositions();
  }

  void Queue(HeadlessPlatform& p, const Reading& r) const {
    QueueVisit(p, {r.opening, r.which, r.picture}, articleCount_, listPositions_);
  }

  Ending Run(const Reading& r) const {
    HeadlessPlatform platform;
    Queue(platform, r);
    return RunToEnd(platform, [] { shell::RunKvelan(0); });
  }

 private:
  int articleCount_;
  std::map<int, int> listPositions_;
};

const std::string kAbnormalLine = "       Ненормальное Завершение....";

// The sample's files in a scratch directory, and their blocks.
class SampleBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyDataFiles(kSampleData);
    blocks_ = WalkDataFiles(kSampleData);
  }
  ScratchDirectory dir_;
  DataFileBlocks blocks_;
};

class TruncationSweep : public SampleBlocks, public ::testing::WithParamInterface<DataFile> {};

TEST_P(TruncationSweep, EveryCutEndsWithTheMessageOfItsField) {
  const DataFile file = GetParam();
  const char* name = kDataFileNames[file];
  const Sweep sweep(blocks_);
  std::vector<Reading> readings;
  for (const Reading& r : Readings(blocks_))
    if (r.file == file) readings.push_back(r);
  ASSERT_FALSE(readings.empty());
  for (const Reading& r : readings) {
    const Ending whole = sweep.Run(r);
    ASSERT_EQ(whole.code, 0) << r.Name() << ": " << whole.LastLine();
  }
  const SweepMode mode = ModeFromEnvironment();
  std::vector<const Block*> swept;
  for (const Reading& r : readings) swept.insert(swept.end(), r.swept.begin(), r.swept.end());
  std::vector<std::size_t> cuts = Cuts(swept, mode);
  // Cut from the end backwards: the file is shortened in place, never rewritten.
  std::sort(cuts.rbegin(), cuts.rend());
  int faults = 0, runs = 0;
  std::map<std::string, int> tally;  // runs per message
  for (std::size_t cut : cuts) {
    std::filesystem::resize_file(name, cut);
    for (const Reading& r : readings) {
      if (std::none_of(r.swept.begin(), r.swept.end(),
                       [cut](const Block* b) { return b->Holds(cut); }))
        continue;
      ++runs;
      const Ending ending = sweep.Run(r);
      const std::string message = ExpectedMessage(r, cut);
      ++tally[message];
      const std::vector<std::string> expected = {"Квеланы Ларимовецкой Области:", kAbnormalLine,
                                                 ErrorLine(message)};
      if (ending.code == 1 && ending.console == expected) continue;
      ADD_FAILURE() << r.Name() << ", cut at " << cut << ": exit code " << ending.code
                    << ", last line \"" << ending.LastLine() << "\", expected \"" << expected[2]
                    << "\"";
      if (++faults == 10) return;
    }
  }
  RecordProperty("cuts", static_cast<int>(cuts.size()));
  std::printf("%s: %zu cuts, %d runs\n", name, cuts.size(), runs);
  for (const auto& [message, count] : tally)
    std::printf("%s\t%d\t%s\n", name, count, message.c_str());
}

// Every byte of the files read in blocks belongs to a block that some screen reads, so the sweep
// leaves none out.
TEST_F(SampleBlocks, EveryByteIsReadBySomeScreen) {
  std::map<DataFile, std::vector<const Block*>> swept;
  for (const Reading& r : Readings(blocks_))
    swept[r.file].insert(swept[r.file].end(), r.swept.begin(), r.swept.end());
  for (auto& [file, list] : swept) {
    std::sort(list.begin(), list.end(),
              [](const Block* a, const Block* b) { return a->Start() < b->Start(); });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    std::size_t covered = 0;
    for (const Block* b : list) {
      if (b->pieces.empty()) continue;
      EXPECT_EQ(b->Start(), covered) << kDataFileNames[file];
      covered = std::max(covered, b->End());
    }
    EXPECT_EQ(covered, blocks_.bytes[file].size()) << kDataFileNames[file];
  }
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, TruncationSweep,
                         ::testing::Values(kDtb, kAdx, kRes, kDsc, kIcn, kImg, kPnt, kAdt),
                         [](const auto& info) {
                           return std::string(kDataFileNames[info.param]).substr(7);
                         });

}  // namespace
}  // namespace kvelan::testing

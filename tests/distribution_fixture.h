// The distribution screens on a small built data set: the fixture's two species (Alba minor of
// category 4, then Beta, major of category 0) with the finds a test gives, a plain grey map,
// graphics entered with the screen font and the screens set up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "distribution/localities.h"
#include "distribution/map_screen.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "reader_test_support.h"
#include "tests/builder_fixture.h"
#include "tests/headless_start.h"
#include "toolkit/commands/build.h"

namespace kvelan::distribution::testing {

inline constexpr int kAlba = 1, kBeta = 2;  // positions in the catalogue
inline constexpr uint8_t kMapColour = 7;    // the fixture's map is all light grey

// One row of localities.csv; x and y on the map picture, species by its id (7 Alba, 3 Beta).
struct Find {
  int id = 7;
  int x = 0, y = 0;
  std::string date = "1950";
  std::string place1 = "Place", place2 = "", place3 = "";
  std::string herbarium = "LE", collector = "Ivanov", number = "1";
};

class DistributionScreen : public tools::testing::SourceFolder {
 protected:
  void TearDown() override {
    platform::SetCurrent(nullptr);
    SourceFolder::TearDown();
  }

  // Replaces the fixture's two species with species 1..n of these categories, named
  // "Species <n>" and "Вид <n>".
  void ManySpecies(const std::vector<int>& categories) {
    Remove("species");
    std::string csv = "id,latin,author,russian,importance,category\n";
    for (std::size_t i = 1; i <= categories.size(); ++i) {
      const std::string id = std::to_string(i);
      csv += id + ",Species " + id + ",L.,Вид " + id + ",0," + std::to_string(categories[i - 1]) +
             "\n";
      Write("species/" + id + "/description.txt", "");
      WritePicture("species/" + id + "/icon.png", tools::testing::SolidPicture(140, 175, 15));
      WritePicture("species/" + id + "/picture.png", tools::testing::SolidPicture(320, 400, 15));
    }
    Write("species.csv", csv);
    Write("synonyms.csv", "species,synonym,author\n");
  }

  // Builds the data files with these finds and starts the program's units as the shell does.
  void Start(const std::vector<Find>& finds) {
    std::string csv = "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";
    for (const Find& f : finds)
      csv += std::to_string(f.id) + "," + std::to_string(f.x) + "," + std::to_string(f.y) + "," +
             Quoted(f.place1) + "," + Quoted(f.place2) + "," + Quoted(f.place3) + "," +
             Quoted(f.date) + "," + Quoted(f.herbarium) + "," + Quoted(f.collector) + "," +
             Quoted(f.number) + "\n";
    Write("localities.csv", csv);
    const auto errors = tools::BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
    kvelan::testing::CopyDataFiles(out);
    platform::SetCurrent(&platform_);
    kvelan::testing::StartGraphicsWithPictograms();
    catalogue::ClearCatalogue();
    catalogue::ReadCatalogue();
    SetUpDistribution();
    input::ResetMouse();
  }

  // The map screen open with the pointer shown, as its loop finds it.
  void Open(const std::vector<Find>& finds) {
    Start(finds);
    OpenMapScreen();
  }

  // Lets the platform apply the next scripted input, as a screen loop's wait does.
  static void TakeInput() { input::WaitForInputOrFrame(); }

  // The button goes down at (x, y), as the loop that calls a drag has seen it.
  void PressAt(int x, int y) {
    platform_.Move(x, y);
    platform_.Press();
    TakeInput();
    TakeInput();
  }
  // What the drag that follows sees: the moves, a snapshot after the last one, the release.
  void QueueDrag(const std::vector<std::pair<int, int>>& through,
                 const std::string& snapshot = {}) {
    for (const auto& [x, y] : through) platform_.Move(x, y);
    if (!snapshot.empty()) platform_.Snapshot((root / (snapshot + ".png")).string());
    platform_.Release();
  }

  platform::IndexedPicture Snapshot(const std::string& name) const {
    platform::IndexedPicture picture;
    std::string error;
    EXPECT_TRUE(platform::ReadPng((root / (name + ".png")).string(), picture, error)) << error;
    return picture;
  }

  static uint8_t At(int x, int y) { return graphics::PixelAt(x, y); }
  static bool AllOf(int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (At(x, y) != colour) return false;
    return true;
  }

  kvelan::testing::ScratchDirectory dir_;
  platform::HeadlessPlatform platform_;

 private:
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
};

}  // namespace kvelan::distribution::testing

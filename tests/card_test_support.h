// Helpers of the species card tests: a headless run of the card on data files in a scratch
// directory, snapshots read back, and the texts the card drew with where and in which colour.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "card/card.h"
#include "catalogue/catalogue.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "reader_test_support.h"
#include "test_support.h"
#include "tests/headless_start.h"

namespace kvelan::card::testing {

using kvelan::testing::Ending;
using kvelan::testing::ScratchDirectory;

// Screen points inside the card's controls.
inline constexpr int kButtonRow = 456;
inline constexpr int kDescriptionX = 118, kPictureX = 212, kLocalitiesX = 306, kPrintX = 400,
                     kLeaveX = 494;
inline constexpr int kScrollX = 552, kScrollUpY = 250, kScrollDownY = 400;
inline constexpr int kCloseBoxX = 88, kCloseBoxY = 15;

// One string the device drew: pen position, colour and whether a stroke font drew it.
struct DrawnText {
  int x, y;
  uint8_t colour;
  std::string text;
  bool stroke;
};

// Records every string drawn between Start and Stop.
class TextRecorder {
 public:
  static void Start() {
    texts_.clear();
    if (graphics::GraphicsEntry == &Record) return;
    inner_ = graphics::GraphicsEntry;
    graphics::GraphicsEntry = &Record;
  }
  static void Stop() {
    if (graphics::GraphicsEntry == &Record) graphics::GraphicsEntry = inner_;
  }
  static const std::vector<DrawnText>& Texts() { return texts_; }
  // The first drawing of the text, or null.
  static const DrawnText* Find(std::string_view text) {
    for (const DrawnText& t : texts_)
      if (t.text == text) return &t;
    return nullptr;
  }

 private:
  static void Record(uint8_t function, graphics::DeviceArgs& args) {
    if (function == graphics::fn::DrawString) {
      const auto* counted = static_cast<const uint8_t*>(args.p);
      const graphics::DeviceState& s = graphics::State();
      texts_.push_back({s.penX, s.penY, s.drawColour,
                        std::string(reinterpret_cast<const char*>(counted + 1), counted[0]),
                        s.fontKind == 2});
    }
    inner_(function, args);
  }
  static inline std::vector<DrawnText> texts_;
  static inline graphics::DeviceFunction inner_ = nullptr;
};

// The card on the data files in the scratch directory, driven by the platform's script.
class CardDriver {
 public:
  // Start-up as far as the card needs it: graphics, fonts, pictograms, catalogue, the card.
  static void StartUp() {
    kvelan::testing::StartGraphics();
    graphics::dev::FillScreen(kBackground);
    graphics::ReadResourceIndex();
    graphics::LoadPictograms();
    catalogue::ClearCatalogue();
    catalogue::ReadCatalogue();
    InitSpeciesCard();
    input::ResetMouse();
    input::ShowPointer();
  }

  // Opens the cards one after the other; code 0 when the last one returned.
  Ending Open(std::vector<int> species) { return Open(platform_, species); }
  Ending Open(int species) { return Open(std::vector<int>{species}); }
  Ending Open(platform::HeadlessPlatform& platform, std::vector<int> species) {
    return kvelan::testing::RunToEnd(platform, [&] {
      StartUp();
      if (afterStartUp_) afterStartUp_();
      if (recordTexts_) TextRecorder::Start();
      for (int n : species) OpenSpeciesCard(n);
      TextRecorder::Stop();
      throw platform::ProgramExit{0};
    });
  }

  // Script steps: a click, a press held for a while, a key, a snapshot. The pointer comes to
  // rest before the press, as a hand's would, so that the press is seen where it was made.
  void Click(int x, int y, uint32_t delayMs = 50) {
    platform_.Move(x, y, delayMs);
    platform_.Press(platform::kLeftButton, kSettle);
    platform_.Release();
  }
  void Hold(int x, int y, uint32_t ms, uint32_t delayMs = 50) {
    platform_.Move(x, y, delayMs);
    platform_.Press(platform::kLeftButton, kSettle);
    platform_.Release(platform::kLeftButton, ms);
  }
  static constexpr uint32_t kSettle = 20;
  void Key(uint8_t code, uint32_t delayMs = 50) { platform_.Key(code, delayMs); }
  // Taken at the program's next poll after the delay; the name is the file's.
  void Snapshot(const std::string& name, uint32_t delayMs = 50) {
    platform_.Snapshot(Path(name), delayMs);
  }
  platform::IndexedPicture Shot(const std::string& name) const {
    platform::IndexedPicture picture;
    std::string error;
    EXPECT_TRUE(platform::ReadPng(Path(name), picture, error)) << name << ": " << error;
    return picture;
  }
  std::string Path(const std::string& name) const {
    return (dir_.Path() / (name + ".png")).string();
  }

  void UseSampleData() { kvelan::testing::CopyDataFiles(kvelan::testing::kSampleData); }

  // Catalogue position of the sample species with this IdNum (the sample keeps them in order).
  static int SampleSpecies(int idNum) { return idNum; }

  static constexpr uint8_t kBackground = 2;  // a colour the card never fills with

  bool recordTexts_ = false;            // the texts drawn by the cards, from their opening on
  std::function<void()> afterStartUp_;  // changes to the tables before the cards open

  ScratchDirectory dir_;
  platform::HeadlessPlatform platform_;
};

class CardScreen : public ::testing::Test, public CardDriver {
 protected:
  void TearDown() override { TextRecorder::Stop(); }
};

// Pixels of one colour inside a rectangle.
inline int CountColour(const platform::IndexedPicture& p, const graphics::Rect& r, uint8_t colour) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += p.At(x, y) == colour;
  return n;
}

}  // namespace kvelan::card::testing

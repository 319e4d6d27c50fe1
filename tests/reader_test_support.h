// Helpers of the data-reader tests: a reader run on given file bytes, ending caught, and the
// same reader run on the file cut at every byte.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "test_support.h"

namespace kvelan::testing {

// Writes the file into the current directory and runs the reader to its end.
inline Ending ReadWith(const std::string& fileName, const std::vector<uint8_t>& bytes,
                       const std::function<void()>& read) {
  ScratchDirectory::Write(fileName, bytes);
  return RunToEnd([&] {
    graphics::BindGraphicsDevice();
    read();
    throw platform::ProgramExit{0};
  });
}

// The whole image reads; cut at any byte, it ends with the message of the field the cut falls in.
inline void ExpectEveryCutNamesItsField(const std::string& fileName, const FileImage& image,
                                        const std::function<void()>& read) {
  const std::vector<uint8_t> bytes = image.Bytes();
  const Ending whole = ReadWith(fileName, bytes, read);
  ASSERT_EQ(whole.code, 0) << whole.LastLine();
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const Ending ending =
        ReadWith(fileName, {bytes.begin(), bytes.begin() + static_cast<long>(cut)}, read);
    ASSERT_EQ(ending.code, 1) << fileName << " cut at " << cut;
    ASSERT_EQ(ending.LastLine(), ErrorLine(image.MessageAt(cut))) << fileName << " cut at " << cut;
  }
}

// The nine files of the sample data set, which the build makes from data/sample.
inline const std::filesystem::path kSampleData = std::filesystem::path(KVELAN_BINARY_DIR) / "data";
inline const std::filesystem::path kSampleSource =
    std::filesystem::path(KVELAN_BINARY_DIR) / "sample-source";

inline void CopyDataFiles(const std::filesystem::path& from) {
  for (const auto& entry : std::filesystem::directory_iterator(from))
    if (entry.path().filename().string().rfind("KVELAN.", 0) == 0)
      std::filesystem::copy_file(entry.path(), entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}

// One locality record of KVELAN.PNT, each piece with the message of its read.
struct PointFields {
  uint16_t x = 0, y = 0;
  std::string lines[3], date, herbarium, collector, number;
};

inline const std::string kPointsIdRead = "Error Reading ID In File <KVELAN.PNT>";

inline FileImage& AddPoint(FileImage& f, const PointFields& p) {
  const std::string e = "Error Reading Point ";
  const char* const ordinal[3] = {"First", "Second", "Third"};
  f.Word(p.x, e + "X-coord").Word(p.y, e + "Y-coord");
  for (int i = 0; i < 3; ++i) {
    const std::string line = e + "Description " + ordinal[i] + " Line";
    f.Text(p.lines[i], line + " Size", line);
  }
  return f.Text(p.date, e + "Date Size", e + "Date")
      .Text(p.herbarium, e + "Herbarium Name Size", e + "Herbarium Name")
      .Text(p.collector, e + "Collector Name Size", e + "Collector Name")
      .Text(p.number, e + "Number Size", e + "Number");
}

// A block of localities: "Gk", the count, the records, "Xo".
inline FileImage& AddPointBlock(FileImage& f, const std::vector<PointFields>& points,
                                int count = -1) {
  f.Tag("Gk", kPointsIdRead)
      .Byte(static_cast<uint8_t>(count < 0 ? points.size() : count), "Error Reading Point Count");
  for (const PointFields& p : points) AddPoint(f, p);
  return f.Tag("Xo", kPointsIdRead);
}

}  // namespace kvelan::testing

// The data builder's source pictures: a PNG read as each picture the source folder holds, which
// refuses any other size from the header.
#include <filesystem>
#include <random>

#include "platform/png.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/datafiles/dataset.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

constexpr PictureSize kSizes[] = {kIconSize, kPictureSize, kArticlePictureSize,
                                  kMapSize,  kLogoSize,    kPictogramSize};

// A picture that reads is written as the extract writes it, and reads back the same.
void CheckWrittenBack(const platform::IndexedPicture& picture) {
  static const std::string path =
      (std::filesystem::temp_directory_path() /
       ("kvelan-fuzz-" + std::to_string(std::random_device{}()) + ".png"))
          .string();
  std::string error;
  fuzz::Require(platform::WritePng(path, picture, error), "a picture that reads can be written");
  platform::IndexedPicture back;
  fuzz::Require(platform::ReadPng(path, picture.width, picture.height, back, error) &&
                    back.pixels == picture.pixels,
                "a written picture reads back the same");
  std::filesystem::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const platform::MemoryFileTable files = {{"picture.png", {data, size}}};
  for (const PictureSize& required : kSizes) {
    platform::InstallMemoryFiles(&files);
    platform::IndexedPicture picture;
    std::string error;
    const bool read =
        platform::ReadPng("picture.png", required.width, required.height, picture, error);
    platform::InstallMemoryFiles(nullptr);
    if (!read) {
      fuzz::Require(!error.empty(), "a refused picture says why");
      continue;
    }
    fuzz::Require(picture.width == required.width && picture.height == required.height,
                  "a picture that reads has the size asked for");
    for (const uint8_t colour : picture.pixels) fuzz::Require(colour < 16, "a colour is 0..15");
    CheckWrittenBack(picture);
  }
  return 0;
}

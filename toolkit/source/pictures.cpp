/*
 * Finds the pictures of the source folder and loads them as indexed pictures. Picture tries a base
 * name with each known extension, takes a PNG as it is if ReadPng accepts it at the box's size,
 * and otherwise has the file converted and tells the sink. Pictogram has no such second way.
 * Missing files, doubles and failures are reported and give false, and ReadResources goes on to
 * the next picture.
 */
#include "toolkit/datafiles/pack.h"
#include "toolkit/source/reading.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPictureExtensions[] = {".png", ".jpg", ".jpeg"};

// Changes only the ASCII letters, whatever the locale, so the bytes of other letters in a UTF-8
// name stay whole.
std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

bool FolderReader::Pictogram(const std::string& name, platform::IndexedPicture& picture) {
  if (!fs::is_regular_file(root_ / name)) {
    p_.In(name, "the file is missing");
    return false;
  }
  std::string error;
  if (platform::ReadPng((root_ / name).string(), kPictogramSize.width, kPictogramSize.height,
                        picture, error))
    return true;
  p_.In(name, error);
  return false;
}

std::vector<std::string> FolderReader::PictureFiles(const std::string& base) const {
  std::vector<std::string> names;
  // The order of the extensions is the order of the result: with icon.png and icon.jpg both there,
  // the PNG is names[0].
  for (const char* extension : kPictureExtensions)
    if (fs::exists(root_ / (base + extension))) names.push_back(base + extension);
  return names;
}

// A picture named with its extension in capitals, as cameras write them (icon.JPG), or empty.
std::string FolderReader::OtherCaseName(const std::string& base) const {
  const fs::path folder = (root_ / base).parent_path();
  const std::string stem = fs::path(base).filename().string() + ".";
  // With ec, a folder that cannot be opened gives no entries and so an empty name, where the plain
  // constructor would throw.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(stem)) continue;
    // The stem ends in its dot, so "icon." does not match "icon-2.JPG". Starting one character
    // before the stem's end keeps the dot: "icon.JPG" gives ".JPG", then ".jpg", which compares
    // equal to a known extension.
    const std::string extension = LowerCase(name.substr(stem.size() - 1));
    for (const char* known : kPictureExtensions)
      if (extension == known) return fs::path(base).parent_path().string() + "/" + name;
  }
  return {};
}

bool FolderReader::PictureExists(const std::string& base) const {
  return !PictureFiles(base).empty() || !OtherCaseName(base).empty();
}

bool FolderReader::Picture(const std::string& base, PictureSize box, PictureFit fit,
                           platform::IndexedPicture& picture, const Storage& storage) {
  const std::vector<std::string> names = PictureFiles(base);
  if (names.empty()) {
    const std::string other = OtherCaseName(base);
    if (other.empty()) p_.In(base + ".png", "the file is missing");
    else p_.In(other, "write the extension in small letters, as " + LowerCase(other));
    return false;
  }
  // Neither file is preferred, because nothing here tells which of them is the current one.
  if (names.size() > 1) {
    p_.In(names[0], names[1] + " is a second file for the same picture; keep one of them");
    return false;
  }
  const std::string& name = names[0];
  // PictureFiles asks only whether the name exists, so a folder called icon.png gets as far as
  // this test.
  if (!fs::is_regular_file(root_ / name)) {
    p_.In(name, "the file is missing");
    return false;
  }
  const std::string path = (root_ / name).string();
  std::string error;
  // A refusal by ReadPng is not reported: a PNG of another size or with other colours goes on to
  // conversion, as a JPEG does.
  if (name.ends_with(".png") && platform::ReadPng(path, box.width, box.height, picture, error))
    return true;
  ConvertedPicture converted;
  // Handed to the converter as the test of a made picture: its packed size, at the width and
  // padding it will be stored with, must not exceed maxPacked. A storedWidth of 0 stands for the
  // picture's own width.
  const auto fits = [&](const platform::IndexedPicture& made) {
    const int width = storage.storedWidth ? storage.storedWidth : made.width;
    return PackedSize(made, width, storage.leftPad) <= static_cast<std::size_t>(storage.maxPacked);
  };
  if (!ConvertPictureFile(path, box, fit, converted, error, fits)) {
    p_.In(name, error);
    return false;
  }
  picture = converted.picture;
  if (fit == PictureFit::kStretch) WarnOfStretching(name, converted, box);
  // An empty sink is skipped, so a caller that does not want to hear of conversions can leave it
  // out. The second name is the one under which a 16-colour PNG would be looked for.
  if (sink_) sink_(PictureConversion{name, base + ".png", converted});
  return true;
}

// A map must fill its box; one of other proportions shows the land wider or narrower than it is.
void FolderReader::WarnOfStretching(const std::string& name, const ConvertedPicture& c,
                                    PictureSize box) {
  // The ratio of the two proportions, 1 when they agree: a 1000 x 500 source in a 640 x 350 box
  // gives 640 * 500 / (350 * 1000), about 0.91, and is warned of. Up to about one per cent either
  // way passes, which leaves room for sizes in whole pixels.
  const double stretch = static_cast<double>(box.width) * c.sourceHeight /
                         (static_cast<double>(box.height) * c.sourceWidth);
  if (stretch > 0.99 && stretch < 1.01) return;
  p_.WarnIn(name, "the picture is " + std::to_string(c.sourceWidth) + " x " +
                      std::to_string(c.sourceHeight) + " and is stretched to " +
                      std::to_string(box.width) + " x " + std::to_string(box.height) +
                      ", which changes its proportions");
}

void ReadResources(FolderReader& folder, Resources& r) {
  folder.Picture("resources/map", kMapSize, PictureFit::kStretch, r.map);
  folder.Picture("resources/logo", kLogoSize, PictureFit::kInside, r.logo);
  for (int n = 0; n < 3; ++n)
    folder.Pictogram("resources/pictogram-" + std::to_string(n + 1) + ".png", r.pictograms[n]);
}

}  // namespace kvelan::tools

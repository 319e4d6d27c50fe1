/*
 * Turns a text into lines of code page 866 that each carry a colour, and fills a species from its
 * own folder with such a description, an icon and a picture. The colour is carried from line to
 * line, starting at 0: a valid prefix changes it and is cut off before the text is converted,
 * while a line with a bad prefix is reported and left out, and the colour stays as it was.
 */
#include "toolkit/source/reading.h"

namespace kvelan::tools {

namespace {

// A line may open with a colour prefix {N} that holds for it and the lines after.
bool ColourPrefix(const std::string& name, int number, std::string_view& body, uint8_t& colour,
                  Problems& problems) {
  // body still begins with its brace: in "{12}Text" close is 3, the digits are the 2 characters
  // from index 1, and 4 characters are removed.
  const std::size_t close = body.find('}');
  int value = 0;
  if (close == std::string_view::npos || !ParseNumber(body.substr(1, close - 1), 0, 15, value)) {
    problems.At(name, number,
                "the line begins with \"{\" but not with a colour {0}..{15}; write the colour "
                "first to begin a line with \"{\"");
    return false;
  }
  colour = static_cast<uint8_t>(value);
  body.remove_prefix(close + 1);
  return true;
}

}  // namespace

std::vector<TextLine> ReadColouredLines(std::string_view text, const std::string& name,
                                        int maxLines, Problems& problems) {
  std::vector<TextLine> lines;
  uint8_t colour = 0;
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    if (++number > maxLines) {
      problems.At(name, number, "more than " + std::to_string(maxLines) + " lines");
      break;
    }
    std::string_view body = raw;
    if (body.starts_with('{') && !ColourPrefix(name, number, body, colour, problems)) continue;
    std::string cp866, problem;
    if (!ConvertText(body, limits::kTextLine, "line", cp866, problem))
      problems.At(name, number, problem);
    lines.push_back({colour, cp866});
  }
  return lines;
}

void ReadSpeciesFolder(FolderReader& folder, Species& s) {
  const std::string dir = "species/" + std::to_string(s.idNum) + "/";
  s.description = folder.ColouredLines(dir + "description.txt", limits::kDescriptionLines);
  // The icon's packed size is measured at its stored width and left padding, not at the width of
  // the drawing alone.
  folder.Picture(dir + "icon", kIconSize, PictureFit::kInside, s.icon,
                 {kIconStoredWidth, kIconLeftPad, limits::kMaxPacked});
  folder.Picture(dir + "picture", kPictureSize, PictureFit::kInside, s.picture);
}

}  // namespace kvelan::tools

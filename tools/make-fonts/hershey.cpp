/*
 * Reads Hershey .jhf text into glyphs: ReadJhf joins the lines of a glyph and checks its
 * coordinate count, then ParseVertices splits the characters into left and right bounds and pen
 * strokes. ParseVertices indexes the first pair unchecked, so it relies on ReadJhf passing at
 * least one complete pair.
 */
#include <fstream>

#include "fontgen.h"

namespace kvelan::tools {

namespace {

// Each coordinate is one character, offset from 'R'; " R" lifts the pen.
HersheyGlyph ParseVertices(const std::string& pairs) {
  HersheyGlyph glyph;
  glyph.left = pairs[0] - 'R';
  glyph.right = pairs[1] - 'R';
  Polyline current;
  for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
    // Tested before decoding, since the pair would otherwise become the point (-50, 0).
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      if (!current.empty()) glyph.strokes.push_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back({pairs[i] - 'R', pairs[i + 1] - 'R'});
  }
  if (!current.empty()) glyph.strokes.push_back(std::move(current));
  return glyph;
}

}  // namespace

bool ReadJhf(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  glyphs.clear();
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.size() < 8) {
      error = path + ":" + std::to_string(lineNumber) + ": glyph line too short";
      return false;
    }
    // The count includes the bounds pair: 3 means six characters, the bounds and two points or pen
    // lifts.
    const int vertices = std::stoi(line.substr(5, 3));
    std::string pairs = line.substr(8);
    // Long glyphs continue on the following lines.
    while (static_cast<int>(pairs.size()) < 2 * vertices && std::getline(in, line)) {
      ++lineNumber;
      // A carriage return left here would count as a coordinate and shift the pairs after it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      pairs += line;
    }
    if (static_cast<int>(pairs.size()) < 2 * vertices || vertices < 1) {
      error =
          path + ":" + std::to_string(lineNumber) + ": glyph has fewer coordinates than its count";
      return false;
    }
    pairs.resize(2 * vertices);
    glyphs.push_back(ParseVertices(pairs));
  }
  return true;
}

}  // namespace kvelan::tools

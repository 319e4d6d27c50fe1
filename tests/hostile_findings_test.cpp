// Faults that hostile input found in the data builder (its fuzz targets and the hostile-input
// test), each on the smallest fixture that shows it, with the behaviour it must have.
#include <gtest/gtest.h>

#include <string>

#include "tools/data-builder/text.h"

namespace kvelan::tools {
namespace {

// A message that quotes a download's text stays one line and sets nothing off on a terminal.
TEST(HostileText, IsShownOnOneLineWithoutControls) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"occurrence.txt", "occurrence.txt"},
      {"a\nb\r\nc\td", "a?b??c?d"},
      {"\x1b]0;title\x07\x1b[2J", "?]0;title??[2J"},
      {"\xC2\x85next line, \xE2\x80\xA8separator", "?next line, ?separator"},
      {"\xFF\xC0\xAF broken", "?? broken"},
      {"Квелания", "Квелания"},
      {std::string(100, 'x'), std::string(80, 'x') + "..."},
      {std::string(79, 'x') + "Ж", std::string(79, 'x') + "Ж"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace kvelan::tools

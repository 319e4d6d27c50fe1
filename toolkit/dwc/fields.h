// The text of a record's fields as a find holds it: trimmed and collapsed, in code page 866 for
// the screen, cut or wrapped to the widths of the data files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvelan::tools {

// Without the spaces and tabs at either end.
std::string_view Trimmed(std::string_view text);
// Runs of spaces and tabs as one space, none at either end.
std::string Collapsed(std::string_view text);
// The words between spaces and tabs, at most 64.
std::vector<std::string_view> Words(std::string_view text);

// UTF-8 to code page 866 for the screen: a letter with a mark becomes its bare letter, typographic
// punctuation its ASCII form, other characters "?" (counted in replaced); malformed bytes too
// (counted in malformed). Control characters become spaces.
std::string Cp866Text(std::string_view utf8, int& replaced, int& malformed);
// Cuts a code page 866 text to width characters; counts a cut in cuts.
std::string Cut(std::string text, std::size_t width, int& cuts);
// Code page 866 text wrapped at spaces into at most count lines of width; the rest is cut.
std::vector<std::string> Wrap(std::string_view text, std::size_t width, std::size_t count,
                              bool& cut);

}  // namespace kvelan::tools

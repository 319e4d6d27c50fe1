// Texts of the web atlas: the dataset's code page 866 texts turned into UTF-8 and escaped for
// where they go in a page.
#pragma once

#include <string>
#include <string_view>

namespace kvelan::tools::atlas {

// For HTML text and quoted attribute values: & < > " ' as character references.
std::string Html(std::string_view cp866);
std::string HtmlUtf8(std::string_view utf8);

// A JSON string literal (quotes included) that is also safe inside a <script> data block:
// < > & and the line and paragraph separators as \u escapes, control characters likewise.
std::string Json(std::string_view cp866);
std::string JsonUtf8(std::string_view utf8);

// Without the blanks a catalogue field is padded with.
std::string Trimmed(std::string_view cp866);

}  // namespace kvelan::tools::atlas

// The Darwin Core descriptor, meta.xml, on its own: the parser of others' XML, which must never
// expand an entity or read a DTD. A document it takes names a file and plain columns; one it
// refuses gives one line naming meta.xml and a line of the document.
#include <algorithm>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "toolkit/dwc/meta.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

void CheckTable(const DwcTable& table) {
  fuzz::Require(!table.location.empty(), "a table names its file");
  fuzz::Require(table.fields.size() <= 1000, "at most 1000 fields");
  for (const DwcField& field : table.fields) {
    fuzz::Require(!field.term.empty(), "every field has a term");
    fuzz::Require(field.index >= -1 && field.index < 1000000, "a column index of six digits");
  }
}

// "meta.xml:LINE: ..." with a line of the document, or the one message about the missing core.
void CheckError(const std::string& error, std::string_view text) {
  fuzz::Require(error.find('\n') == std::string::npos, "one line");
  if (error == "meta.xml: there is no <core> element") return;
  fuzz::Require(error.starts_with("meta.xml:"), "the error names meta.xml");
  std::size_t at = 9;
  int64_t line = 0;
  while (at < error.size() && error[at] >= '0' && error[at] <= '9')
    line = line * 10 + (error[at++] - '0');
  int64_t lines = 1;  // XML ends a line at LF, CR LF and a CR alone
  for (std::size_t i = 0; i < text.size(); ++i)
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  fuzz::Require(at > 9 && at < error.size() && error[at] == ':', "the error names a line");
  fuzz::Require(line >= 1 && line <= lines, "the line is one of the document's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DwcTable core;
  std::vector<DwcTable> extensions;
  std::string error;
  if (!ParseMetaXml(text, "meta.xml", core, extensions, error)) {
    CheckError(error, text);
    return 0;
  }
  fuzz::Require(error.empty(), "no error when the document is taken");
  fuzz::Require(extensions.size() <= 64, "at most 64 extensions");
  CheckTable(core);
  for (const DwcTable& extension : extensions) CheckTable(extension);
  return 0;
}

// The web atlas of a mutated dataset: the nine data files (as the extract target's case) decoded
// and made into pages, which must be valid UTF-8 whose only markup is the atlas's own: every `<`
// opens one of its tags with its attributes, quoted, and the same dataset with every `<`, `>`,
// `&` and `"` of its texts blanked out gives the same tags in the same order.
#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "tests/fuzz/data_files_case.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/atlas/atlas.h"
#include "toolkit/datafiles/datafiles.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size())
    if (DecodeUtf8(text, i) == 0xFFFFFFFF) return false;
  return true;
}

constexpr std::string_view kTagNames[] = {
    "html",  "head",    "body", "meta",     "title",      "link",    "script", "header", "main",
    "nav",   "section", "div",  "span",     "p",          "a",       "h1",     "h2",     "h3",
    "ul",    "ol",      "li",   "dl",       "dt",         "dd",      "img",    "svg",    "circle",
    "rect",  "line",    "br",   "fieldset", "legend",     "label",   "input",  "table",  "thead",
    "tbody", "tr",      "th",   "figure",   "figcaption", "noscript"};
constexpr std::string_view kAttributes[] = {
    "id",          "class",     "href",     "src",     "width",
    "height",      "alt",       "lang",     "charset", "http-equiv",
    "content",     "name",      "rel",      "type",    "defer",
    "checked",     "hidden",    "disabled", "value",   "min",
    "max",         "step",      "download", "viewBox", "preserveAspectRatio",
    "aria-hidden", "aria-live", "cx",       "cy",      "r",
    "x",           "y",         "x1",       "y1",      "x2",
    "y2"};

bool Known(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string_view Word(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-'))
    ++at;
  return text.substr(start, at - start);
}

// The length of one of the atlas's own tags at page[at], each with its own attributes, values
// quoted and free of < > ", or 0; name gets the tag's name, "/" after it for a closing tag.
std::size_t OwnTag(std::string_view page, std::size_t at, std::string& name) {
  const std::size_t start = at++;
  const bool closing = at < page.size() && page[at] == '/';
  at += closing;
  const std::string_view tag = Word(page, at);
  if (!Known(kTagNames, tag)) return 0;
  name = std::string(tag) + (closing ? "/" : "");
  while (at < page.size()) {
    if (page[at] == '>') return at + 1 - start;
    if (page.substr(at, 2) == "/>") return at + 2 - start;
    if (page[at++] != ' ') return 0;
    const std::string_view attribute = Word(page, at);
    if (!Known(kAttributes, attribute) && !attribute.starts_with("data-")) return 0;
    if (at >= page.size() || page[at] != '=') continue;
    if (page.substr(at, 2) != "=\"") return 0;
    const std::size_t end = page.find_first_of("\"<>", at + 2);
    if (end == std::string_view::npos || page[end] != '"') return 0;
    at = end + 1;
  }
  return 0;
}

// The names of the tags in order; every < and > of the page must belong to one of them.
std::string Tags(std::string_view page) {
  constexpr std::string_view kDoctype = "<!DOCTYPE html>\n";
  fuzz::Require(page.starts_with(kDoctype), "a page starts with its doctype");
  std::string names, name;
  for (std::size_t at = kDoctype.size(); at < page.size();) {
    at = page.find_first_of("<>", at);
    if (at == std::string_view::npos) break;
    const std::size_t length = page[at] == '<' ? OwnTag(page, at, name) : 0;
    fuzz::Require(length > 0, "every < and > of a page belongs to one of the atlas's tags");
    names += name + " ";
    at += length;
  }
  return names;
}

void Blank(std::string& text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '<' || c == '>' || c == '&' || c == '"'; },
      'x');
}

Dataset Blanked(Dataset d) {
  for (Species& s : d.species) {
    for (std::string* t : {&s.latin, &s.author, &s.russian}) Blank(*t);
    for (TextLine& line : s.description) Blank(line.text);
    for (Locality& l : s.localities) {
      for (std::string& line : l.place) Blank(line);
      for (std::string* t : {&l.date, &l.herbarium, &l.collector, &l.number}) Blank(*t);
    }
  }
  for (Synonym& y : d.synonyms) Blank(y.synonym), Blank(y.author);
  for (Article& a : d.articles) {
    Blank(a.title);
    for (TextLine& line : a.lines) Blank(line.text);
    for (ArticlePicture& p : a.pictures)
      for (std::string& line : p.caption) Blank(line);
  }
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const DataFiles files = fuzz::SplitFiles({reinterpret_cast<const char*>(data), size});
  Dataset dataset;
  FieldMap fields;
  std::string error;
  if (!DecodeDataFiles(files, dataset, fields, error)) return 0;
  const atlas::AtlasFiles made = atlas::MakeAtlas(dataset);
  const atlas::AtlasFiles blanked = atlas::MakeAtlas(Blanked(dataset));
  fuzz::Require(made.pictures.size() == blanked.pictures.size(), "the same pictures");
  for (const auto& [name, text] : made.texts) {
    fuzz::Require(ValidUtf8(text), "every file is valid UTF-8");
    if (!name.ends_with(".html")) continue;
    fuzz::Require(Tags(text) == Tags(blanked.texts.at(name)),
                  "dataset texts add no markup to a page");
  }
  return 0;
}

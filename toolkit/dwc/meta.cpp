/*
 * Fills DwcTable values from an archive's meta.xml or from the header line of a plain table. For
 * meta.xml, expat calls back into a MetaParser, where an opening core or extension picks the table
 * being filled, and the elements inside write to it until its closing tag. For a plain table, the
 * separator and quoting are judged from the header, which a RowReader then splits in that format.
 * Both ways shorten terms through TermName and report failure as false with a message in error.
 */
#include "toolkit/dwc/meta.h"

#include <expat.h>

#include <cctype>

#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace {

// The last part of a term's URI, or the name itself: ".../dwc/terms/decimalLatitude",
// "dwc:decimalLatitude" and "decimalLatitude" are one term.
std::string TermName(std::string_view uri) {
  const std::size_t cut = uri.find_last_of("/#:");
  // A URI that ends in a separator leaves an empty name, which FieldElement refuses.
  if (cut != std::string_view::npos) uri.remove_prefix(cut + 1);
  while (!uri.empty() && (uri.front() == ' ' || uri.front() == '\t')) uri.remove_prefix(1);
  while (!uri.empty() && (uri.back() == ' ' || uri.back() == '\t')) uri.remove_suffix(1);
  return std::string(uri);
}

// "\t", "\n", "\r\n" and "\\t" as meta.xml writes them.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash before any other character gives that character, so "\\|" is "|"; one at the
    // very end of the text stays a backslash.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[++i];
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool SmallNumber(std::string_view text, int& value) {
  // Six digits at most keep the sum within int: the largest is 999999. Signs and blanks are
  // refused too.
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The parser is created without namespace handling, so a prefix arrives as part of the element's
// name and is cut here. Attribute names are compared whole.
std::string_view LocalName(const XML_Char* name) {
  std::string_view n(name);
  const std::size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Writes straight into the caller's core and extensions, which must outlive it; after a failure
// they hold whatever was read up to then.
class MetaParser {
 public:
  MetaParser(const std::string& name, DwcTable& core, std::vector<DwcTable>& extensions)
      : name_(name), core_(core), extensions_(extensions), parser_(XML_ParserCreate(nullptr)) {
    XML_SetUserData(parser_, this);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    // Declarations come in the DOCTYPE, ahead of the root element, so parsing stops before an
    // entity could be expanded in the tables' text.
    XML_SetEntityDeclHandler(parser_, &EntityDeclaration);
    XML_SetElementHandler(parser_, &Start, &End);
    XML_SetCharacterDataHandler(parser_, &Characters);
  }
  ~MetaParser() { XML_ParserFree(parser_); }
  MetaParser(const MetaParser&) = delete;
  MetaParser& operator=(const MetaParser&) = delete;

  bool Parse(std::string_view text, std::string& error) {
    const auto status = XML_Parse(parser_, text.data(), static_cast<int>(text.size()), XML_TRUE);
    // Fail stops the parser, which also makes XML_Parse return an error; testing error_ first
    // keeps the real message from being replaced by expat's "aborted".
    if (error_.empty() && status != XML_STATUS_OK)
      Fail(std::string("the XML does not parse: ") + XML_ErrorString(XML_GetErrorCode(parser_)));
    if (error_.empty() && !haveCore_) error_ = name_ + ": there is no <core> element";
    error = error_;
    return error_.empty();
  }

 private:
  void Fail(const std::string& message) {
    // The first failure is kept, since expat may still deliver a callback after being stopped,
    // such as the end of an empty element.
    if (!error_.empty()) return;
    error_ = name_ + ":" + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " + message;
    XML_StopParser(parser_, XML_FALSE);
  }

  static void EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                const XML_Char*, const XML_Char*, const XML_Char*,
                                const XML_Char*) {
    static_cast<MetaParser*>(data)->Fail("the XML declares entities, which are not read");
  }
  static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<MetaParser*>(data)->Open(LocalName(name), attributes);
  }
  static void End(void* data, const XML_Char* name) {
    static_cast<MetaParser*>(data)->Close(LocalName(name));
  }
  static void Characters(void* data, const XML_Char* text, int length) {
    auto* self = static_cast<MetaParser*>(data);
    // Expat may deliver one text in several pieces, so they are joined until </location>. The size
    // is tested before appending, so the last piece may pass 4096.
    if (self->inLocation_ && self->text_.size() < 4096) self->text_.append(text, length);
  }

  void Open(std::string_view element, const XML_Char** attributes) {
    if (element == "core" || element == "extension") {
      // Refusing nested tables also keeps table_ valid: extensions_ grows, and may move its
      // elements, only while no table is open.
      if (table_) return Fail("<" + std::string(element) + "> inside another table");
      if (element == "core" && haveCore_) return Fail("a second <core>");
      if (element == "extension" && extensions_.size() >= 64) return Fail("too many extensions");
      haveCore_ = haveCore_ || element == "core";
      table_ = element == "core" ? &core_ : &extensions_.emplace_back();
      *table_ = DwcTable{};
      // These hold when the element lacks the attributes; TableAttribute overwrites them one by
      // one.
      table_->format = {',', '"'};
      // Expat passes names and values alternately, ended by a null pointer.
      for (int i = 0; attributes[i]; i += 2) TableAttribute(attributes[i], attributes[i + 1]);
    } else if (table_ && element == "location") {
      inLocation_ = true;
      text_.clear();
    } else if (table_ && (element == "id" || element == "coreid")) {
      for (int i = 0; attributes[i]; i += 2)
        if (std::string_view(attributes[i]) == "index") table_->idIndex = Index(attributes[i + 1]);
    } else if (table_ && element == "field") {
      FieldElement(attributes);
    }
  }

  void Close(std::string_view element) {
    if (element == "location" && inLocation_) {
      inLocation_ = false;
      // The first location that is not blank wins; later ones in the same table are passed over.
      if (table_->location.empty()) table_->location = Trimmed(text_);
    } else if (element == "core" || element == "extension") {
      // table_ is null here when the element was refused on opening, as a second <core> is.
      if (table_ && table_->location.empty()) Fail("the table names no file in <location>");
      table_ = nullptr;
    }
  }

  int Index(const XML_Char* text) {
    int value = 0;
    // The value returned after a failure does not matter, since Parse then returns false.
    if (!SmallNumber(text, value)) Fail("the index \"" + Shown(text) + "\" is not a number");
    return value;
  }

  void TableAttribute(std::string_view name, const XML_Char* value) {
    const std::string text = Unescape(value);
    if (name == "fieldsTerminatedBy") {
      // Measured after Unescape, so the two characters "\\t" count as one tab, while "||" is
      // refused.
      if (text.size() != 1) return Fail("fieldsTerminatedBy must be one character");
      table_->format.separator = text[0];
    } else if (name == "fieldsEnclosedBy") {
      if (text.size() > 1) return Fail("fieldsEnclosedBy must be one character or none");
      // An empty attribute means that no character quotes, which the format writes as 0.
      table_->format.quote = text.empty() ? 0 : text[0];
    } else if (name == "linesTerminatedBy") {
      // Only checked, not stored: the table keeps no line ending.
      if (text != "\n" && text != "\r\n") return Fail("linesTerminatedBy must be \\n or \\r\\n");
    } else if (name == "ignoreHeaderLines") {
      if (!SmallNumber(text, table_->headerLines)) Fail("ignoreHeaderLines is not a number");
    } else if (name == "rowType") {
      table_->rowType = TermName(text);
    } else if (name == "encoding") {
      table_->encoding = Trimmed(text);  // the reading of the file finds whether it is known
    }
  }

  void FieldElement(const XML_Char** attributes) {
    if (table_->fields.size() >= 1000) return Fail("more than 1000 fields");
    DwcField field;
    for (int i = 0; attributes[i]; i += 2) {
      const std::string_view name(attributes[i]);
      // Without an index the field keeps -1 and stands for its default value; with both, both are
      // kept.
      if (name == "index") field.index = Index(attributes[i + 1]);
      if (name == "term") field.term = TermName(attributes[i + 1]);
      if (name == "default") field.value = attributes[i + 1];
    }
    if (field.term.empty()) return Fail("a <field> without a term");
    table_->fields.push_back(std::move(field));
  }

  std::string name_, error_, text_;
  DwcTable& core_;
  std::vector<DwcTable>& extensions_;
  DwcTable* table_ = nullptr;
  bool haveCore_ = false, inLocation_ = false;
  XML_Parser parser_;
};

}  // namespace

bool ParseMetaXml(std::string_view text, const std::string& name, DwcTable& core,
                  std::vector<DwcTable>& extensions, std::string& error) {
  // Cleared first, so nothing of an earlier call remains even when parsing fails.
  core = DwcTable{};
  extensions.clear();
  MetaParser parser(name, core, extensions);
  return parser.Parse(text, error);
}

namespace {

// Whether every field of a tab-separated header line is quoted.
bool QuotedHeader(std::string_view line) {
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view field =
        line.substr(start, tab == std::string_view::npos ? tab : tab - start);
    // The size test keeps a lone quote from counting as both the opening and the closing one. An
    // empty field also makes the header unquoted.
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return false;
    if (tab == std::string_view::npos) return true;
    start = tab + 1;
  }
}

}  // namespace

bool TableFromHeader(std::string_view firstLine, const std::string& name, DwcTable& table,
                     std::string& error) {
  // A carriage return left at the end would hide the last field's closing quote from QuotedHeader.
  if (firstLine.ends_with('\r')) firstLine.remove_suffix(1);
  std::size_t tabs = 0, semicolons = 0, commas = 0;
  for (char c : firstLine) tabs += c == '\t', semicolons += c == ';', commas += c == ',';
  table = DwcTable{};
  // The most frequent separator wins, and ties go to the tab, then the semicolon. With 3
  // semicolons and 1 comma it is ';'; a header with none of them is one tab-separated column.
  table.format.separator = tabs >= semicolons && tabs >= commas ? '\t'
                           : semicolons >= commas               ? ';'
                                                                : ',';
  // Aggregators write tab-separated tables without quoting, where a field may well begin with
  // a quote, but their older simple tables quote every field; spreadsheets quote their comma- and
  // semicolon-separated ones.
  std::string_view unmarked = firstLine;
  // A byte order mark would stand before the first quote and make a quoted header look unquoted.
  if (unmarked.starts_with("\xEF\xBB\xBF")) unmarked.remove_prefix(3);
  table.format.quote = table.format.separator == '\t' && !QuotedHeader(unmarked) ? '\0' : '"';
  table.headerLines = 1;
  table.rowType = "Occurrence";
  MemorySource line(firstLine);
  RowReader reader(line, table.format, name);
  if (reader.Next() != RowReader::Result::Row) {
    error = name + ":1: the header row cannot be read";
    return false;
  }
  int index = 0;
  for (std::string_view column : reader.Fields()) {
    std::string_view term = column;
    if (term.starts_with("\xEF\xBB\xBF")) term.remove_prefix(3);
    // The index advances for every column, even one with an empty name, so that later terms keep
    // their true positions.
    table.fields.push_back({TermName(term), index++, ""});
  }
  return true;
}

}  // namespace kvelan::tools

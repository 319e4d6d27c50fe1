#include "toolkit/dwc/archive.h"

#include <expat.h>
#include <zip.h>

#include <cstdio>
#include <cstring>

#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// The last part of a term's URI, or the name itself: ".../dwc/terms/decimalLatitude",
// "dwc:decimalLatitude" and "decimalLatitude" are one term.
std::string TermName(std::string_view uri) {
  const std::size_t cut = uri.find_last_of("/#:");
  if (cut != std::string_view::npos) uri.remove_prefix(cut + 1);
  while (!uri.empty() && (uri.front() == ' ' || uri.front() == '\t')) uri.remove_prefix(1);
  while (!uri.empty() && (uri.back() == ' ' || uri.back() == '\t')) uri.remove_suffix(1);
  return std::string(uri);
}

// "\t", "\n", "\r\n" and "\\t" as meta.xml writes them.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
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

std::string_view LocalName(const XML_Char* name) {
  std::string_view n(name);
  const std::size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

class MetaParser {
 public:
  MetaParser(const std::string& name, DwcTable& core, std::vector<DwcTable>& extensions)
      : name_(name), core_(core), extensions_(extensions), parser_(XML_ParserCreate(nullptr)) {
    XML_SetUserData(parser_, this);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetEntityDeclHandler(parser_, &EntityDeclaration);
    XML_SetElementHandler(parser_, &Start, &End);
    XML_SetCharacterDataHandler(parser_, &Characters);
  }
  ~MetaParser() { XML_ParserFree(parser_); }
  MetaParser(const MetaParser&) = delete;
  MetaParser& operator=(const MetaParser&) = delete;

  bool Parse(std::string_view text, std::string& error) {
    const auto status = XML_Parse(parser_, text.data(), static_cast<int>(text.size()), XML_TRUE);
    if (error_.empty() && status != XML_STATUS_OK)
      Fail(std::string("the XML does not parse: ") + XML_ErrorString(XML_GetErrorCode(parser_)));
    if (error_.empty() && !haveCore_) error_ = name_ + ": there is no <core> element";
    error = error_;
    return error_.empty();
  }

 private:
  void Fail(const std::string& message) {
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
    if (self->inLocation_ && self->text_.size() < 4096) self->text_.append(text, length);
  }

  void Open(std::string_view element, const XML_Char** attributes) {
    if (element == "core" || element == "extension") {
      if (table_) return Fail("<" + std::string(element) + "> inside another table");
      if (element == "core" && haveCore_) return Fail("a second <core>");
      if (element == "extension" && extensions_.size() >= 64) return Fail("too many extensions");
      haveCore_ = haveCore_ || element == "core";
      table_ = element == "core" ? &core_ : &extensions_.emplace_back();
      *table_ = DwcTable{};
      table_->format = {',', '"'};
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
      if (table_->location.empty()) table_->location = Trimmed(text_);
    } else if (element == "core" || element == "extension") {
      if (table_ && table_->location.empty()) Fail("the table names no file in <location>");
      table_ = nullptr;
    }
  }

  int Index(const XML_Char* text) {
    int value = 0;
    if (!SmallNumber(text, value)) Fail("the index \"" + Shown(text) + "\" is not a number");
    return value;
  }

  void TableAttribute(std::string_view name, const XML_Char* value) {
    const std::string text = Unescape(value);
    if (name == "fieldsTerminatedBy") {
      if (text.size() != 1) return Fail("fieldsTerminatedBy must be one character");
      table_->format.separator = text[0];
    } else if (name == "fieldsEnclosedBy") {
      if (text.size() > 1) return Fail("fieldsEnclosedBy must be one character or none");
      table_->format.quote = text.empty() ? 0 : text[0];
    } else if (name == "linesTerminatedBy") {
      if (text != "\n" && text != "\r\n") return Fail("linesTerminatedBy must be \\n or \\r\\n");
    } else if (name == "ignoreHeaderLines") {
      if (!SmallNumber(text, table_->headerLines)) Fail("ignoreHeaderLines is not a number");
    } else if (name == "rowType") {
      table_->rowType = TermName(text);
    } else if (name == "encoding") {
      std::string lower;
      for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower != "utf-8" && lower != "utf8" && lower != "us-ascii" && lower != "ascii")
        Fail("the encoding " + Shown(text) + " is not read; save the files as UTF-8");
    }
  }

  void FieldElement(const XML_Char** attributes) {
    if (table_->fields.size() >= 1000) return Fail("more than 1000 fields");
    DwcField field;
    for (int i = 0; attributes[i]; i += 2) {
      const std::string_view name(attributes[i]);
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

bool ReadAll(ByteSource& source, uint64_t limit, const std::string& name, std::string& text,
             std::string& error) {
  text.clear();
  char chunk[65536];
  for (;;) {
    std::size_t got = 0;
    if (!source.Read(chunk, sizeof chunk, got, error)) return false;
    if (got == 0) return true;
    text.append(chunk, got);
    if (text.size() > limit) {
      error = name + ": the file is larger than " + std::to_string(limit >> 20) + " MB";
      return false;
    }
  }
}

class FileSource : public ByteSource {
 public:
  FileSource(std::FILE* file, std::string name, uint64_t size)
      : file_(file), name_(std::move(name)), size_(size) {}
  ~FileSource() override { std::fclose(file_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override {
    got = std::fread(buffer, 1, capacity, file_);
    if (got == 0 && std::ferror(file_)) {
      error = name_ + ": the file cannot be read";
      return false;
    }
    return true;
  }
  uint64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  std::string name_;
  uint64_t size_;
};

std::unique_ptr<ByteSource> OpenFile(const fs::path& path, const std::string& name,
                                     std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = name + ": the file is missing";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = name + ": the file cannot be read";
    return nullptr;
  }
  const uint64_t size = fs::file_size(path, ec);
  return std::make_unique<FileSource>(file, name, ec ? 0 : size);
}

// --- an unpacked archive -------------------------------------------------------------------------
class FolderArchive : public DwcSource {
 public:
  explicit FolderArchive(const fs::path& root) : root_(root) {}
  bool Init(std::string& error) { return ReadDescriptor(NameOf("meta.xml"), error); }

  std::unique_ptr<ByteSource> OpenData(const std::string& location, std::string& error) override {
    if (!SafeLocation(location, error)) {
      error = NameOf("meta.xml") + ": " + error;
      return nullptr;
    }
    fs::path path = root_;
    std::error_code ec;
    for (const auto& part : fs::path(location)) {
      path /= part;
      if (fs::is_symlink(fs::symlink_status(path, ec))) {
        error = NameOf(location) + ": a symbolic link, which is not followed";
        return nullptr;
      }
    }
    return OpenFile(path, NameOf(location), error);
  }
  std::string NameOf(const std::string& location) const override {
    return (root_ / Shown(location, 1000)).string();
  }

 private:
  fs::path root_;
};

// --- a zip ---------------------------------------------------------------------------------------
struct ZipBudget {
  uint64_t inflated = 0;
};

class ZipEntrySource : public ByteSource {
 public:
  ZipEntrySource(zip_file_t* file, std::string name, uint64_t size, uint64_t packed,
                 ZipBudget& budget)
      : file_(file), name_(std::move(name)), size_(size), packed_(packed), budget_(budget) {}
  ~ZipEntrySource() override { zip_fclose(file_); }
  ZipEntrySource(const ZipEntrySource&) = delete;
  ZipEntrySource& operator=(const ZipEntrySource&) = delete;

  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override {
    const zip_int64_t n = zip_fread(file_, buffer, capacity);
    if (n < 0) {
      error =
          name_ + ": the data is damaged (" + zip_error_strerror(zip_file_get_error(file_)) + ")";
      return false;
    }
    got = static_cast<std::size_t>(n);
    inflated_ += got;
    budget_.inflated += got;
    return Within(error);
  }
  uint64_t Size() const override { return size_; }

 private:
  bool Within(std::string& error) const {
    if (inflated_ > size_) {
      error = name_ + ": the entry inflates beyond the size the zip gives it";
    } else if (inflated_ > zip_limits::kEntryBytes) {
      error = name_ + ": the entry inflates beyond " +
              std::to_string(zip_limits::kEntryBytes >> 30) + " GB";
    } else if (budget_.inflated > zip_limits::kTotalBytes) {
      error = name_ + ": the archive inflates beyond " +
              std::to_string(zip_limits::kTotalBytes >> 30) + " GB in all";
    } else if (inflated_ > zip_limits::kRatioFreeBytes &&
               inflated_ / zip_limits::kRatio > packed_) {
      error = name_ + ": the entry inflates more than " + std::to_string(zip_limits::kRatio) +
              " times its packed size, which no table does (a zip bomb?)";
    } else {
      return true;
    }
    return false;
  }

  zip_file_t* file_;
  std::string name_;
  uint64_t size_, packed_, inflated_ = 0;
  ZipBudget& budget_;
};

class ZipArchive : public DwcSource {
 public:
  ZipArchive(zip_t* zip, std::string name) : zip_(zip), name_(std::move(name)) {}
  ~ZipArchive() override { zip_discard(zip_); }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool Init(std::string& error) {
    if (zip_name_locate(zip_, "meta.xml", 0) >= 0) return ReadDescriptor(NameOf("meta.xml"), error);
    return SingleTable(error);
  }

  std::unique_ptr<ByteSource> OpenData(const std::string& location, std::string& error) override {
    if (!SafeLocation(location, error)) {
      error = NameOf("meta.xml") + ": " + error;
      return nullptr;
    }
    const zip_int64_t index = zip_name_locate(zip_, location.c_str(), 0);
    if (index < 0) {
      error = NameOf(location) + ": the file is missing";
      return nullptr;
    }
    return OpenIndex(static_cast<zip_uint64_t>(index), NameOf(location), error);
  }
  std::string NameOf(const std::string& location) const override {
    return name_ + "/" + Shown(location, 1000);
  }

 private:
  std::unique_ptr<ByteSource> OpenIndex(zip_uint64_t index, const std::string& name,
                                        std::string& error) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE)) {
      error = name + ": the entry cannot be read (" + zip_strerror(zip_) + ")";
      return nullptr;
    }
    if (st.size > zip_limits::kEntryBytes) {
      error = name + ": the entry would inflate to " + std::to_string(st.size >> 20) +
              " MB, more than the " + std::to_string(zip_limits::kEntryBytes >> 30) + " GB taken";
      return nullptr;
    }
    if (IsLink(index)) {
      error = name + ": a symbolic link, which is not followed";
      return nullptr;
    }
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (!file) {
      error = name + ": the entry cannot be read (" + zip_strerror(zip_) + ")";
      return nullptr;
    }
    return std::make_unique<ZipEntrySource>(file, name, st.size, st.comp_size, budget_);
  }

  // A link stored as unix tools store it: its target (which a folder's link would lead to) is its
  // content.
  bool IsLink(zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    constexpr zip_uint32_t kFileType = 0170000, kLink = 0120000;  // of the unix mode
    return zip_file_get_external_attributes(zip_, index, 0, &system, &attributes) == 0 &&
           system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileType) == kLink;
  }

  // An aggregator's simple download: a zip of one table.
  bool SingleTable(std::string& error) {
    zip_int64_t only = -1;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const char* entry = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
      if (!entry || std::string_view(entry).ends_with('/')) continue;
      if (only >= 0) {
        error = name_ + ": the archive has no meta.xml and more than one file";
        return false;
      }
      only = i;
    }
    if (only < 0) {
      error = name_ + ": the archive holds no file";
      return false;
    }
    const std::string location = zip_get_name(zip_, static_cast<zip_uint64_t>(only), 0);
    auto source = OpenIndex(static_cast<zip_uint64_t>(only), NameOf(location), error);
    if (!source) return false;
    RowReader reader(*source, {'\n', 0}, NameOf(location));
    if (reader.Next() != RowReader::Result::Row) {
      error = reader.Error().empty() ? NameOf(location) + ": the file is empty" : reader.Error();
      return false;
    }
    if (!TableFromHeader(reader.Fields().front(), NameOf(location), core_, error)) return false;
    core_.location = location;
    return true;
  }

  zip_t* zip_;
  std::string name_;
  ZipBudget budget_;
};

// --- a plain table -------------------------------------------------------------------------------
class PlainTable : public DwcSource {
 public:
  explicit PlainTable(const fs::path& path) : path_(path) {}
  bool Init(std::string& error) {
    auto source = OpenFile(path_, path_.string(), error);
    if (!source) return false;
    RowReader reader(*source, {'\n', 0}, path_.string());
    if (reader.Next() != RowReader::Result::Row) {
      error = reader.Error().empty() ? path_.string() + ": the file is empty" : reader.Error();
      return false;
    }
    if (!TableFromHeader(reader.Fields().front(), path_.string(), core_, error)) return false;
    core_.location = path_.filename().string();
    return true;
  }
  std::unique_ptr<ByteSource> OpenData(const std::string&, std::string& error) override {
    return OpenFile(path_, path_.string(), error);
  }
  std::string NameOf(const std::string&) const override { return path_.string(); }

 private:
  fs::path path_;
};

bool StartsAsZip(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char head[4] = {};
  const std::size_t got = std::fread(head, 1, 4, file);
  std::fclose(file);
  return got == 4 && head[0] == 'P' && head[1] == 'K' && (head[2] == 3 || head[2] == 5);
}

std::string NotAZip(const std::string& name, zip_error_t* e) {
  return name + ": not a zip archive, or cut short (" + zip_error_strerror(e) + ")";
}

std::unique_ptr<DwcSource> Archive(zip_t* zip, const std::string& name, std::string& error) {
  auto archive = std::make_unique<ZipArchive>(zip, name);
  if (!archive->Init(error)) return nullptr;
  return archive;
}

std::unique_ptr<DwcSource> OpenZip(const fs::path& path, std::string& error) {
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = NotAZip(path.string(), &e);
    zip_error_fini(&e);
    return nullptr;
  }
  return Archive(zip, path.string(), error);
}

}  // namespace

bool ParseMetaXml(std::string_view text, const std::string& name, DwcTable& core,
                  std::vector<DwcTable>& extensions, std::string& error) {
  core = DwcTable{};
  extensions.clear();
  MetaParser parser(name, core, extensions);
  return parser.Parse(text, error);
}

bool TableFromHeader(std::string_view firstLine, const std::string& name, DwcTable& table,
                     std::string& error) {
  if (firstLine.ends_with('\r')) firstLine.remove_suffix(1);
  std::size_t tabs = 0, semicolons = 0, commas = 0;
  for (char c : firstLine) tabs += c == '\t', semicolons += c == ';', commas += c == ',';
  table = DwcTable{};
  table.format.separator = tabs >= semicolons && tabs >= commas ? '\t'
                           : semicolons >= commas               ? ';'
                                                                : ',';
  // Aggregators write tab-separated tables without quoting, where a field may well begin with
  // a quote; spreadsheets quote their comma- and semicolon-separated ones.
  table.format.quote = table.format.separator == '\t' ? '\0' : '"';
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
    table.fields.push_back({TermName(term), index++, ""});
  }
  return true;
}

bool SafeLocation(const std::string& location, std::string& error) {
  const fs::path path(location);
  bool plain = !location.empty() && !path.is_absolute() && location.find('\\') == std::string::npos;
  for (const auto& part : path) plain = plain && !part.empty() && part != "." && part != "..";
  if (!plain)
    error = "the location \"" + Shown(location) + "\" is not a plain name inside the archive";
  return plain;
}

bool DwcSource::ReadWhole(const std::string& location, std::string& text, std::string& error) {
  auto source = OpenData(location, error);
  return source && ReadAll(*source, zip_limits::kDescriptorBytes, NameOf(location), text, error);
}

bool DwcSource::ReadDescriptor(const std::string& name, std::string& error) {
  std::string text;
  if (!ReadWhole("meta.xml", text, error)) return false;
  return ParseMetaXml(text, name, core_, extensions_, error);
}

std::unique_ptr<DwcSource> DwcSource::Open(const fs::path& path, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    if (!fs::exists(path / "meta.xml", ec)) {
      error = path.string() + ": the folder has no meta.xml";
      return nullptr;
    }
    auto archive = std::make_unique<FolderArchive>(path);
    if (!archive->Init(error)) return nullptr;
    return archive;
  }
  if (!fs::is_regular_file(path, ec)) {
    error = path.string() + ": there is no such file or folder";
    return nullptr;
  }
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (StartsAsZip(path) || extension == ".zip") return OpenZip(path, error);
  auto table = std::make_unique<PlainTable>(path);
  if (!table->Init(error)) return nullptr;
  return table;
}

std::unique_ptr<DwcSource> DwcSource::OpenZipBytes(std::string_view bytes, const std::string& name,
                                                   std::string& error) {
  zip_error_t e;
  zip_error_init(&e);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &e);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
  if (!zip) {
    if (source) zip_source_free(source);
    error = NotAZip(name, &e);
    zip_error_fini(&e);
    return nullptr;
  }
  zip_error_fini(&e);
  return Archive(zip, name, error);
}

}  // namespace kvelan::tools

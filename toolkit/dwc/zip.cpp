/*
 * Serves the files inside a zip archive as byte streams, whether the archive is on disk or in
 * memory. Opening it either reads the descriptor meta.xml or, without one, takes the single file
 * as the table. An entry's bytes pass through a chain: libzip delivers them, an inflater unpacks
 * them if they come packed, and an outer layer counts the result against the limits. The total is
 * counted in the archive object, so a stream must not outlive the archive that opened it.
 */
#include <zip.h>

#include <string_view>

#include "toolkit/dwc/inflate.h"
#include "toolkit/dwc/sources.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// One count for the whole archive, shared by reference with each open entry. It only grows, so an
// entry that is read twice counts twice.
struct ZipBudget {
  uint64_t inflated = 0;
};

// The bytes libzip gives of an entry: inflated by it, or as they are packed.
class ZipFileBytes : public ByteSource {
 public:
  // Takes ownership of file; the destructor closes it.
  ZipFileBytes(zip_file_t* file, std::string name) : file_(file), name_(std::move(name)) {}
  ~ZipFileBytes() override { zip_fclose(file_); }
  ZipFileBytes(const ZipFileBytes&) = delete;
  ZipFileBytes& operator=(const ZipFileBytes&) = delete;

  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override {
    // zip_fread gives 0 at the end of the entry, which is also how ByteSource marks the end, and a
    // negative number on failure.
    const zip_int64_t n = zip_fread(file_, buffer, capacity);
    if (n < 0) {
      error =
          name_ + ": the data is damaged (" + zip_error_strerror(zip_file_get_error(file_)) + ")";
      return false;
    }
    got = static_cast<std::size_t>(n);
    return true;
  }

 private:
  zip_file_t* file_;
  std::string name_;
};

// An entry's content within the limits against zip bombs.
class ZipEntrySource : public ByteSource {
 public:
  ZipEntrySource(std::unique_ptr<ByteSource> content, std::string name, uint64_t size,
                 uint64_t packed, ZipBudget& budget)
      : content_(std::move(content)),
        name_(std::move(name)),
        size_(size),
        packed_(packed),
        budget_(budget) {}

  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override {
    // The limits are checked after the bytes are in the buffer, so what a failing Read delivered
    // must be dropped by the caller.
    if (!content_->Read(buffer, capacity, got, error)) return false;
    inflated_ += got;
    budget_.inflated += got;
    return Within(error);
  }
  uint64_t Size() const override { return size_; }

 private:
  bool Within(std::string& error) const {
    // Holds the stream to the size in the zip's directory, the same number OpenIndex compared with
    // the entry limit before opening it.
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
      // The division avoids the overflow that packed_ times the ratio could give, and it rounds
      // down: were kRatio 100, an entry of 10 packed bytes would pass at 1099 bytes and fail at
      // 1100, once past kRatioFreeBytes.
      error = name_ + ": the entry inflates more than " + std::to_string(zip_limits::kRatio) +
              " times its packed size, which no table does (a zip bomb?)";
    } else {
      return true;
    }
    return false;
  }

  std::unique_ptr<ByteSource> content_;
  std::string name_;
  uint64_t size_, packed_, inflated_ = 0;
  ZipBudget& budget_;
};

class ZipArchive : public DwcSource {
 public:
  // Takes ownership of zip; zip_discard in the destructor releases it without writing anything.
  ZipArchive(zip_t* zip, std::string name, const std::string& encoding)
      : DwcSource(encoding), zip_(zip), name_(std::move(name)) {}
  ~ZipArchive() override { zip_discard(zip_); }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool Init(std::string& error) {
    // Flags of 0 ask for the exact name, case included, so only a meta.xml at the top of the
    // archive counts.
    if (zip_name_locate(zip_, "meta.xml", 0) >= 0) return ReadDescriptor(NameOf("meta.xml"), error);
    return SingleTable(error);
  }

  std::unique_ptr<ByteSource> OpenBytes(const std::string& location, std::string& error) override {
    // The location is checked before it is looked up, and the message names meta.xml as the place
    // the location comes from.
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
    // Both sizes must be known, because the limits in ZipEntrySource are computed from them.
    if (zip_stat_index(zip_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE)) {
      error = name + ": the entry cannot be read (" + zip_strerror(zip_) + ")";
      return nullptr;
    }
    // Refuses by the declared size, before any byte is inflated.
    if (st.size > zip_limits::kEntryBytes) {
      error = name + ": the entry would inflate to " + std::to_string(st.size >> 20) +
              " MB, more than the " + std::to_string(zip_limits::kEntryBytes >> 30) + " GB taken";
      return nullptr;
    }
    if (IsLink(index)) {
      error = name + ": a symbolic link, which is not followed";
      return nullptr;
    }
    // Deflate, nearly every zip's method, is inflated by ISA-L; libzip reads the others (a
    // stored entry straight) and checks their CRC itself.
    const bool deflated = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_DEFLATE &&
                          (st.valid & ZIP_STAT_CRC) && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                          st.encryption_method == ZIP_EM_NONE;
    // ZIP_FL_COMPRESSED makes libzip hand out the packed bytes untouched. That is why the CRC must
    // be known, for InflateSource to receive, and why an encrypted entry goes the other way: its
    // raw bytes would be no deflate stream.
    zip_file_t* file = zip_fopen_index(zip_, index, deflated ? ZIP_FL_COMPRESSED : 0);
    if (!file) {
      error = name + ": the entry cannot be read (" + zip_strerror(zip_) + ")";
      return nullptr;
    }
    // Wrapped at once, so that file is closed on each way out from here.
    std::unique_ptr<ByteSource> content = std::make_unique<ZipFileBytes>(file, name);
    if (deflated)
      content = std::make_unique<InflateSource>(std::move(content), st.crc, st.size, name);
    // This layer goes outermost so that it counts inflated bytes, not packed ones.
    return std::make_unique<ZipEntrySource>(std::move(content), name, st.size, st.comp_size,
                                            budget_);
  }

  // A link stored as unix tools store it: its target (which a folder's link would lead to) is its
  // content.
  bool IsLink(zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    constexpr zip_uint32_t kFileType = 0170000, kLink = 0120000;  // of the unix mode
    // The upper 16 bits hold the unix mode: 0120777 masked with 0170000 gives 0120000, a link,
    // while 0100644 gives 0100000, a regular file. An entry whose attributes cannot be read counts
    // as no link.
    return zip_file_get_external_attributes(zip_, index, 0, &system, &attributes) == 0 &&
           system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileType) == kLink;
  }

  // An aggregator's simple download: a zip of one table.
  bool SingleTable(std::string& error) {
    zip_int64_t only = -1;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const char* entry = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
      // Folder entries end with a slash and do not count: an archive of "data/" and
      // "data/finds.csv" still holds one file.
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
    // Copied into a string, since the pointer belongs to libzip.
    const std::string location = zip_get_name(zip_, static_cast<zip_uint64_t>(only), 0);
    auto source = OpenIndex(static_cast<zip_uint64_t>(only), NameOf(location), error);
    if (!source || !ReadHeader(std::move(source), NameOf(location), error)) return false;
    core_.location = location;
    return true;
  }

  zip_t* zip_;
  std::string name_;
  ZipBudget budget_;
};

std::string NotAZip(const std::string& name, zip_error_t* e) {
  return name + ": not a zip archive, or cut short (" + zip_error_strerror(e) + ")";
}

std::unique_ptr<DwcSource> Archive(zip_t* zip, const std::string& name, const std::string& encoding,
                                   std::string& error) {
  // The archive object owns zip from here on, so a failing Init releases it through the
  // destructor.
  auto archive = std::make_unique<ZipArchive>(zip, name, encoding);
  if (!archive->Init(error)) return nullptr;
  return archive;
}

}  // namespace

std::unique_ptr<DwcSource> OpenZip(const fs::path& path, const std::string& encoding,
                                   std::string& error) {
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    // zip_open reports a bare code; it is wrapped in a zip_error_t so that both ways of opening
    // share one message.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = NotAZip(path.string(), &e);
    zip_error_fini(&e);
    return nullptr;
  }
  return Archive(zip, path.string(), encoding, error);
}

std::unique_ptr<DwcSource> DwcSource::OpenZipBytes(std::string_view bytes, const std::string& name,
                                                   std::string& error) {
  zip_error_t e;
  zip_error_init(&e);
  // The 0 tells libzip not to free the bytes. It does not copy them either, so they must stay
  // alive as long as the returned source.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &e);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
  if (!zip) {
    // The open takes over the source only when it succeeds; after a failure it still has to be
    // freed here.
    if (source) zip_source_free(source);
    error = NotAZip(name, &e);
    zip_error_fini(&e);
    return nullptr;
  }
  zip_error_fini(&e);
  return Archive(zip, name, "", error);
}

}  // namespace kvelan::tools

/*
 * Exports the finds of a source folder as a Darwin Core Archive: a table, its descriptor and its
 * metadata, zipped together. ExportDarwinCore checks the paths, loads the georeference and the
 * dataset, and stops at the first stage that reports a problem. The three texts are then built and
 * zipped in memory, written to a temporary file and renamed into place, so a failed run leaves no
 * half-written archive under the final name. One time value supplies both the publication date and
 * the entry times.
 */
#include "toolkit/export/archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "platform/cp866.h"
#include "shell/main_screen.h"
#include "toolkit/source/source.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// The zip code passes pointers to name and content to libzip, so the entries must stay unchanged
// until the archive is closed.
struct ArchiveEntry {
  const char* name;
  std::string content;
};

// The herbaria of the finds, the most frequent first.
std::vector<std::string> Herbaria(const Dataset& dataset) {
  // The map yields the names in byte order, and the stable sort keeps that order among equal
  // counts: A 2, B 5, C 2 becomes B, A, C.
  std::map<std::string, int> count;
  for (const Species& s : dataset.species)
    for (const Locality& l : s.localities)
      if (l.herbarium.find_first_not_of(' ') != std::string::npos) ++count[l.herbarium];
  std::vector<std::pair<std::string, int>> ordered(count.begin(), count.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> names;
  for (const auto& [name, n] : ordered) names.push_back(Utf8FromCp866(name));
  return names;
}

std::string Joined(const std::vector<std::string>& texts, const char* separator) {
  std::string joined;
  // The separator goes before a text once something has been joined, so leading empty texts add
  // none.
  for (const std::string& text : texts) joined += (joined.empty() ? "" : separator) + text;
  return joined;
}

std::string IsoDay(std::time_t when) {
  // UTC, so the day does not depend on the machine's time zone. If the time cannot be converted,
  // the text keeps its initial date.
  const std::tm* day = std::gmtime(&when);
  char text[16] = "1970-01-01";
  if (day) std::strftime(text, sizeof text, "%Y-%m-%d", day);
  return text;
}

// The zip of the entries, made in memory so that only whole archives reach the disk.
bool ZipBytes(const std::vector<ArchiveEntry>& entries, std::time_t when, std::string& bytes,
              std::string& error) {
  zip_error_t failure;
  zip_error_init(&failure);
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &failure);
  zip_t* zip = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &failure) : nullptr;
  // Releases whatever is held at the moment of the call. It captures by reference, so it sees the
  // current values of zip and memory, and the message has to be in failure before it runs.
  auto fail = [&](const char* what) {
    error = std::string(what) + " (" + zip_error_strerror(&failure) + ")";
    zip_error_fini(&failure);
    if (zip) zip_discard(zip);
    if (memory) zip_source_free(memory);
    return false;
  };
  if (!zip) return fail("the archive cannot be made");
  zip_source_keep(memory);  // the archive's bytes stay in it after zip_close
  for (const ArchiveEntry& e : entries) {
    // The content is referenced, not copied; libzip reads it only when zip_close compresses the
    // entries.
    zip_source_t* content = zip_source_buffer(zip, e.content.data(), e.content.size(), 0);
    const zip_int64_t index = content ? zip_file_add(zip, e.name, content, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // zip_file_add takes over the source only on success, so a refused one is freed here; a null
      // pointer is harmless.
      zip_source_free(content);
      zip_error_set(&failure, zip_error_code_zip(zip_get_error(zip)), 0);
      return fail("the archive cannot be made");
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zip, i, ZIP_CM_DEFLATE, 9);
    // Ties the entry's time to the caller's value instead of the moment of the run.
    zip_file_set_mtime(zip, i, when, 0);
  }
  // A failed close leaves the archive open, so fail still has to discard it.
  if (zip_close(zip) < 0) {
    zip_error_set(&failure, zip_error_code_zip(zip_get_error(zip)), 0);
    return fail("the archive cannot be made");
  }
  // zip_close has already freed the archive; with the pointer cleared, a later fail does not
  // discard it again.
  zip = nullptr;
  if (zip_source_open(memory) < 0) return fail("the archive cannot be read back");
  // Seeking to the end and asking for the position gives the size. A negative answer becomes an
  // empty buffer here and a failure at the read below.
  zip_source_seek(memory, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(memory);
  zip_source_seek(memory, 0, SEEK_SET);
  bytes.assign(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)), '\0');
  const bool read = size >= 0 && zip_source_read(memory, bytes.data(), bytes.size()) == size;
  zip_source_close(memory);
  if (!read) return fail("the archive cannot be read back");
  zip_source_free(memory);
  zip_error_fini(&failure);
  return true;
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so a disk that fills up at the last moment still shows in the
  // state returned; a file that did not open shows there too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::string OccurrenceText(const std::vector<OccurrenceRow>& rows) {
  std::string text;
  auto line = [&text](const auto& fields) {
    bool first = true;
    for (const auto& field : fields) {
      if (!first) text += '\t';
      text += TsvField(field);
      first = false;
    }
    text += '\n';
  };
  // The header line comes from the same list that numbers the columns in MetaXml, which declares
  // one header line to ignore.
  line(kOccurrenceTerms);
  for (const OccurrenceRow& row : rows) line(row);
  return text;
}

// The descriptor declares tabs between fields and no enclosing quotes, so a raw tab or line break
// inside a field would shift the columns. Column 0 is named as the record's id, so the first term
// in kOccurrenceTerms has to identify the row.
std::string MetaXml() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<archive xmlns=\"http://rs.tdwg.org/dwc/text/\" metadata=\"eml.xml\">\n"
      "  <core encoding=\"UTF-8\" fieldsTerminatedBy=\"\\t\" linesTerminatedBy=\"\\n\" "
      "fieldsEnclosedBy=\"\" ignoreHeaderLines=\"1\" "
      "rowType=\"http://rs.tdwg.org/dwc/terms/Occurrence\">\n"
      "    <files>\n"
      "      <location>occurrence.txt</location>\n"
      "    </files>\n"
      "    <id index=\"0\"/>\n";
  for (std::size_t i = 0; i < kOccurrenceTerms.size(); ++i)
    xml += "    <field index=\"" + std::to_string(i) + "\" term=\"" +
           std::string(kDarwinCoreTerms) + std::string(kOccurrenceTerms[i]) + "\"/>\n";
  return xml + "  </core>\n</archive>\n";
}

std::string EmlXml(const Dataset& dataset, const std::string& date) {
  const std::string title = Utf8FromCp866(shell::kProgramTitle);
  std::vector<std::string> latinNames;
  int finds = 0, species = 0;
  for (const Species& s : dataset.species) {
    latinNames.push_back(Utf8FromCp866(s.latin));
    finds += static_cast<int>(s.localities.size());
    // Only species with finds are counted, though all names go into latinNames: species with 2, 0
    // and 5 localities give 7 finds of 2 species.
    species += s.localities.empty() ? 0 : 1;
  }
  const std::vector<std::string> herbaria = Herbaria(dataset);
  std::string party = "";
  if (!herbaria.empty())
    party += "      <organizationName>" + XmlText(Joined(herbaria, ", ")) + "</organizationName>\n";
  party += "      <positionName>Curator of the reference " + XmlText(title) + "</positionName>\n";
  // Built as plain text and escaped once, where it is inserted; escaping the title here as well
  // would double the entities.
  const std::string description =
      "Herbarium specimens of the reference " + title + ": " + std::to_string(finds) +
      " finds of " + std::to_string(species) + " species" +
      (herbaria.empty() ? std::string() : ", kept in " + Joined(herbaria, ", ")) +
      ". Each find was placed on the reference's 416 x 310 region map; its coordinates are the "
      "centre of its map pixel, and coordinateUncertaintyInMeters covers the whole pixel. The "
      "place, date, collector and sheet number are those of the label.";
  // The title and the names together make the digest in packageId, so it changes with either of
  // them or with their order, but not with the finds.
  latinNames.insert(latinNames.begin(), title);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<eml:eml xmlns:eml=\"eml://ecoinformatics.org/eml-2.1.1\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"eml://ecoinformatics.org/eml-2.1.1 "
         "http://rs.gbif.org/schema/eml-gbif-profile/1.1/eml.xsd\" packageId=\"kvelan-" +
         TextDigest(latinNames) +
         "\" system=\"http://gbif.org\" scope=\"system\" xml:lang=\"en\">\n"
         "  <dataset>\n"
         "    <title xml:lang=\"ru\">" +
         XmlText(title) +
         "</title>\n"
         "    <creator>\n" +
         party +
         "    </creator>\n"
         "    <metadataProvider>\n" +
         party +
         "    </metadataProvider>\n"
         "    <pubDate>" +
         XmlText(date) +
         "</pubDate>\n"
         "    <language>rus</language>\n"
         "    <abstract>\n"
         "      <para>" +
         XmlText(description) +
         "</para>\n"
         "    </abstract>\n"
         "    <contact>\n" +
         party +
         "    </contact>\n"
         "  </dataset>\n"
         "</eml:eml>\n";
}

std::time_t ExportTime() {
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  const long long seconds = fixed ? std::strtoll(fixed, &end, 10) : 0;
  // The whole value must be a number that is not negative: "1700000000" is taken, while "12x" and
  // "-5" fall back to the clock. The test of *fixed stops an empty value from passing as 0, which
  // would date the archive 1970.
  if (fixed && *fixed && end && *end == '\0' && seconds >= 0)
    return static_cast<std::time_t>(seconds);
  return std::time(nullptr);
}

bool WriteDarwinCoreArchive(const Dataset& dataset, Georeference& georeference,
                            const fs::path& archive, std::time_t when, std::string& error) {
  std::vector<OccurrenceRow> rows;
  if (!OccurrenceRows(dataset, georeference, rows, error)) return false;
  const std::vector<ArchiveEntry> entries = {{"meta.xml", MetaXml()},
                                             {"eml.xml", EmlXml(dataset, IsoDay(when))},
                                             {"occurrence.txt", OccurrenceText(rows)}};
  std::string bytes;
  if (!ZipBytes(entries, when, bytes, error)) {
    error = archive.string() + ": " + error;
    return false;
  }
  // Placed in the folder of the target, so that the rename stays within one file system; finds.zip
  // is first written as .finds.zip.part.
  const fs::path temporary = archive.parent_path() / ("." + archive.filename().string() + ".part");
  std::error_code ec;
  if (!WriteWhole(temporary, bytes)) {
    fs::remove(temporary, ec);
    error = archive.string() + ": the archive cannot be written";
    return false;
  }
  fs::rename(temporary, archive, ec);
  if (!ec) return true;
  // The message is taken before the cleanup, because remove overwrites ec.
  error = archive.string() + ": " + ec.message();
  fs::remove(temporary, ec);
  return false;
}

// Returns the problems as lines, empty on success; report is written only then.
std::vector<std::string> ExportDarwinCore(const fs::path& source, const fs::path& archive,
                                          std::string& report) {
  if (!fs::is_directory(source)) return {source.string() + ": the source folder is missing"};
  // A path that ends in a slash has an empty filename and is refused like an existing folder.
  if (archive.filename().empty() || fs::is_directory(archive))
    return {archive.string() + ": a folder; name the archive's file, e.g. finds.zip"};
  std::string error;
  auto georeference = Georeference::Load(source / "resources", error);
  if (!georeference)
    return {error + "; without it the finds have no latitude and longitude for the archive"};
  Dataset dataset;
  Problems problems;
  ReadSource(source, dataset, problems);
  // Any problem in the source stops the export, so no archive is made from partly read data.
  if (!problems.Empty()) return problems.Lines();
  int finds = 0, species = 0;
  for (const Species& s : dataset.species) {
    finds += static_cast<int>(s.localities.size());
    species += s.localities.empty() ? 0 : 1;
  }
  if (finds == 0) return {(source / "localities.csv").string() + ": there are no finds to export"};
  if (!WriteDarwinCoreArchive(dataset, *georeference, archive, ExportTime(), error)) return {error};
  report = archive.string() + ": " + std::to_string(finds) + " finds of " +
           std::to_string(species) + " species as a Darwin Core Archive (meta.xml, eml.xml, " +
           "occurrence.txt)";
  return {};
}

}  // namespace kvelan::tools

// What a Darwin Core download says of its tables: the descriptor meta.xml of an archive, or the
// header line of a plain table, read into the columns of each table and their terms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/dwc/rows.h"

namespace kvelan::tools {

// One column of a data file: its term (the last part of the term's URI) with the index of its
// column, or -1 with the default value that every row has.
struct DwcField {
  std::string term;
  int index = -1;
  std::string value;
};

// One data file of the archive: the core or an extension.
struct DwcTable {
  std::string rowType;  // the last part of its URI: "Occurrence", "Taxon", "VernacularName"
  std::string location;
  RowFormat format;
  std::string encoding;  // as meta.xml declares it; empty for none
  int headerLines = 0;
  int idIndex = -1;  // the id of the core, the coreid of an extension
  std::vector<DwcField> fields;
};

// Parses meta.xml; false with "NAME:LINE: message" in error. The XML may declare no entities.
bool ParseMetaXml(std::string_view text, const std::string& name, DwcTable& core,
                  std::vector<DwcTable>& extensions, std::string& error);

// A plain table's columns from its header line: tab-separated and not quoted unless every field of
// the header is, or semicolon or comma separated and quoted as spreadsheets do.
bool TableFromHeader(std::string_view firstLine, const std::string& name, DwcTable& table,
                     std::string& error);

}  // namespace kvelan::tools

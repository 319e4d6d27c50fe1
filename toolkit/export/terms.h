// The finds of a dataset as Darwin Core occurrences: one row of terms per find, the date forms of
// a label in ISO 8601, stable identifiers, and the escaping of texts for a tab-separated table,
// JSON and XML. Every text here is UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/georef/georef.h"

namespace kvelan::tools {

// The columns of occurrence.txt, in order; every name is a term of http://rs.tdwg.org/dwc/terms/.
inline constexpr std::array<std::string_view, 19> kOccurrenceTerms = {
    "occurrenceID",
    "basisOfRecord",
    "institutionCode",
    "catalogNumber",
    "recordedBy",
    "eventDate",
    "verbatimEventDate",
    "year",
    "scientificName",
    "scientificNameAuthorship",
    "vernacularName",
    "kingdom",
    "locality",
    "decimalLatitude",
    "decimalLongitude",
    "geodeticDatum",
    "coordinateUncertaintyInMeters",
    "georeferenceRemarks",
    "dynamicProperties"};
inline constexpr std::string_view kDarwinCoreTerms = "http://rs.tdwg.org/dwc/terms/";

using OccurrenceRow = std::array<std::string, kOccurrenceTerms.size()>;

// The column of a term in kOccurrenceTerms.
constexpr std::size_t TermIndex(std::string_view term) {
  std::size_t i = 0;
  while (i < kOccurrenceTerms.size() && kOccurrenceTerms[i] != term) ++i;
  return i;
}

// ISO 8601 of a date written in one of the label forms: "12.05.1985" (or "12.V.1985"),
// "05.1985", "IX.1987", "1985" and "1985-1986", each optionally followed by "г."; "" for any
// other text or an impossible day.
std::string IsoEventDate(std::string_view date);

// A 16-hex-digit digest of the texts, the same for the same texts on every machine.
std::string TextDigest(const std::vector<std::string>& texts);

// occurrenceID of each find, in the order given: "HERBARIUM:NUMBER", or "find:DIGEST" of the
// find's fields where either is missing. A repeated identifier gets "/2", "/3", ... after it, so
// that every one is unique in the list and the first keeps its plain form.
std::vector<std::string> OccurrenceIds(const Dataset& dataset);

// The place lines joined for a reader: blank lines left out, ", " between the others unless a
// line already ends with a punctuation mark.
std::string JoinedPlace(const std::array<std::string, 3>& lines);

// A field of the tab-separated table: tabs, line breaks and other control characters become
// blanks.
std::string TsvField(std::string_view text);
// A JSON string literal, quotes included.
std::string JsonString(std::string_view text);
// Text for XML content or a quoted attribute: & < > " escaped, control characters as blanks.
std::string XmlText(std::string_view text);

// One row per find, species by species in catalogue order and in their own order within a
// species. False with error when a find's pixel has no place on the Earth through the georeference.
bool OccurrenceRows(const Dataset& dataset, Georeference& georeference,
                    std::vector<OccurrenceRow>& rows, std::string& error);

}  // namespace kvelan::tools

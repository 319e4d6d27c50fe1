/*
 * Decides whether a record can be put on the map, and at which pixel. Place runs its checks in a
 * fixed order, and the first that fails gives the reason and ends the work, so a record is set
 * aside for one reason only. The pixel is for use only when it returns true.
 */
#include "toolkit/import/place.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "toolkit/dwc/fields.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

bool PreservedSpecimen(std::string_view basis) {
  constexpr std::string_view kWord = "preservedspecimen";
  std::size_t at = 0;
  for (char c : basis) {
    if (c == '_' || c == ' ') continue;
    // Asked of every record: ASCII letters lowered inline, as tolower does in the C locale.
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // The size is tested first, so a longer word such as "PreservedSpecimens" fails without
    // reading past kWord.
    if (at == kWord.size() || lower != kWord[at]) return false;
    ++at;
  }
  return at == kWord.size();
}

bool Coordinate(std::string_view text, double& value) {
  text = Trimmed(text);
  // Declared out here because text may view it until the parse is done.
  std::string withPoint;
  // "55,75" becomes "55.75". In "1,234.5" the comma stays, the parse stops at it and the text is
  // refused.
  if (text.find(',') != std::string_view::npos && text.find('.') == std::string_view::npos) {
    withPoint.assign(text);
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    text = withPoint;
  }
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

std::string Quoted(std::string_view text) { return "\"" + Shown(text, 60) + "\""; }

bool Placer::Place(const TermRow& row, int& x, int& y, Reason& reason, std::string& detail) {
  detail.clear();
  if (!allRecords_ && row.Has(Term::kBasisOfRecord) &&
      !PreservedSpecimen(row[Term::kBasisOfRecord])) {
    reason = kNotSpecimen, detail = Quoted(row[Term::kBasisOfRecord]);
    return false;
  }
  const std::string_view latText = row[Term::kDecimalLatitude];
  const std::string_view lonText = row[Term::kDecimalLongitude];
  // Tested before parsing, or an empty field would be reported as coordinates that are not
  // numbers.
  if (Trimmed(latText).empty() || Trimmed(lonText).empty()) return reason = kNoCoordinates, false;
  double latitude = 0, longitude = 0;
  if (!Coordinate(latText, latitude) || !Coordinate(lonText, longitude)) {
    reason = kNotNumbers;
    detail = "decimalLatitude " + Quoted(latText) + ", decimalLongitude " + Quoted(lonText);
    return false;
  }
  const std::string datum(Trimmed(row[Term::kGeodeticDatum]));
  const auto placing = georef_.PixelOf(latitude, longitude, datum, x, y);
  if (placing == Georeference::Placing::Unknown) {
    reason = kUnknownDatum, detail = Quoted(datum);
    return false;
  }
  if (placing == Georeference::Placing::Outside) return reason = kOutside, false;
  return true;
}

}  // namespace kvelan::tools

/*
 * Reduces a scientific name to its canonical form without authors. CanonicalName first tries to
 * cut the given authorship off the end, and falls back to ParsedName, which walks the words from
 * genus to epithet to rank and leaves out what it does not recognise.
 */
#include "toolkit/dwc/names.h"

#include <algorithm>
#include <vector>

#include "toolkit/dwc/fields.h"

namespace kvelan::tools {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool IsEpithet(std::string_view w) {
  if (w.empty() || !IsLower(w[0])) return false;
  return std::all_of(w.begin(), w.end(), [](char c) { return IsLower(c) || c == '-'; });
}

// The rank marker as written in a name, or "" for a word that is not one.
std::string_view RankMarker(std::string_view w) {
  if (w == "subsp." || w == "ssp." || w == "subsp") return "subsp.";
  if (w == "var." || w == "var") return "var.";
  if (w == "subvar.") return "subvar.";
  if (w == "f." || w == "fo." || w == "forma") return "f.";
  if (w == "subf.") return "subf.";
  return "";
}

}  // namespace

std::string ParsedName(std::string_view scientificName) {
  const std::vector<std::string_view> words = Words(scientificName);
  std::size_t i = 0;
  std::string name;
  if (i < words.size() && (words[i] == "×" || words[i] == "x")) name = "× ", ++i;
  // Without a capitalised genus there is no name, and the result is empty.
  if (i >= words.size() || !IsUpper(words[i][0])) return "";
  name += words[i++];
  // "Salix × rubens Schrank" gives "Salix × rubens"; the sign counts only before an epithet.
  if (i < words.size() && (words[i] == "×" || words[i] == "x") && i + 1 < words.size() &&
      IsEpithet(words[i + 1]))
    name += " ×", ++i;
  if (i >= words.size() || !IsEpithet(words[i])) return name;
  name += " " + std::string(words[i++]);
  // Authors may stand before the rank, so words are skipped until a marker with an epithet after
  // it: "Festuca ovina L. var. glauca" gives "Festuca ovina var. glauca".
  for (; i + 1 < words.size(); ++i) {
    const std::string_view marker = RankMarker(words[i]);
    if (!marker.empty() && IsEpithet(words[i + 1]))
      return name + " " + std::string(marker) + " " + std::string(words[i + 1]);
  }
  return name;
}

std::string CanonicalName(std::string_view scientificName, std::string_view authorship) {
  scientificName = Trimmed(scientificName);
  authorship = Trimmed(authorship);
  if (!authorship.empty() && scientificName.size() > authorship.size() &&
      scientificName.ends_with(authorship)) {
    const std::string_view rest =
        scientificName.substr(0, scientificName.size() - authorship.size());
    // The space shows that the authorship began a word: "Mill." is cut from "Abies alba Mill.",
    // but "ill." is not.
    if (rest.ends_with(' ')) return std::string(Trimmed(rest));
  }
  return ParsedName(scientificName);
}

}  // namespace kvelan::tools

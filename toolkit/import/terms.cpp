/*
 * Row types and term values are compared in folded form, and the core table is checked for its row
 * type and needed columns before occurrences are read from it.
 */
#include "toolkit/import/terms.h"

#include <cctype>

#include "toolkit/source/text.h"

namespace kvelan::tools {

std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool CheckOccurrenceCore(const DwcSource& archive, std::string& error) {
  const DwcTable& core = archive.Core();
  // A core that states no row type passes here and is judged by its columns alone.
  if (!core.rowType.empty() && Folded(core.rowType) != "occurrence") {
    error = archive.NameOf("meta.xml") + ": the core holds " + Shown(core.rowType) +
            " rows; the import reads occurrences";
    return false;
  }
  const TermColumns columns(core);
  if (!columns.Has(Term::kDecimalLatitude) || !columns.Has(Term::kDecimalLongitude) ||
      (!columns.Has(Term::kScientificName) && !columns.Has(Term::kSpecies))) {
    error = archive.NameOf(core.location) +
            ": no columns decimalLatitude, decimalLongitude and scientificName (or species); "
            "is this a Darwin Core occurrence table?";
    return false;
  }
  return true;
}

}  // namespace kvelan::tools

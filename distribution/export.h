// The text export of a marked territory: its statistics, a bar line per species and every
// label, in code page 866 with CR LF line ends, into "_KVELEXP.TXT" in the current directory.
#pragma once

#include <string>
#include <string_view>

namespace kvelan::distribution {

inline constexpr char kExportFile[] = "_KVELEXP.TXT";
// Written first and renamed over the export once it is complete, so that a failure leaves the
// previous export as it was.
inline constexpr char kExportTemporaryFile[] = "_KVELEXP.$$$";

// The "Экспорт" button of the territory's window, whose state it writes. After a failure it says
// so in a message box and returns false with the pointer hidden: the caller draws its window
// again. Otherwise it returns true with the pointer shown and the screen unchanged.
bool ExportTerritory();

// The file's bytes from the territory's window's state.
std::string ExportText();
// One species' bar line: the name, blanks to column 39 (none after a name of more than 33
// characters), a full block for each find, a blank and the count.
std::string ExportBarLine(std::string_view name, int count);
// Writes the text as the export file; false when it could not be written whole.
bool WriteExportFile(std::string_view text);

}  // namespace kvelan::distribution

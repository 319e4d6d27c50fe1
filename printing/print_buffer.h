// The print buffer: a print run composes the whole printer stream, commands and data, in the file
// PRNBUFF.$$$ of the current directory before anything is sent. The writer operations append to
// the open buffer and check every write at once; a failure ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cp866.h"

namespace kvelan::printing {

inline constexpr const char* kPrintBufferName = "PRNBUFF.$$$";

// The two messages of a failed buffer access, one letter apart. The first is the writer
// operations' own, also that of the dot-matrix species run; the second that of the laser raster
// rows, of the laser species run and of both article runs.
inline constexpr std::string_view kBufferFailure = "Ошибка Обращение К Буферу Принтера"_cp;
inline constexpr std::string_view kLaserBufferFailure = "Ошибка Обращения К Буферу Принтера"_cp;

// The ID under which the laser soft font (KVELAN.LSF) loads its font.
inline constexpr int kSoftFontId = 866;

// Creates or truncates the buffer; closes it. The run names the message of a failure.
void CreatePrintBuffer(std::string_view failureMessage);
void ClosePrintBuffer(std::string_view failureMessage);

// --- Writer operations (ESC/P templates)
// -------------------------------------------------------------
void EmitLineSpacing(uint8_t n);          // ESC 3 n: n/216 inch
void EmitNlqOn();                         // ESC x 1: near letter quality
void EmitBitImageHeader(uint16_t count);  // ESC * 5 nL nH: count 8-dot columns at 72 per inch
void EmitCrLf();                          // CR LF
void EmitReset();                         // ESC @
void EmitMicroFeed(uint8_t n);            // CR ESC J n: paper on by n/216 inch
void EmitByte(uint8_t b);
void EmitText(std::string_view text);  // the characters, no length byte
void EmitBytes(const uint8_t* bytes, std::size_t count,
               std::string_view failureMessage = kBufferFailure);

// ESC ( 866 X: the soft font as the primary font again. The laser printer's reset ESC E drops the
// selection (the font itself is permanent and stays loaded), so a laser run that resets writes
// this next, or its text would print in the printer's own font.
void EmitSoftFontSelect();

}  // namespace kvelan::printing

/*
 * Builds the printer stream in one file object that all operations here share: a run creates the
 * file, appends commands and text through the Emit functions, then closes it so that it can be
 * read back for sending. A failed create, write or close goes to DataFileError with the caller's
 * message or the common one.
 */
#include "printing/print_buffer.h"

#include <string>

#include "catalogue/datafile_error.h"
#include "platform/files.h"

namespace kvelan::printing {
namespace {

constexpr uint8_t kEsc = 0x1B, kCr = 0x0D, kLf = 0x0A;

platform::OutputFile Buffer;

void Write(std::initializer_list<uint8_t> bytes) {
  if (!Buffer.Write(bytes.begin(), bytes.size())) catalogue::DataFileError(kBufferFailure);
}

}  // namespace

void CreatePrintBuffer(std::string_view failureMessage) {
  if (Buffer.IsOpen()) Buffer.Close();  // left open by a run cut short
  if (!Buffer.Create(kPrintBufferName)) catalogue::DataFileError(failureMessage);
}

void ClosePrintBuffer(std::string_view failureMessage) {
  if (!Buffer.Close()) catalogue::DataFileError(failureMessage);
}

void EmitLineSpacing(uint8_t n) { Write({kEsc, '3', n}); }
void EmitNlqOn() { Write({kEsc, 'x', 1}); }
void EmitBitImageHeader(uint16_t count) {
  // The count goes low byte first: 320 columns become 0x40, 0x01.
  Write({kEsc, '*', 5, static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)});
}
void EmitCrLf() { Write({kCr, kLf}); }
void EmitReset() { Write({kEsc, '@'}); }
void EmitMicroFeed(uint8_t n) { Write({kCr, kEsc, 'J', n}); }
void EmitByte(uint8_t b) { Write({b}); }

void EmitText(std::string_view text) {
  if (text.empty()) return;  // an empty view may have no data at all
  if (!Buffer.Write(text.data(), text.size())) catalogue::DataFileError(kBufferFailure);
}

void EmitBytes(const uint8_t* bytes, std::size_t count, std::string_view failureMessage) {
  if (count == 0) return;
  if (!Buffer.Write(bytes, count)) catalogue::DataFileError(failureMessage);
}

// With the ID 866 the bytes are ESC and then "(866X".
void EmitSoftFontSelect() { EmitText("\x1B(" + std::to_string(kSoftFontId) + "X"); }

}  // namespace kvelan::printing

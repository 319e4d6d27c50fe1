// The framing every data-file reader shares: open read-only by bare name, seek, tags, fields
// read and checked one at a time, closing tag, close. Any failure ends the program through
// DataFileError with the message of the step, so a reader is a list of fields and messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/data_files.h"
#include "platform/counted_string.h"
#include "platform/files.h"

namespace kvelan::catalogue {

// The messages of one file's framing steps.
struct FileMessages {
  std::string fileName;    // "KVELAN.DTB"
  std::string open;        // "Acces Denied To File <KVELAN.DTB>"
  std::string seek;        // "Error Seeking In File <KVELAN.DTB>"
  std::string tagRead;     // "Error Reading ID In File <KVELAN.DTB>"
  std::string tagInvalid;  // "Invalid ID In File <KVELAN.DTB>"
  std::string close;       // "Cannot Close File <KVELAN.DTB>"
  std::string fileSuffix;  // " In File <KVELAN.DTB>": ends the messages this reader adds
};

// The usual messages of a file: the common pattern with its name in angle brackets.
FileMessages StandardMessages(std::string_view fileName);

// The message for a value that was read but does not fit: "Error Reading Species Count" becomes
// "Invalid Species Count In File <KVELAN.DTB>".
std::string InvalidValueMessage(std::string_view readMessage, std::string_view fileSuffix);

class DataReader {
 public:
  // Opens the file; fatal on failure.
  explicit DataReader(const FileMessages& messages);

  void Seek(int32_t offset);
  void ExpectTag(const char* tag);
  // One separator byte that must be a blank; invalidMessage replaces the usual tag message.
  void ExpectBlank();
  void ExpectBlank(std::string_view invalidMessage);
  void SkipByte();  // a byte that is read but not tested

  uint8_t Byte(std::string_view message);
  uint16_t Word(std::string_view message);
  int32_t Offset(std::string_view message);
  void Bytes(void* destination, std::size_t count, std::string_view message);

  // A length byte and exactly that many characters; a length above the field's capacity is
  // invalid data, reported with the length's message turned into an Invalid one.
  template <std::size_t N>
  void Text(CountedString<N>& field, std::string_view lengthMessage, std::string_view textMessage) {
    const uint8_t length = Byte(lengthMessage);
    if (length > N) Invalid(lengthMessage);
    Bytes(field.chars.data(), length, textMessage);
    field.length = length;
  }

  // Ends the program because a value read with readMessage does not fit.
  [[noreturn]] void Invalid(std::string_view readMessage) const;
  // Ends the program with this message.
  [[noreturn]] void Fail(std::string_view message) const;

  void Close();
  const FileMessages& Messages() const { return messages_; }

 private:
  FileMessages messages_;
  platform::InputFile file_;
};

}  // namespace kvelan::catalogue

/*
 * Opens, reads and checks a data file one step at a time and ends the program at the first step
 * that fails, so callers have no results to test. The field readers fetch their bytes through
 * Bytes, and failures end in Fail with a text from messages_ or one the caller hands in. Seek
 * apart, each read goes on where the last one stopped, so the calls must follow the order of the
 * fields on disk.
 */
#include "catalogue/framing.h"

#include "catalogue/datafile_error.h"
#include "platform/bytes.h"

namespace kvelan::catalogue {

FileMessages StandardMessages(std::string_view fileName) {
  const std::string name(fileName);
  const std::string bracketed = "<" + name + ">";
  return {name,
          "Acces Denied To File " + bracketed,
          "Error Seeking In File " + bracketed,
          "Error Reading ID In File " + bracketed,
          "Invalid ID In File " + bracketed,
          "Cannot Close File " + bracketed,
          " In File " + bracketed};
}

std::string InvalidValueMessage(std::string_view readMessage, std::string_view fileSuffix) {
  constexpr std::string_view kReading = "Error Reading ";
  std::string_view field = readMessage;
  if (field.substr(0, kReading.size()) == kReading) field.remove_prefix(kReading.size());
  // The suffix is taken off before it is added again below; a read message that already ends in it
  // would otherwise carry it twice.
  if (field.size() > fileSuffix.size() &&
      field.substr(field.size() - fileSuffix.size()) == fileSuffix)
    field.remove_suffix(fileSuffix.size());
  return "Invalid " + std::string(field) + std::string(fileSuffix);
}

// messages_ is filled before the file is opened, because the file name and the refusal text both
// come from it.
DataReader::DataReader(const FileMessages& messages) : messages_(messages) {
  if (!file_.Open(messages_.fileName.c_str())) Fail(messages_.open);
}

void DataReader::Seek(int32_t offset) {
  if (!file_.Seek(offset)) Fail(messages_.seek);
}

// Compares exactly two bytes, so a tag needs at least two characters; its terminating null is not
// looked for in the file.
void DataReader::ExpectTag(const char* tag) {
  char read[2];
  if (!file_.Read(read, 2)) Fail(messages_.tagRead);
  if (read[0] != tag[0] || read[1] != tag[1]) Fail(messages_.tagInvalid);
}

void DataReader::ExpectBlank() { ExpectBlank(messages_.tagInvalid); }

void DataReader::ExpectBlank(std::string_view invalidMessage) {
  char read;
  if (!file_.Read(&read, 1)) Fail(messages_.tagRead);
  if (read != ' ') Fail(invalidMessage);
}

void DataReader::SkipByte() {
  char read;
  if (!file_.Read(&read, 1)) Fail(messages_.tagRead);
}

uint8_t DataReader::Byte(std::string_view message) {
  uint8_t value;
  Bytes(&value, 1, message);
  return value;
}

uint16_t DataReader::Word(std::string_view message) {
  uint8_t b[2];
  Bytes(b, 2, message);
  return ReadLe<uint16_t>(b);
}

int32_t DataReader::Offset(std::string_view message) {
  uint8_t b[4];
  Bytes(b, 4, message);
  return ReadLe<int32_t>(b);
}

void DataReader::Bytes(void* destination, std::size_t count, std::string_view message) {
  if (!file_.Read(destination, count)) Fail(message);
}

void DataReader::Invalid(std::string_view readMessage) const {
  Fail(InvalidValueMessage(readMessage, messages_.fileSuffix));
}

void DataReader::Close() {
  if (!file_.Close()) Fail(messages_.close);
}

void DataReader::Fail(std::string_view message) const { DataFileError(message); }

}  // namespace kvelan::catalogue

/*
 * Delivers a data file's bytes as UTF-8 through TextSource::Read. The first Read looks for a
 * byte-order mark, then at the declared and given encodings; with none of these to go by, ASCII
 * passes through until another byte appears and GuessEncoding judges a sample from there. Raw
 * bytes wait in input_ and finished text in pending_, which is handed out before more is read.
 * What Used() tells can therefore change until the source has been read to its end.
 */
#include "toolkit/dwc/encoding.h"

#include <algorithm>
#include <cstring>

#include "platform/charset.h"
#include "platform/cp866.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace {

// How much text past the first byte that is not ASCII decides its encoding.
constexpr std::size_t kGuessBytes = 64 << 10, kChunkBytes = 1 << 20;

// A whole UTF-8 sequence at text[at], not overlong and not a surrogate; its length or 0.
std::size_t Utf8Sequence(std::string_view text, std::size_t at) {
  std::size_t next = at;
  const char32_t cp = DecodeUtf8(text, next);
  const std::size_t length = next - at;
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (cp == 0xFFFFFFFF || length < 2 || cp < least || (cp >= 0xD800 && cp <= 0xDFFF) ||
      cp > 0x10FFFF)
    return 0;
  return length;
}

// Bytes that are letters in windows-1251: А..я, Ё, ё and the letters of Ukrainian and
// Belarusian.
bool CyrillicLetter(unsigned char byte) {
  if (byte >= 0xC0) return true;
  constexpr std::string_view kMore = "\xA1\xA2\xA5\xA8\xAA\xAF\xB2\xB3\xB4\xB8\xBA\xBF";
  return kMore.find(static_cast<char>(byte)) != std::string_view::npos;
}

// Eight bytes at a time: most of a download is ASCII.
std::size_t FirstNotAscii(const char* text, std::size_t size) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (uint64_t word = 0; i + 8 <= size; i += 8) {
    std::memcpy(&word, text + i, 8);
    if (word & kHighBits) break;
  }
  for (; i < size; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return i;
  return size;
}

}  // namespace

bool IsUtf8Name(std::string_view encoding) {
  std::string name;
  for (char c : encoding)
    if (c != '-' && c != '_')
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "utf8" || name == "usascii" || name == "ascii";
}

// Counts whole UTF-8 sequences against stray bytes, so a few damaged bytes, or a sequence cut by
// the end of the sample, do not outweigh the rest. Failing that, letters in runs of three or more
// must be over half of the high bytes: a five-letter Cyrillic word gives 5 * 2 > 5, windows-1251,
// while one accented letter in a Latin word gives 0 > 1, windows-1252.
std::string GuessEncoding(std::string_view text) {
  uint64_t sequences = 0, strays = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
    } else if (const std::size_t length = Utf8Sequence(text, i)) {
      ++sequences, i += length;
    } else {
      ++strays, ++i;
    }
  }
  if (sequences > 0 && sequences >= strays) return "UTF-8";
  // Cyrillic words are runs of such letters; a Latin word holds one or two marked letters.
  uint64_t high = 0, inWords = 0;
  std::size_t run = 0;
  // The loop goes one step past the end so that a run reaching the last byte is counted too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const unsigned char byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    high += byte >= 0x80;
    if (i < text.size() && CyrillicLetter(byte)) {
      ++run;
      continue;
    }
    if (run >= 3) inWords += run;
    run = 0;
  }
  return inWords * 2 > high ? "windows-1251" : "windows-1252";
}

std::string EncodingUsed::Described() const {
  switch (how) {
    case How::kUtf8:
      return "";
    case How::kByteOrderMark:
      return name + " (by its byte-order mark)";
    case How::kDeclared:
      return name + " (as meta.xml declares)";
    case How::kGiven:
      return name + " (as --encoding gives)";
    case How::kFound:
      return name + " (found from the bytes)";
  }
  return name;
}

TextSource::TextSource(std::unique_ptr<ByteSource> raw, std::string name, EncodingChoice choice)
    : raw_(std::move(raw)), name_(std::move(name)), choice_(std::move(choice)) {}

TextSource::~TextSource() = default;

// Appends raw bytes to input_ until it holds up_to or the source ends.
bool TextSource::ReadRaw(std::size_t up_to, std::string& error) {
  // One read may give less than asked, so it repeats until there is enough; a read of 0 bytes
  // marks the end. The string is grown to make room and cut back to what arrived, also when the
  // read fails.
  while (!rawEnd_ && input_.size() < up_to) {
    const std::size_t had = input_.size();
    input_.resize(up_to);
    std::size_t got = 0;
    const bool read = raw_->Read(input_.data() + had, up_to - had, got, error);
    input_.resize(had + got);
    if (!read) return false;
    rawEnd_ = got == 0;
  }
  return true;
}

bool TextSource::UseConverter(const std::string& encoding, EncodingUsed::How how,
                              std::string& error) {
  converter_ = platform::Utf8Converter::From(encoding);
  if (!converter_) {
    error = name_ + ": the encoding \"" + Shown(encoding) + "\" " +
            (how == EncodingUsed::How::kDeclared ? "that meta.xml declares" : "given") +
            " is not one the system knows (iconv -l lists them)";
    return false;
  }
  // Set once the converter exists, so a failed lookup leaves the earlier name and mode in place.
  used_.name = encoding;
  used_.how = how;
  mode_ = Mode::kConvert;
  return true;
}

bool TextSource::Begin(std::string& error) {
  if (!ReadRaw(4, error)) return false;
  const std::string_view head = input_;
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
    // Taken before the erase, because head is a view into input_.
    const bool little = head[0] == '\xFF';
    input_.erase(0, 2);
    return UseConverter(little ? "UTF-16LE" : "UTF-16BE", EncodingUsed::How::kByteOrderMark, error);
  }
  mode_ = Mode::kPlain;
  // The mark stays in input_ and reaches the reader with the text.
  if (head.starts_with("\xEF\xBB\xBF")) return true;
  // A declared UTF-8 does not settle the matter: a given encoding still comes first, and without
  // one the bytes decide.
  if (!choice_.declared.empty() && !IsUtf8Name(choice_.declared))
    return UseConverter(choice_.declared, EncodingUsed::How::kDeclared, error);
  if (!choice_.given.empty())
    return IsUtf8Name(choice_.given) ||
           UseConverter(choice_.given, EncodingUsed::How::kGiven, error);
  mode_ = Mode::kUndecided;
  return true;
}

// input_ starts at the first byte that is not ASCII.
bool TextSource::Decide(std::string& error) {
  if (!ReadRaw(kGuessBytes, error)) return false;
  // input_ may hold more than the sample when the caller's buffer was large, hence the cut.
  const std::string guess = GuessEncoding(std::string_view(input_).substr(0, kGuessBytes));
  if (guess == "UTF-8") {
    mode_ = Mode::kPlain;
    return true;
  }
  return UseConverter(guess, EncodingUsed::How::kFound, error);
}

bool TextSource::Convert(std::string& error) {
  if (!ReadRaw(kChunkBytes, error)) return false;
  pending_.clear();
  pendingAt_ = 0;
  std::string_view in = input_;
  converter_->Convert(in, rawEnd_, pending_, used_.undefined);
  // The converter moves the front of the view past what it used. Any rest, such as a character
  // split between two chunks, stays in input_ ahead of the next bytes.
  input_.erase(0, input_.size() - in.size());
  return true;
}

// A true return with got at 0 means the end of the text. Each turn of the loop hands out pending
// text, moves data a stage forward or returns.
bool TextSource::Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) {
  got = 0;
  if (mode_ == Mode::kStart && !Begin(error)) return false;
  for (;;) {
    if (pendingAt_ < pending_.size()) {
      got = std::min(capacity, pending_.size() - pendingAt_);
      std::memcpy(buffer, pending_.data() + pendingAt_, got);
      pendingAt_ += got;
      return true;
    }
    if (!input_.empty() && mode_ != Mode::kConvert) {
      // What was read ahead, as it is.
      const std::size_t ascii =
          mode_ == Mode::kUndecided ? FirstNotAscii(input_.data(), input_.size()) : input_.size();
      if (ascii > 0) {
        pending_.assign(input_, 0, ascii);
        pendingAt_ = 0;
        input_.erase(0, ascii);
        continue;
      }
      if (!Decide(error)) return false;
      continue;
    }
    switch (mode_) {
      case Mode::kPlain:
        return raw_->Read(buffer, capacity, got, error);
      case Mode::kConvert:
        if (input_.empty() && rawEnd_) return true;
        if (!Convert(error)) return false;
        continue;
      default: {
        if (rawEnd_) return true;
        if (!raw_->Read(buffer, capacity, got, error)) return false;
        rawEnd_ = got == 0;
        // The read went straight into the caller's buffer. Its ASCII front stays there as this
        // call's result, and the rest moves to input_ before Decide reads more behind it.
        const std::size_t ascii = FirstNotAscii(buffer, got);
        if (ascii == got) return true;
        input_.assign(buffer + ascii, got - ascii);
        got = ascii;
        if (!Decide(error)) return false;
        // With no ASCII in front there is nothing to return yet, and a got of 0 would look like
        // the end.
        if (got > 0) return true;
        continue;
      }
    }
  }
}

}  // namespace kvelan::tools

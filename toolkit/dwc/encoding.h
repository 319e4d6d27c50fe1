// The text of a data file as the row reader takes it, in UTF-8 whatever the encoding it was
// saved in: the one its archive declares, the one the curator gives, or the one its bytes show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/dwc/rows.h"

namespace kvelan::platform {
class Utf8Converter;
}

namespace kvelan::tools {

// The encodings a data file may be read in; empty for none.
struct EncodingChoice {
  std::string declared;  // meta.xml's encoding of the file
  std::string given;     // the curator's, for every file
};

// What a data file was read in.
struct EncodingUsed {
  enum class How { kUtf8, kByteOrderMark, kDeclared, kGiven, kFound };
  std::string name = "UTF-8";
  How how = How::kUtf8;
  uint64_t undefined = 0;  // bytes the encoding does not define, read as U+FFFD
  // "windows-1251 (found from the bytes)"; empty for UTF-8 as it is.
  std::string Described() const;
};

// The encoding of text whose bytes are not all ASCII: UTF-8 when they are UTF-8 but for a few,
// else windows-1251 when its letters stand together as Cyrillic words do, else windows-1252
// (which holds Latin-1's letters).
std::string GuessEncoding(std::string_view text);

// Whether the name is UTF-8's (or ASCII's, which UTF-8 holds).
bool IsUtf8Name(std::string_view encoding);

// A data file's bytes in UTF-8. A byte-order mark tells the encoding first (UTF-8's is kept for
// the row reader, UTF-16's taken off); then a declared encoding other than UTF-8, then the given
// one; else the text stays as it is while it is ASCII and the first stretch past the first other
// byte decides.
class TextSource : public ByteSource {
 public:
  TextSource(std::unique_ptr<ByteSource> raw, std::string name, EncodingChoice choice);
  ~TextSource() override;
  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override;
  uint64_t Size() const override { return raw_->Size(); }
  const EncodingUsed& Used() const { return used_; }

 private:
  enum class Mode { kStart, kUndecided, kPlain, kConvert };
  bool Begin(std::string& error);
  bool Decide(std::string& error);
  bool Convert(std::string& error);
  bool ReadRaw(std::size_t up_to, std::string& error);
  bool UseConverter(const std::string& encoding, EncodingUsed::How how, std::string& error);

  std::unique_ptr<ByteSource> raw_;
  std::string name_;
  EncodingChoice choice_;
  EncodingUsed used_;
  Mode mode_ = Mode::kStart;
  std::string input_;    // bytes read but not yet converted or given out
  std::string pending_;  // text ready for the reader
  std::size_t pendingAt_ = 0;
  bool rawEnd_ = false;
  std::unique_ptr<platform::Utf8Converter> converter_;
};

}  // namespace kvelan::tools

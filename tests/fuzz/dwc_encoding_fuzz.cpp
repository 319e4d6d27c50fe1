// The import's text of a data file: the first byte chooses the encoding declared and given (or
// none) and how many bytes the source gives at a time; the rest is the file. However the bytes
// come, the text and the encoding found are the same; converted text is UTF-8 and at most three
// bytes for each byte read.
#include <memory>
#include <string>

#include "platform/cp866.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/trickle_source.h"
#include "toolkit/dwc/encoding.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

struct Decoded {
  std::string text, error, name;
  EncodingUsed::How how = EncodingUsed::How::kUtf8;
  uint64_t undefined = 0;
};

Decoded Decode(std::unique_ptr<ByteSource> bytes, const EncodingChoice& choice,
               std::size_t capacity) {
  TextSource source(std::move(bytes), "t.txt", choice);
  Decoded d;
  std::string buffer(capacity, '\0');
  for (;;) {
    std::size_t got = 0;
    if (!source.Read(buffer.data(), buffer.size(), got, d.error)) return d;
    fuzz::Require(got <= capacity, "a read fits its buffer");
    if (got == 0) break;
    d.text.append(buffer, 0, got);
  }
  d.name = source.Used().name, d.how = source.Used().how, d.undefined = source.Used().undefined;
  return d;
}

bool Utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (DecodeUtf8(text, i) == 0xFFFFFFFF) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"", "windows-1251", "UTF-16LE", "UTF-8"};
  const EncodingChoice choice{kNames[data[0] & 3], kNames[(data[0] >> 2) & 3]};
  const std::size_t step = 1 + (data[0] >> 4);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Decoded whole = Decode(std::make_unique<MemorySource>(text), choice, 1 << 16);
  const Decoded trickled =
      Decode(std::make_unique<testing::TrickleSource>(text, step), choice, step + 2);
  fuzz::Require(whole.text == trickled.text && whole.error == trickled.error &&
                    whole.name == trickled.name && whole.how == trickled.how &&
                    whole.undefined == trickled.undefined,
                "the text does not depend on how the bytes come");
  fuzz::Require(whole.text.size() <= 3 * text.size() + 3, "at most three bytes for a byte read");
  if (whole.error.empty() && whole.how != EncodingUsed::How::kUtf8)
    fuzz::Require(Utf8(whole.text), "converted text is UTF-8");
  return 0;
}

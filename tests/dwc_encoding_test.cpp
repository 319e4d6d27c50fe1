// The text of a data file in whatever encoding it was saved: found from its byte-order mark,
// declared by meta.xml, given by the curator or found from its bytes, and given to the row reader
// as UTF-8 however the reads fall.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/trickle_source.h"
#include "toolkit/dwc/encoding.h"

namespace kvelan::tools {
namespace {

using testing::TrickleSource;

// What one pass through a TextSource gives. After a failed read, error is set while described and
// undefined keep their defaults, so a test has to check error before the rest.
struct Decoded {
  std::string text, described, error;
  uint64_t undefined = 0;
};

// step sizes the pieces of input and capacity the output buffer, so the same bytes can be cut at
// different places on either side of the conversion.
Decoded Decode(const std::string& bytes, std::size_t step, const EncodingChoice& choice,
               std::size_t capacity) {
  TextSource source(std::make_unique<TrickleSource>(bytes, step), "t.csv", choice);
  Decoded d;
  std::string buffer(capacity, '\0');
  // A successful read of zero bytes is the end. The buffer keeps its full size between reads, so
  // only its first got bytes are new.
  for (;;) {
    std::size_t got = 0;
    if (!source.Read(buffer.data(), buffer.size(), got, d.error)) return d;
    if (got == 0) break;
    d.text.append(buffer, 0, got);
  }
  // Asked after the source is drained, so the count of undefined bytes covers the whole text.
  d.described = source.Used().Described();
  d.undefined = source.Used().undefined;
  return d;
}

// "Иванов И.И., лес у реки" and "Müller, São João" as their spreadsheets save them.
const std::string kCyrillicUtf8 = "Иванов И.И., лес у реки";
const std::string kCyrillic1251 =
    "\xC8\xE2\xE0\xED\xEE\xE2 \xC8.\xC8., \xEB\xE5\xF1 \xF3 \xF0\xE5\xEA\xE8";
const std::string kLatinUtf8 = "Müller, São João, Größe";
// The last letter stands in a literal of its own because a hex escape takes every hex digit after
// it: \xDF followed by e would be read as one number too large for a char.
const std::string kLatin1 =
    "M\xFCller, S\xE3o Jo\xE3o, Gr\xF6\xDF"
    "e";

TEST(DwcEncoding, EveryFileReachesTheReaderAsUtf8) {
  // Longer than three output buffers of 65536 bytes, so the first byte that tells the encoding
  // comes long after the first read.
  const std::string ascii(200000, 'a');
  struct Case {
    const char* name;
    // The UTF-16 cases give their length because they hold zero bytes. After the mark FF FE, the
    // bytes 16 04 are U+0416, "Ж".
    std::string bytes;
    // First the name from meta.xml, then the one from --encoding. The first wins when both are
    // set, but a declared UTF-8 yields to bytes that contradict it, while a given UTF-8 does not.
    EncodingChoice choice;
    // An empty description means that the text passed through unconverted.
    std::string text, described;
    uint64_t undefined = 0;
  } cases[] = {
      {"ASCII", "id\tname\nAlba\n", {}, "id\tname\nAlba\n", ""},
      {"UTF-8 with its mark, kept for the reader",
       "\xEF\xBB\xBF" + kCyrillicUtf8,
       {},
       "\xEF\xBB\xBF" + kCyrillicUtf8,
       ""},
      {"UTF-8 with a stray byte stays UTF-8",
       "a\tIv\xC3\nb\t日本\n",
       {},
       "a\tIv\xC3\nb\t日本\n",
       ""},
      {"Windows-1251",
       "a;" + kCyrillic1251 + "\r\n",
       {},
       "a;" + kCyrillicUtf8 + "\r\n",
       "windows-1251 (found from the bytes)"},
      {"Latin-1", kLatin1 + "\n", {}, kLatinUtf8 + "\n", "windows-1252 (found from the bytes)"},
      {"the first letter far into the file",
       ascii + kCyrillic1251,
       {},
       ascii + kCyrillicUtf8,
       "windows-1251 (found from the bytes)"},
      {"UTF-16LE",
       std::string("\xFF\xFE"
                   "A\0\x16\x04\n\0",
                   8),
       {},
       "AЖ\n",
       "UTF-16LE (by its byte-order mark)"},
      {"UTF-16BE",
       std::string("\xFE\xFF\0A\x04\x16", 6),
       {},
       "AЖ",
       "UTF-16BE (by its byte-order mark)"},
      {"declared", "\xCB\xD5\xD2", {"KOI8-R", ""}, "кур", "KOI8-R (as meta.xml declares)"},
      {"declared UTF-8 but not",
       kCyrillic1251,
       {"UTF-8", ""},
       kCyrillicUtf8,
       "windows-1251 (found from the bytes)"},
      {"declared before given",
       "\xCB\xD5\xD2",
       {"KOI8-R", "CP866"},
       "кур",
       "KOI8-R (as meta.xml declares)"},
      {"given", "\xAA\xE3\xE0", {"", "CP866"}, "кур", "CP866 (as --encoding gives)"},
      {"given UTF-8 keeps every byte", kLatin1, {"", "utf-8"}, kLatin1, ""},
      {"a byte the encoding lacks",
       "a\x81z",
       {"", "windows-1252"},
       "a\xEF\xBF\xBDz",
       "windows-1252 (as --encoding gives)",
       1},
  };
  for (const Case& c : cases) {
    // Steps of one and three bytes split marks and multibyte characters between reads; the last
    // step hands over everything at once.
    for (std::size_t step : {std::size_t{1}, std::size_t{3}, c.bytes.size()}) {
      for (std::size_t capacity : {std::size_t{1}, std::size_t{1} << 16}) {
        // Leaves out one byte in and one byte out for the 200,000-byte case, which the other pairs
        // still cover.
        if (step == 1 && capacity == 1 && c.bytes.size() > 1000) continue;
        const Decoded d = Decode(c.bytes, step, c.choice, capacity);
        const std::string at = std::string(c.name) + ", " + std::to_string(step) + " in, " +
                               std::to_string(capacity) + " out";
        ASSERT_EQ(d.error, "") << at;
        EXPECT_EQ(d.text, c.text) << at;
        EXPECT_EQ(d.described, c.described) << at;
        EXPECT_EQ(d.undefined, c.undefined) << at;
      }
    }
  }
}

// The text is plain ASCII and would need no conversion, yet an unknown name is an error, and the
// message tells which of the two sources named it.
TEST(DwcEncoding, AnEncodingTheSystemLacksIsRefused) {
  EXPECT_EQ(Decode("abc", 3, {"", "klingon"}, 64).error,
            "t.csv: the encoding \"klingon\" given is not one the system knows (iconv -l lists "
            "them)");
  EXPECT_EQ(Decode("abc", 3, {"EBCDIC-XX", ""}, 64).error,
            "t.csv: the encoding \"EBCDIC-XX\" that meta.xml declares is not one the system "
            "knows (iconv -l lists them)");
}

// What decides: UTF-8 sequences against stray bytes, then Cyrillic words against marked Latin
// letters.
TEST(DwcEncoding, GuessesFromTheBytes) {
  // One stray byte loses to two whole UTF-8 sequences, but alone, with no sequence beside it, it
  // makes the text windows-1252.
  struct Case {
    std::string text, encoding;
  } cases[] = {
      {"Iv\xC3 日本", "UTF-8"},        {"\xC3", "windows-1252"},
      {kLatin1, "windows-1252"},       {"Conce\xE7\xE3o", "windows-1252"},
      {kCyrillic1251, "windows-1251"}, {"\xC8. \xC8. \xCF\xE5\xF2\xF0\xEE\xE2", "windows-1251"},
      {"\xD1\xB8", "UTF-8"},  // a Cyrillic letter of UTF-8 that windows-1251 would read as "Сё"
  };
  for (const Case& c : cases) EXPECT_EQ(GuessEncoding(c.text), c.encoding) << c.text;
}

}  // namespace
}  // namespace kvelan::tools

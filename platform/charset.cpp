/*
 * Streams text through one iconv handle per converter, opened by From and closed by the
 * destructor. Convert drains its input view through a stack buffer, appending each converted part
 * to the output. What one call leaves in the view must begin the input of the next.
 */
#include "platform/charset.h"

#include <errno.h>
#include <iconv.h>

namespace kvelan::platform {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
}  // namespace

std::unique_ptr<Utf8Converter> Utf8Converter::From(const std::string& encoding) {
  const iconv_t handle = iconv_open("UTF-8", encoding.c_str());
  if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<Utf8Converter>(new Utf8Converter(handle));
}

Utf8Converter::~Utf8Converter() { iconv_close(static_cast<iconv_t>(handle_)); }

void Utf8Converter::Convert(std::string_view& in, bool at_end, std::string& out,
                            uint64_t& invalid) {
  char chunk[16384];
  while (!in.empty()) {
    char* source = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char* target = chunk;
    std::size_t room = sizeof chunk;
    const std::size_t result = iconv(static_cast<iconv_t>(handle_), &source, &left, &target, &room);
    const int reason = result == static_cast<std::size_t>(-1) ? errno : 0;
    out.append(chunk, static_cast<std::size_t>(target - chunk));
    in.remove_prefix(in.size() - left);
    if (reason == E2BIG) continue;
    // EINVAL marks a sequence cut short by the end of the input. Only one byte is dropped, so the
    // bytes after it are tried again on their own.
    if (reason == EILSEQ || (reason == EINVAL && at_end)) {
      out += kReplacement;
      ++invalid;
      in.remove_prefix(1);
      continue;
    }
    break;  // done, or a sequence cut at the end waits for more
  }
}

}  // namespace kvelan::platform

/*
 * Inflates a raw deflate stream piece by piece as the caller asks for bytes. Read refills input_
 * from the packed source when the decoder has used it up, and Finish compares the total size and
 * CRC once the stream ends. The caller must read until got is 0 or an error, or those checks are
 * not reached.
 */
#include "toolkit/dwc/inflate.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <limits>

namespace kvelan::tools {

namespace {
constexpr std::size_t kInputBytes = 1 << 18;
}  // namespace

struct InflateSource::State {
  inflate_state inflate;
};

InflateSource::InflateSource(std::unique_ptr<ByteSource> packed, uint32_t crc, uint64_t size,
                             std::string name)
    : packed_(std::move(packed)),
      state_(std::make_unique<State>()),
      input_(kInputBytes),
      crc_(crc),
      size_(size),
      name_(std::move(name)) {
  // Init must come first, as it resets the state and with it the CRC flag. It also leaves avail_in
  // at 0, which makes the first Read fetch input.
  isal_inflate_init(&state_->inflate);
  state_->inflate.crc_flag = ISAL_GZIP_NO_HDR;  // raw deflate, its output's CRC-32 kept
}

InflateSource::~InflateSource() = default;

bool InflateSource::Fail(const std::string& what, std::string& error) {
  error = name_ + ": the data is damaged (" + what + ")";
  return false;
}

bool InflateSource::Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) {
  got = 0;
  inflate_state& s = state_->inflate;
  const auto room =
      static_cast<uint32_t>(std::min<std::size_t>(capacity, std::numeric_limits<uint32_t>::max()));
  // The decoder may use up input without giving output, so the loop goes on until there are bytes,
  // the end or an error; returning 0 bytes early would look like the end.
  while (got == 0 && !done_ && room > 0) {
    if (s.avail_in == 0 && !packedEnd_) {
      std::size_t packed = 0;
      if (!packed_->Read(reinterpret_cast<char*>(input_.data()), input_.size(), packed, error))
        return false;
      packedEnd_ = packed == 0;
      s.next_in = input_.data();
      s.avail_in = static_cast<uint32_t>(packed);
    }
    s.next_out = reinterpret_cast<uint8_t*>(buffer);
    s.avail_out = room;
    const int status = isal_inflate(&s);
    if (status < 0) return Fail("the deflate stream is not valid", error);
    got = room - s.avail_out;
    inflated_ += got;
    if (s.block_state == ISAL_BLOCK_FINISH) {
      done_ = true;
    } else if (got == 0 && s.avail_in == 0 && packedEnd_) {
      return Fail("the deflate stream is cut short", error);
    }
  }
  // The last bytes are checked in the same call that delivers them, so a false return can come
  // with got above 0.
  return !done_ || Finish(error);
}

// The whole entry was inflated: it must be the size and have the CRC the zip gives it.
bool InflateSource::Finish(std::string& error) {
  if (inflated_ > size_) {
    error = name_ + ": the entry inflates beyond the size the zip gives it";
    return false;
  }
  if (inflated_ < size_)
    return Fail("it inflates to " + std::to_string(inflated_) + " bytes, not the " +
                    std::to_string(size_) + " the zip gives it",
                error);
  if (state_->inflate.crc != crc_) return Fail("CRC error", error);
  return true;
}

}  // namespace kvelan::tools

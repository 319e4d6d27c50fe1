/*
 * Finds how far a piece of a delimited table can be cut so that only whole records lie before the
 * cut. Without a quote character the last line break decides and nothing is remembered; otherwise
 * the scan hops from quote to quote and carries its state into the next call. Pieces must
 * therefore come in table order through one object.
 */
#include "toolkit/dwc/record_ends.h"

#include <cstring>

namespace kvelan::tools {

namespace {

// Returns one past the match, so 0 can only mean that there is none.
std::size_t AfterLast(const char* data, std::size_t from, std::size_t to, char c) {
  const void* found = to > from ? memrchr(data + from, c, to - from) : nullptr;
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1 : 0;
}

std::size_t Next(const char* data, std::size_t from, std::size_t to, char c) {
  const void* found = std::memchr(data + from, c, to - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : to;
}

}  // namespace

std::size_t RecordEnds::Last(std::string_view piece) {
  if (!format_.quote) return AfterLast(piece.data(), 0, piece.size(), '\n');
  return LastQuoted(piece);
}

// From quote to quote: the line breaks between them end records only outside quoted fields.
std::size_t RecordEnds::LastQuoted(std::string_view piece) {
  const char* data = piece.data();
  const std::size_t size = piece.size();
  const char q = format_.quote, sep = format_.separator;
  std::size_t at = 0, last = 0;
  if (first_) {
    first_ = false;
    // With the BOM skipped, a quote right after it still counts as the start of a field.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) at = 3;  // as RowReader skips it
  }
  if (quoteAtEnd_ && at < size) {
    quoteAtEnd_ = false;
    if (data[at] == q) {
      ++at;  // a doubled quote
    } else {
      quoted_ = false;
    }
  }
  while (at < size) {
    const std::size_t quote = Next(data, at, size, q);
    if (quoted_) {
      if (quote == size) return last;
      if (quote + 1 == size) {
        quoteAtEnd_ = true;
        return last;
      }
      if (data[quote + 1] == q) {
        at = quote + 2;
      } else {
        quoted_ = false;
        fieldStart_ = false;
        at = quote + 1;
      }
      continue;
    }
    // With a tab as separator, the piece a, tab, "x LF y", LF, b gives 8: the LF at 4 lies inside
    // the quotes and the one at 7 ends the record.
    if (const std::size_t end = AfterLast(data, at, quote, '\n')) last = end;
    const char before = quote > at ? data[quote - 1] : 0;
    const bool startsField = quote > at ? before == sep || before == '\n' : fieldStart_;
    if (quote == size) {
      fieldStart_ = startsField;
      return last;
    }
    // A quote that is also the separator or the line break is that, never a quote.
    if (q == '\n') {
      last = quote + 1;
      fieldStart_ = true;
    } else if (q == sep) {
      fieldStart_ = true;
    } else {
      quoted_ = startsField;
      fieldStart_ = false;
    }
    at = quote + 1;
  }
  return last;
}

}  // namespace kvelan::tools

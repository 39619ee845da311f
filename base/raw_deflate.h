#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Raw deflate (RFC 1951, no zlib or gzip wrapper): what the browser's CompressionStream
// ("deflate-raw") reads and writes. Natively zlib; in pugcalc under Node, Node's zlib.
namespace pug {

// How an inflation ended.
enum class Inflated {
  Ok,
  Damaged,    // not deflate data, or bytes after its end
  Truncated,  // the data ends before its last block
  TooLarge,   // more than the limit would come out
};

// `data` compressed at the highest level.
std::string deflateRaw(std::string_view data);

// Inflates `data` into `out` (replaced), giving up beyond `limit` bytes of output.
Inflated inflateRaw(std::string_view data, std::size_t limit, std::string& out);

}  // namespace pug

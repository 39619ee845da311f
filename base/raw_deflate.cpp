/*
 * Compresses and inflates raw deflate data through one of two backends picked at compile time.
 * Under Emscripten a JavaScript helper runs Node's zlib, parks the result in Module.pugZlibOut and
 * returns its length; the C++ side then sizes a string and fetches the bytes with a second call,
 * so nothing else may use that slot in between. Elsewhere zlib's stream interface works directly
 * on memory, and inflation grows the output chunk by chunk. Both report how an inflation ended as
 * an Inflated value.
 */
#include "base/raw_deflate.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// pugcalc under Node: Node's zlib, synchronously. The result waits in Module until the
// program has room for it.
// clang-format off
EM_JS(int, pug_node_deflate, (const char* data, int size), {
  Module.pugZlibOut = require('zlib').deflateRawSync(HEAPU8.slice(data, data + size), { level: 9 });
  return Module.pugZlibOut.length;
});
// -1 damaged, -2 truncated, -3 too large, else the length inflated.
EM_JS(int, pug_node_inflate, (const char* data, int size, int limit), {
  try {
    // With info set, Node returns the engine beside the buffer, and its bytesWritten tells how
    // much input was consumed.
    const result = require('zlib').inflateRawSync(HEAPU8.slice(data, data + size),
                                                  { maxOutputLength: limit, info: true });
    // Node stops at the stream's end; bytes after it make the data damaged, as zlib says.
    if (result.engine.bytesWritten !== size) return -1;
    Module.pugZlibOut = result.buffer;
    return Module.pugZlibOut.length;
  } catch (e) {
    if (e.code === 'ERR_BUFFER_TOO_LARGE' || e.code === 'ERR_OUT_OF_RANGE') return -3;
    return e.code === 'Z_BUF_ERROR' || /unexpected end/.test(e.message) ? -2 : -1;
  }
});
EM_JS(void, pug_node_take, (char* out), {
  HEAPU8.set(Module.pugZlibOut, out);
  Module.pugZlibOut = null;
});
// clang-format on

namespace pug {

std::string deflateRaw(std::string_view data) {
  std::string out(
      static_cast<std::size_t>(pug_node_deflate(data.data(), static_cast<int>(data.size()))), '\0');
  // Needs out at its full size already, since the bytes are copied straight into its storage.
  pug_node_take(out.data());
  return out;
}

Inflated inflateRaw(std::string_view data, std::size_t limit, std::string& out) {
  const int n =
      pug_node_inflate(data.data(), static_cast<int>(data.size()), static_cast<int>(limit));
  if (n < 0)
    return n == -3 ? Inflated::TooLarge : n == -2 ? Inflated::Truncated : Inflated::Damaged;
  out.assign(static_cast<std::size_t>(n), '\0');
  pug_node_take(out.data());
  return Inflated::Ok;
}

}  // namespace pug

#else
#include <zlib.h>

#include <array>
#include <stdexcept>

namespace pug {

std::string deflateRaw(std::string_view data) {
  z_stream z{};
  // Window bits -15: raw deflate, 32 KiB window.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // The bound covers the worst case, so the single Z_FINISH call below has room to end the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Tested only after deflateEnd, so the stream's memory is released even when this throws.
  if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

Inflated inflateRaw(std::string_view data, std::size_t limit, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) throw std::runtime_error("inflateInit2 failed");
  out.clear();
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::array<char, 16384> chunk{};
  // Stands unless the loop finds another outcome: running out of input leaves by a plain break.
  Inflated result = Inflated::Truncated;
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    const int status = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = chunk.size() - z.avail_out;
    // Checked before appending, so out never exceeds limit. With limit 20000, a first full chunk
    // gives 16384 bytes; a second would make 32768 and ends as TooLarge.
    if (out.size() + produced > limit) {
      result = Inflated::TooLarge;
      break;
    }
    out.append(chunk.data(), produced);
    if (status == Z_STREAM_END) {
      result = z.avail_in == 0 ? Inflated::Ok : Inflated::Damaged;
      break;
    }
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR) {
      result = Inflated::Damaged;
      break;
    }
    // No progress with all input read: the data stops before its last block.
    if (status == Z_BUF_ERROR || (z.avail_in == 0 && produced == 0)) break;
  }
  inflateEnd(&z);
  // Drops chunks appended before the failure, so callers never see partial output.
  if (result != Inflated::Ok) out.clear();
  return result;
}

}  // namespace pug
#endif

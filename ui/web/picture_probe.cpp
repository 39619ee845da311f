#include "ui/web/picture_probe.h"

#include <cstdint>

namespace ui::web {

namespace {

std::uint32_t littleEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// As the desktop's codec: an uncompressed bitmap must hold every row it declares.
bool bitmapCutShort(const unsigned char* d, std::size_t size) {
  if (size < 26 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint64_t offset = littleEndian(d + 10, 4);
  const std::uint32_t header = littleEndian(d + 14, 4);
  long long width, height;
  std::uint32_t bits, compression = 0;
  if (header == 12) {
    width = littleEndian(d + 18, 2), height = littleEndian(d + 20, 2),
    bits = littleEndian(d + 24, 2);
  } else if (header >= 40 && size >= 34) {
    width = static_cast<std::int32_t>(littleEndian(d + 18, 4));
    height = static_cast<std::int32_t>(littleEndian(d + 22, 4));
    bits = littleEndian(d + 28, 2), compression = littleEndian(d + 30, 4);
  } else {
    return false;
  }
  if (height < 0) height = -height;  // top-down rows
  const bool uncompressed = compression == 0 || compression == 3;
  if (!uncompressed || width <= 0 || height == 0 || bits == 0) return false;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (offset > size) return true;
  return static_cast<std::uint64_t>(height) > (size - offset) / stride;
}

// Walks the marker segments to the scan data and then to the end marker, which libjpeg
// misses with "Premature end of JPEG file" (a warning the desktop counts as an error).
bool jpegEndsEarly(const unsigned char* d, std::size_t size) {
  std::size_t i = 2;
  bool inScan = false;
  while (i < size) {
    if (d[i] != 0xFF) {
      if (!inScan) return true;
      ++i;
      continue;
    }
    while (i < size && d[i] == 0xFF) ++i;
    if (i >= size) return true;
    const unsigned char marker = d[i++];
    // Stuffed zero bytes and restart markers belong to the scan data.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9) return false;
    if (i + 2 > size) return true;
    const std::size_t length = static_cast<std::size_t>(d[i]) << 8 | d[i + 1];
    if (length < 2 || i + length > size) return true;
    inScan = marker == 0xDA;
    i += length;
  }
  return true;
}

}  // namespace

const char* browserPictureType(std::string_view extension) {
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".bmp") return "image/bmp";
  if (extension == ".png") return "image/png";
  if (extension == ".gif") return "image/gif";
  if (extension == ".ico" || extension == ".cur") return "image/x-icon";
  return nullptr;
}

std::string pictureDamage(const unsigned char* data, std::size_t size, std::string_view extension) {
  if ((extension == ".jpg" || extension == ".jpeg") && size >= 2 && jpegEndsEarly(data, size))
    return "Premature end of JPEG file";
  if (extension == ".bmp" && bitmapCutShort(data, size)) return "Bitmap data ends early";
  return {};
}

}  // namespace ui::web

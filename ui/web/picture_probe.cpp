#include "ui/web/picture_probe.h"

#include <cstdint>

#include "picture/picture.h"

namespace ui::web {

namespace {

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

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ui::web {

// What is known of a picture before the browser decodes it: the desktop's refusals that a
// browser would not make (it shows a truncated JPEG or bitmap half grey) with the desktop's
// texts, and the size its header claims, so that the pixel limit applies before decoding.
struct PictureProbe {
  std::string error;    // empty: hand it to the browser
  std::string mime;     // the type the browser decodes it as
  long long width = 0;  // from the header; 0 when not found
  long long height = 0;
};

// `extension` as in a file name (".jpg"), case ignored.
PictureProbe probePicture(const unsigned char* data, std::size_t size, std::string_view extension,
                          long long maxPixels);

// The desktop's texts.
std::string pictureTooLarge(long long width, long long height);
inline constexpr const char* kPictureNoMemory = "Not enough memory for the picture";
// What Qt's reader says of data it cannot read.
inline constexpr const char* kPictureUnreadable = "Unable to read image data";

}  // namespace ui::web

#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform.h"

// A decoded picture, free of any window library: 8-bit RGB, rows top to bottom, no padding.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // width * height * 3 bytes
  std::string error;               // empty when the picture was read
  bool ok() const { return error.empty(); }
};

// Larger pictures are refused before their pixels are allocated; a damaged header can
// claim any size.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
// A picture file beyond this size is refused without being read.
constexpr std::size_t kMaxPictureFileSize = 256u * 1024 * 1024;

// Loads a picture file, choosing the decoder by its extension (case ignored): ".jpg" and
// ".jpeg" through libjpeg, ".bmp" and every other format the image reader of QtGui knows
// through that reader; an unknown extension, a missing file or a damaged picture comes
// back as an error text, never as a crash or an exit.
DecodedPicture loadPicture(const std::string& path);

// The same for a picture's bytes; `extension` as in a file name (".jpg").
DecodedPicture decodePicture(const unsigned char* data, std::size_t size,
                             std::string_view extension, long long maxPixels = kMaxPicturePixels);

// JPEG through libjpeg. Errors return; corrupt-data warnings (a truncated file) are errors.
DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size,
                          long long maxPixels = kMaxPicturePixels);

// The platforms' picture loader: loadPicture into the window layer's picture.
bool loadPictureFile(const std::string& path, ui::Picture& out, std::string& error);
// The same for a picture's bytes, such as the built-in background.
bool decodePictureBytes(const unsigned char* data, std::size_t size, std::string_view extension,
                        ui::Picture& out, std::string& error);

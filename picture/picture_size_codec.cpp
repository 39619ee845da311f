#include "picture/picture.h"

// The codec of the WebAssembly build, which has neither libjpeg nor QtGui: sizes from the
// headers, no pixels. The web platform decodes with the browser instead (see picture.h).
DecodedPicture decodePicture(const unsigned char* data, std::size_t size,
                             std::string_view extension, long long maxPixels) {
  return readPictureSize(data, size, extension, maxPixels);
}

DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size, long long maxPixels) {
  return readPictureSize(data, size, ".jpg", maxPixels);
}

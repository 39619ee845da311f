#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/picture.h"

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
constexpr std::size_t kMaxPictureFileSize = std::size_t{256} * 1024 * 1024;

// Loads a picture file, choosing the decoder by its extension (case ignored): ".jpg" and
// ".jpeg" through libjpeg, ".bmp" and every other format the image reader of QtGui knows
// through that reader; an unknown extension, a missing file or a damaged picture comes
// back as an error text, never as a crash or an exit.
//
// The WebAssembly build has neither libjpeg nor QtGui: there decodePicture and decodeJpeg are
// readPictureSize (the size without the pixels), and the web platform brings the browser's
// decoder through the loadPicture that takes one.
DecodedPicture loadPicture(const std::string& path);

// A decoder of a picture's bytes, like decodePicture.
using PictureDecoder = std::function<DecodedPicture(
    const unsigned char* data, std::size_t size, std::string_view extension, long long maxPixels)>;
// loadPicture with another decoder: the same file checks and error texts.
DecodedPicture loadPicture(const std::string& path, const PictureDecoder& decode);

// The same for a picture's bytes; `extension` as in a file name (".jpg").
DecodedPicture decodePicture(const unsigned char* data, std::size_t size,
                             std::string_view extension, long long maxPixels = kMaxPicturePixels);

// JPEG through libjpeg. Errors return; corrupt-data warnings (a truncated file) are errors.
DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size,
                          long long maxPixels = kMaxPicturePixels);

// A picture's size read from its header alone, without the pixels (`rgb` stays empty): JPEG
// (its frame header), BMP and PNG, with the same limit as the decoders. A damaged header is
// an error; damage in the pixel data is not seen.
// An uncompressed bitmap whose pixel data stops before the rows it declares. Qt's reader would
// fill the missing rows; every codec refuses such a file instead. Other layouts are left alone.
bool bitmapCutShort(const unsigned char* data, std::size_t size);

DecodedPicture readPictureSize(const unsigned char* data, std::size_t size,
                               std::string_view extension, long long maxPixels = kMaxPicturePixels);

// What every decoder shares: the texts and the size limit.
inline constexpr const char* kPictureNoMemory = "Not enough memory for the picture";
std::string pictureSizeError(long long width, long long height);  // "Picture too large (W x H)"
bool pictureTooLarge(long long width, long long height, long long maxPixels);
// The regular file at `path` read whole (up to kMaxPictureFileSize); an error text or "".
std::string readPictureFile(const std::string& path, std::vector<unsigned char>& bytes);
// ".jpg" from "dir/name.jpg", "" without an extension; lowerCase for comparing them.
std::string pictureExtension(const std::string& path);
std::string lowerCase(std::string_view s);

// A decoded picture handed to the windows: its pixels into `out`, or its error; true when it was
// decoded.
bool toPicture(DecodedPicture&& pic, Picture& out, std::string& error);
// The platforms' picture loader: loadPicture into the picture the windows show.
bool loadPictureFile(const std::string& path, Picture& out, std::string& error);
// The same for a picture's bytes, such as the built-in background.
bool decodePictureBytes(const unsigned char* data, std::size_t size, std::string_view extension,
                        Picture& out, std::string& error);

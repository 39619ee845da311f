/*
 * Turns a path or a block of bytes into RGB pixels or an error text. A file is read whole, then
 * handed with its extension to a decoder, which may be the caller's own, and toPicture moves the
 * result into the caller's picture. An empty error string means success at each stage, so every
 * failure must set a text.
 */
#include "picture/picture.h"

// Reading picture files and what every codec shares; the decoders are picture_codec.cpp
// (libjpeg and QtGui) or, in the WebAssembly build, picture_size.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>

std::string pictureSizeError(long long w, long long h) {
  return "Picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
}

bool pictureTooLarge(long long w, long long h, long long maxPixels) {
  // Dividing avoids the overflow that w * h could cause, and the sign tests come first so h is
  // never zero here. With a limit of 67108864 and h = 8192, w may be 8192 but not 8193.
  return w <= 0 || h <= 0 || w > maxPixels / h;
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string pictureExtension(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: "a.b/c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

namespace {

std::string fileError(const std::string& path, int err) {
  return "Cannot open file \"" + path + "\". " + std::strerror(err);
}

}  // namespace

std::string readPictureFile(const std::string& path, std::vector<unsigned char>& bytes) {
  // Without blocking: a named pipe would wait for a writer; only regular files are read.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return fileError(path, errno);
  struct stat st;
  std::string error;
  if (fstat(fd, &st) != 0) {
    error = fileError(path, errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = fileError(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  } else if (static_cast<unsigned long long>(st.st_size) > kMaxPictureFileSize) {
    // Checked before the resize, so an oversized file costs no memory.
    error = "Cannot load picture \"" + path + "\". File too large";
  } else {
    try {
      bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
      // This early return skips the shared close at the end, so it must close the descriptor
      // itself.
      close(fd);
      return "Cannot load picture \"" + path + "\". " + kPictureNoMemory;
    }
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = fileError(path, errno);
        break;
      }
      // The file shrank after fstat; the resize below then drops the unread tail. Bytes added
      // since fstat are not read.
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  close(fd);
  return error;
}

DecodedPicture loadPicture(const std::string& path) { return loadPicture(path, decodePicture); }

DecodedPicture loadPicture(const std::string& path, const PictureDecoder& decode) {
  DecodedPicture pic;
  std::vector<unsigned char> bytes;
  if (std::string error = readPictureFile(path, bytes); !error.empty()) {
    pic.error = error;
    return pic;
  }
  pic = decode(bytes.data(), bytes.size(), pictureExtension(path), kMaxPicturePixels);
  // Only decoder errors get this prefix; those from readPictureFile already name the path.
  if (!pic.ok()) pic.error = "Cannot load picture \"" + path + "\". " + pic.error;
  return pic;
}

// Writes either `out` or `error`, never both: a failed load leaves the caller's previous picture
// as it was.
bool toPicture(DecodedPicture&& pic, Picture& out, std::string& error) {
  if (!pic.ok()) {
    error = std::move(pic.error);
    return false;
  }
  out.width = pic.width;
  out.height = pic.height;
  out.rgb = std::move(pic.rgb);
  return true;
}

bool loadPictureFile(const std::string& path, Picture& out, std::string& error) {
  return toPicture(loadPicture(path), out, error);
}

bool decodePictureBytes(const unsigned char* data, std::size_t size, std::string_view extension,
                        Picture& out, std::string& error) {
  return toPicture(decodePicture(data, size, extension), out, error);
}

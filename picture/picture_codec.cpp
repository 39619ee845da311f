#include "picture/picture.h"

// The desktop's picture codec: libjpeg for JPEG, QtGui's image reader for the other formats.
// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <csetjmp>
#include <cstring>
#include <new>

namespace {

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler ends the process; this one returns to the decoder's caller.
[[noreturn]] void jpegFail(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings report damaged data (a truncated file is decoded as grey); only stray bytes
// before a marker are harmless. Trace messages (level >= 0) are dropped.
void jpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code != JWRN_EXTRANEOUS_DATA) jpegFail(cinfo);
}

void jpegSilent(j_common_ptr) {}

constexpr const char* kNoMemory = kPictureNoMemory;

std::string sizeError(long long w, long long h) { return pictureSizeError(w, h); }

bool tooLarge(long long w, long long h, long long maxPixels) {
  return pictureTooLarge(w, h, maxPixels);
}

// Decodes into *out. A separate function keeps the objects that outlive setjmp's return
// behind pointers, as longjmp requires.
bool decodeJpegInto(const unsigned char* data, std::size_t size, long long maxPixels,
                    DecodedPicture* out, char* message) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jpegFail;
  errors.pub.emit_message = jpegMessage;
  errors.pub.output_message = jpegSilent;
  errors.message[0] = '\0';
  jpeg_create_decompress(&cinfo);
  if (setjmp(errors.jump)) {
    std::strcpy(message, errors.message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Progressive pictures keep every coefficient in memory; a damaged header can ask for more.
  cinfo.mem->max_memory_to_use = 1024L * 1024 * 1024;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  if (tooLarge(cinfo.image_width, cinfo.image_height, maxPixels)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s",
                  sizeError(cinfo.image_width, cinfo.image_height).c_str());
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const std::size_t width = cinfo.output_width;
  const std::size_t components = cinfo.output_components;
  // Reserved whole, so the rows below never reallocate and only this can run out of memory.
  try {
    out->rgb.reserve(width * cinfo.output_height * 3);
  } catch (const std::bad_alloc&) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", kNoMemory);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // From libjpeg's own pool, so a jump out of the decoder frees it with the rest.
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(width * components), 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    jpeg_read_scanlines(&cinfo, row, 1);
    if (cmyk) {
      // Adobe writes CMYK inverted: each byte is already 255 - ink.
      for (std::size_t x = 0; x < width; ++x) {
        const unsigned char* p = row[0] + x * 4;
        for (int c = 0; c < 3; ++c)
          out->rgb.push_back(static_cast<unsigned char>(p[c] * p[3] / 255));
      }
    } else {
      out->rgb.insert(out->rgb.end(), row[0], row[0] + width * components);
    }
  }
  jpeg_finish_decompress(&cinfo);
  out->width = static_cast<int>(cinfo.output_width);
  out->height = static_cast<int>(cinfo.output_height);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

DecodedPicture decodeWithQt(const unsigned char* data, std::size_t size, const QByteArray& format,
                            long long maxPixels) {
  DecodedPicture pic;
  if (format == "bmp" && bitmapCutShort(data, size)) {
    pic.error = "Bitmap data ends early";
    return pic;
  }
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QSize claimed = reader.size();
  if (claimed.isValid() && tooLarge(claimed.width(), claimed.height(), maxPixels)) {
    pic.error = sizeError(claimed.width(), claimed.height());
    return pic;
  }
  QImage image;
  if (!reader.read(&image)) {
    pic.error = reader.errorString().toStdString();
    return pic;
  }
  if (tooLarge(image.width(), image.height(), maxPixels)) {
    pic.error = sizeError(image.width(), image.height());
    return pic;
  }
  image = image.convertToFormat(QImage::Format_RGB888);
  if (image.isNull()) return DecodedPicture{0, 0, {}, kNoMemory};
  pic.width = image.width();
  pic.height = image.height();
  const std::size_t line = static_cast<std::size_t>(pic.width) * 3;
  try {
    pic.rgb.resize(line * static_cast<std::size_t>(pic.height));
  } catch (const std::bad_alloc&) {
    return DecodedPicture{0, 0, {}, kNoMemory};
  }
  for (int y = 0; y < pic.height; ++y) {
    std::memcpy(pic.rgb.data() + line * static_cast<std::size_t>(y), image.constScanLine(y), line);
  }
  return pic;
}

}  // namespace

DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size, long long maxPixels) {
  DecodedPicture pic;
  char message[JMSG_LENGTH_MAX];
  if (!decodeJpegInto(data, size, maxPixels, &pic, message)) {
    pic = DecodedPicture{};
    pic.error = message;
  }
  return pic;
}

DecodedPicture decodePicture(const unsigned char* data, std::size_t size,
                             std::string_view extension, long long maxPixels) {
  const std::string ext = lowerCase(extension);
  if (ext == ".jpg" || ext == ".jpeg") return decodeJpeg(data, size, maxPixels);
  const QByteArray format = QByteArray::fromStdString(ext.size() > 1 ? ext.substr(1) : "");
  if (ext.size() > 1 && QImageReader::supportedImageFormats().contains(format)) {
    return decodeWithQt(data, size, format, maxPixels);
  }
  DecodedPicture pic;
  pic.error = "Unknown picture file extension (" + std::string(extension) + ")";
  return pic;
}

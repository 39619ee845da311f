/*
 * Compresses a QImage into a file through libjpeg and turns the library's fatal errors into a
 * returned text. onError() jumps to the cleanup branch in writeBaselineJpeg(), which frees the
 * compressor and closes the file.
 */
#include "jpeg_write.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>

namespace {

struct ErrorManager {
  // Must stay the first member: onError() casts a pointer to it into a pointer to the whole
  // struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler exits the process; jump back to the caller instead.
void onError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

}  // namespace

QString writeBaselineJpeg(const QImage& image, const QString& path, int quality) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
  if (file == nullptr) return QStringLiteral("cannot create %1").arg(path);

  jpeg_compress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = onError;
  // Set before jpeg_create_compress(), which can already fail. Keep objects with destructors out
  // of the calls below, as longjmp would skip them.
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return QString::fromLocal8Bit(err.message);
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space, and resets quality and sampling, so those are set afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows are padded to 4 bytes (618 pixels take 1856, not 1854), so each is fetched separately.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffered bytes may fail to reach the disk only at this point.
  if (std::fclose(file) != 0) return QStringLiteral("cannot write %1").arg(path);
  return {};
}

// The picture loader on arbitrary bytes. The first byte chooses the decoder: even for
// libjpeg (".jpg"), odd for Qt's bitmap reader (".bmp"). A smaller pixel limit than the
// program's keeps each run quick; the code paths are the same.
#include <QtGlobal>
#include <cstdlib>

#include "picture/picture.h"

// Qt's readers warn on stderr about damaged input; that is expected here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const char* ext = data[0] % 2 == 0 ? ".jpg" : ".bmp";
  DecodedPicture pic = decodePicture(data + 1, size - 1, ext, 4 * 1024 * 1024);
  if (pic.ok()) {
    if (pic.width <= 0 || pic.height <= 0) std::abort();
    if (pic.rgb.size() != static_cast<std::size_t>(pic.width) * pic.height * 3) std::abort();
  } else if (!pic.rgb.empty() || pic.error.empty()) {
    std::abort();
  }
  return 0;
}

// Draws the main window's built-in background picture (618 x 446, with the field captions).
//
//   cmake --build BUILD --target background-gen
//   BUILD/tools/background-gen resources/background.jpg [--check check.png]
//
// --check also writes a picture of the controls standing on the JPEG just written, and
// reports captions that touch a control or each other; the exit status is 1 if any do.
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

#include "background_layout.h"
#include "background_paint.h"
#include "jpeg_write.h"

namespace {

constexpr int kJpegQuality = 92;

int usage() {
  std::fprintf(stderr, "usage: background-gen OUT.jpg [--check CHECK.png]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts only; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QString out, check;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--check" && i + 1 < args.size()) {
      check = args[++i];
    } else if (out.isEmpty() && !args[i].startsWith("-")) {
      out = args[i];
    } else {
      return usage();
    }
  }
  if (out.isEmpty()) return usage();

  // Another family would change every caption's width and the layout checks with it.
  const QFontInfo used(captionFont());
  if (used.family() != "DejaVu Sans") {
    std::fprintf(stderr, "DejaVu Sans is not installed (got %s)\n", qPrintable(used.family()));
    return 1;
  }

  const QString error = writeBaselineJpeg(paintBackground(), out, kJpegQuality);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(out), qPrintable(error));
    return 1;
  }
  if (check.isEmpty()) return 0;

  // Judge the picture as the program will see it: decoded from the JPEG.
  QImageReader reader(out);
  const QImage written = reader.read();
  if (written.isNull() || written.size() != QSize(kWidth, kHeight)) {
    std::fprintf(stderr, "%s: cannot read back: %s\n", qPrintable(out),
                 qPrintable(reader.errorString()));
    return 1;
  }
  if (!paintCheck(written).save(check)) {
    std::fprintf(stderr, "%s: cannot write\n", qPrintable(check));
    return 1;
  }
  const QStringList problems = layoutProblems(written);
  for (const QString& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
  return problems.isEmpty() ? 0 : 1;
}

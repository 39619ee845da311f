/*
 * Implements the program's platform interface with modal Qt dialogs, the clipboard and forwarded
 * picture and compression calls. The three file pickers share one private routine, which reports
 * success as a bool and the chosen name through a reference.
 */
#pragma once
#include <string>

#include "ui/platform.h"

class QFileDialog;

namespace ui {

// The platform of the GUI: Qt's message boxes and dialogs, the picture codec, the current folder.
class QtPlatform : public Platform {
 public:
  void showMessage(const std::string& caption, const std::string& text) override;
  bool askYesNo(const std::string& caption, const std::string& text) override;
  bool openDialog(const FileDialogOptions& options, std::string& path) override;
  bool saveDialog(const FileDialogOptions& options, std::string& path) override;
  bool pictureDialog(const FileDialogOptions& options, std::string& path) override;
  // Cancelling returns `initial`, so a caller cannot tell it from accepting the text unchanged.
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& initial) override;
  bool loadPicture(const std::string& path, Picture& out, std::string& error) override;
  bool decodePicture(const unsigned char* data, std::size_t size, std::string_view extension,
                     Picture& out, std::string& error) override;
  std::string currentFolder() override;
  void copyText(const std::string& text) override;
  std::string deflateRaw(std::string_view data) override { return pug::deflateRaw(data); }
  pug::Inflated inflateRaw(std::string_view data, std::size_t limit, std::string& out) override {
    return pug::inflateRaw(data, limit, out);
  }

 private:
  enum class FileMode { Open, Save };
  // Writes `path` only when it returns true. With createPrompt in Save mode, refusing to create a
  // missing file shows the dialog again.
  bool fileDialog(FileMode mode, const FileDialogOptions& options, std::string& path);
};

}  // namespace ui

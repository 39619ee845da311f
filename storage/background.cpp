// Background > Load, Set As Default, Remove Default; the built-in picture and the default
// picture named by the settings file at start-up.
#include <cstddef>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "storage/atomic_write.h"
#include "storage/picture.h"
#include "storage/settings_file.h"

extern const unsigned char kDefaultBackground[];
extern const std::size_t kDefaultBackgroundSize;

namespace {

// Loads a picture file into Image1; a picture that fails leaves the one shown and is reported.
void LoadBackground(Tfrmmain& form, const std::string& path) {
  auto picture = std::make_shared<ui::Picture>();
  std::string error;
  if (form.prog.platform.loadPicture(path, *picture, error)) {
    form.Image1.setPicture(std::move(picture));
  } else {
    form.prog.app.showMessage(error);
  }
}

void WriteDefault(Tfrmmain& form, const std::string& path) {
  const std::string error = WriteSettingsFile(form.prog.StartFolder, path);
  if (!error.empty()) form.prog.app.showMessage(error);
}

}  // namespace

void Tfrmmain::ShowBuiltInBackground() {
  // Decoded once; every window that shows it shares the pixels.
  static const std::shared_ptr<const ui::Picture> builtIn = [] {
    auto picture = std::make_shared<ui::Picture>();
    std::string error;
    if (!DecodePictureBytes(kDefaultBackground, kDefaultBackgroundSize, ".jpg", *picture, error))
      return std::shared_ptr<ui::Picture>();
    return picture;
  }();
  Image1.setPicture(builtIn);
}

void Tfrmmain::LoadDefaultBackground() {
  std::string path;
  if (std::string error = ReadSettingsFile(prog.StartFolder, path); !error.empty()) {
    prog.BackgroundPath.clear();
    prog.app.showMessage(error);
    return;
  }
  prog.BackgroundPath = path;
  if (!path.empty()) LoadBackground(*this, path);
}

void Tfrmmain::Load3Click() {
  ui::FileDialogOptions options;
  options.title = "Open Background";
  options.filter = "Jpeg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*";
  options.initialFolder = prog.LastFolder;
  options.fileMustExist = true;
  options.pathMustExist = true;
  options.hideReadOnly = true;
  std::string name;
  if (!prog.platform.pictureDialog(options, name)) return;
  // Named before it is loaded: a picture that fails to load can still be made the default.
  prog.BackgroundPath = name;
  prog.LastFolder = FolderOf(name);
  LoadBackground(*this, name);
}

void Tfrmmain::SetAsDefault1Click() {
  if (!prog.BackgroundPath.empty()) WriteDefault(*this, prog.BackgroundPath);
}

void Tfrmmain::RemoveAsDefault1Click() {
  if (!prog.BackgroundPath.empty()) WriteDefault(*this, "");
}

// Background > Load, Set As Default, Remove Default, Show Captions; the built-in picture and
// picture named by the settings file at start-up.
#include <cstddef>
#include <memory>
#include <string>

#include "app/common/save_name.h"
#include "app/common/session.h"
#include "app/main/main_commands.h"
#include "app/main/main_window.h"
#include "engine/files/atomic_write.h"
#include "engine/files/settings_file.h"

extern const unsigned char kDefaultBackground[];
extern const std::size_t kDefaultBackgroundSize;

namespace {

void showCaptionsAsChosen(MainContext& c) {
  const bool show = c.session.captionsChoice.value_or(c.session.customBackground);
  c.window.setCaptionsShown(show);
  c.window.actions.showCaptions->setChecked(show);
}

// Loads a picture file into the window as a custom picture, its captions as chosen; a picture
// that fails leaves the one shown, is reported and gives false.
bool showPictureFile(MainContext& c, const std::string& path) {
  auto picture = std::make_shared<Picture>();
  std::string error;
  if (!c.app.platform().loadPicture(path, *picture, error)) {
    c.app.showMessage(error);
    return false;
  }
  c.window.background.setPicture(std::move(picture));
  c.session.customBackground = true;
  showCaptionsAsChosen(c);
  return true;
}

void writeDefault(MainContext& c, const std::string& path) {
  if (const FileError error = writeSettingsFile(c.session.startFolder, path))
    c.app.showMessage(error.message);
}

}  // namespace

void showBuiltInBackground(MainContext& c) {
  // Decoded once by this program's platform; every showing shares the pixels.
  if (!c.session.builtInBackground) {
    auto picture = std::make_shared<Picture>();
    std::string error;
    if (c.app.platform().decodePicture(kDefaultBackground, kDefaultBackgroundSize, ".jpg", *picture,
                                       error))
      c.session.builtInBackground = std::move(picture);
  }
  c.window.background.setPicture(c.session.builtInBackground);
  c.session.customBackground = false;
  showCaptionsAsChosen(c);
}

void loadDefaultBackground(MainContext& c) {
  c.session.captionsChoice = readCaptionsFile(c.session.startFolder);
  showCaptionsAsChosen(c);
  std::string path;
  if (const FileError error = readSettingsFile(c.session.startFolder, path)) {
    c.session.backgroundPath.clear();
    c.app.showMessage(error.message);
    return;
  }
  c.session.backgroundPath = path;
  if (!path.empty()) showPictureFile(c, path);
}

void chooseBackground(MainContext& c) {
  std::string name;
  if (!chooseOpenName(c.app.platform(), c.session.lastFolder, "Open Background",
                      "Jpeg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*", name,
                      OpenDialogKind::Picture))
    return;
  // Named before it is loaded: a picture that fails to load can still be made the default.
  c.session.backgroundPath = name;
  showPictureFile(c, name);
}

void dropBackground(MainContext& c, const std::string& path) {
  // Unlike Load, a file that is no picture is not named: dropping is no choice of a picture.
  if (showPictureFile(c, path)) c.session.backgroundPath = path;
}

void setDefaultBackground(MainContext& c) {
  if (!c.session.backgroundPath.empty()) writeDefault(c, c.session.backgroundPath);
}

void removeDefaultBackground(MainContext& c) {
  if (!c.session.backgroundPath.empty()) writeDefault(c, "");
}

void toggleCaptions(MainContext& c) {
  const bool show = !c.window.captionsShown();
  c.session.captionsChoice = show;
  showCaptionsAsChosen(c);
  if (const FileError error = writeCaptionsFile(c.session.startFolder, show))
    c.app.showMessage(error.message);
}

#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "ui/platform.h"

namespace ui::web {

// The platform of the page: its modal dialogs (which the program waits for through Asyncify),
// files chosen in the browser and written into Emscripten's file system, saved files offered
// as downloads, the browser's storage for what must survive a reload, and pictures decoded by
// the browser with the desktop's limits and texts.
class WebPlatform : public Platform {
 public:
  // Where the program starts (settings.dat lives here) and where chosen and saved files go.
  static constexpr const char* kStartFolder = "/pugnet";
  static constexpr const char* kFilesFolder = "/files";

  WebPlatform();

  // The caption of the platform's own reports (a full storage).
  std::string title;
  // The files to keep in the browser's storage, asked after each user action (the settings
  // file and the default picture it names).
  std::function<std::vector<std::string>()> keptFiles;
  // The files Recent Files lists, newest first: kept too, bytes and all, as far as the storage
  // has room (the oldest give way to a newer one).
  std::function<std::vector<std::string>()> recentFiles;

  // Before the program starts: the kept files back into the file system.
  void restoreKept();
  // After each user action: offers the files the program wrote into the files folder as
  // downloads, and keeps what keptFiles names in the browser's storage.
  void afterAction();
  // A file the user gave the page outside a dialog (dropped): theirs, not a download.
  void fileChosen(const std::string& path);
  // A text as the player reads it: the page's files folder is left out of every path, so a
  // file is named as it was chosen.
  static std::string asChosen(std::string text);

  void showMessage(const std::string& caption, const std::string& text) override;
  bool askYesNo(const std::string& caption, const std::string& text) override;
  bool openDialog(const FileDialogOptions& options, std::string& path) override;
  bool saveDialog(const FileDialogOptions& options, std::string& path) override;
  bool pictureDialog(const FileDialogOptions& options, std::string& path) override;
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& initial) override;
  bool loadPicture(const std::string& path, Picture& out, std::string& error) override;
  bool decodePicture(const unsigned char* data, std::size_t size, std::string_view extension,
                     Picture& out, std::string& error) override;
  std::string currentFolder() override;
  void copyText(const std::string& text) override;
  // Each save is a download: the browser names a new file, so there is nothing to replace.
  bool savesReplaceFiles() const override { return false; }
  std::string deflateRaw(std::string_view data) override;
  pug::Inflated inflateRaw(std::string_view data, std::size_t limit, std::string& out) override;
  std::string pageAddress() override;
  LinkShared shareLink(const std::string& title, const std::string& link) override;

 private:
  static DecodedPicture browserDecode(const unsigned char* data, std::size_t size,
                                      std::string_view extension, long long maxPixels);
  bool fileDialog(int mode, const FileDialogOptions& options, std::string& path);
  void offerDownloads();
  void keepFiles();

  // Which version of each file in the files folder was last chosen or downloaded: a save
  // writes a new file (atomic replacement), so saving the same bytes again is a download too.
  struct FileStamp {
    unsigned long long node = 0, size = 0;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static bool stampOf(const std::string& path, FileStamp& stamp);
  std::map<std::string, FileStamp> known_;
  // Which version of each file the browser's storage holds, and which one it refused (not
  // offered again until the file changes).
  std::map<std::string, FileStamp> kept_;
  std::map<std::string, FileStamp> refused_;
  bool droppedReported_ = false;
};

}  // namespace ui::web

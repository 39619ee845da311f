#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "base/picture.h"
#include "base/raw_deflate.h"

namespace ui {

// What a file dialog asks for. `filter` uses the "Text|*.ext|Text|*.ext" form.
struct FileDialogOptions {
  std::string title;
  std::string filter;
  std::string initialFolder;
  std::string defaultExt;
  bool overwritePrompt = false;  // save: ask before replacing a file
  bool createPrompt = false;     // save: ask before creating a file that does not exist
  bool fileMustExist = false;    // open: only existing files
  bool pathMustExist = false;
  bool hideReadOnly = false;

  // A save dialog that asks before replacing a file and before creating one.
  static FileDialogOptions forSave(std::string title, std::string filter, std::string folder) {
    FileDialogOptions o = titled(std::move(title), std::move(filter), std::move(folder));
    o.overwritePrompt = o.createPrompt = true;
    return o;
  }
  // An open dialog for files that exist.
  static FileDialogOptions forOpen(std::string title, std::string filter, std::string folder) {
    FileDialogOptions o = titled(std::move(title), std::move(filter), std::move(folder));
    o.fileMustExist = o.pathMustExist = true;
    return o;
  }

 private:
  static FileDialogOptions titled(std::string title, std::string filter, std::string folder) {
    FileDialogOptions o;
    o.title = std::move(title);
    o.filter = std::move(filter);
    o.initialFolder = std::move(folder);
    o.hideReadOnly = true;
    return o;
  }
};

// How a link offered to the user went.
enum class LinkShared {
  Copied,  // on the clipboard
  Sent,    // handed to the system's share sheet
  Cancelled,
};

// The one interface to the outside: dialogs, the message box and the yes/no question,
// pictures, the clipboard, the current folder, compression.
class Platform {
 public:
  virtual ~Platform() = default;
  // Modal message box with one OK button.
  virtual void showMessage(const std::string& caption, const std::string& text) = 0;
  // Modal question with Yes and No, No the default: true for Yes.
  virtual bool askYesNo(const std::string& caption, const std::string& text) = 0;
  // File dialogs: true and the chosen path, or false when cancelled.
  virtual bool openDialog(const FileDialogOptions& options, std::string& path) = 0;
  virtual bool saveDialog(const FileDialogOptions& options, std::string& path) = 0;
  virtual bool pictureDialog(const FileDialogOptions& options, std::string& path) = 0;
  // One-line input box; Cancel gives back `initial`.
  virtual std::string inputBox(const std::string& caption, const std::string& prompt,
                               const std::string& initial) = 0;
  // Decodes a picture file; false with an error text on failure.
  virtual bool loadPicture(const std::string& path, Picture& out, std::string& error) = 0;
  // Decodes a picture held in memory (the built-in background); `extension` as in ".jpg".
  virtual bool decodePicture(const unsigned char* data, std::size_t size,
                             std::string_view extension, Picture& out, std::string& error) = 0;
  virtual std::string currentFolder() = 0;
  // Puts plain text on the clipboard.
  virtual void copyText(const std::string& text) = 0;
  // Whether a save can replace a file the user has; not where each save is a new download.
  virtual bool savesReplaceFiles() const { return true; }
  // Raw deflate for bout links, as pug::deflateRaw and pug::inflateRaw.
  virtual std::string deflateRaw(std::string_view data) = 0;
  virtual pug::Inflated inflateRaw(std::string_view data, std::size_t limit, std::string& out) = 0;
  // The address of the page the program runs in, without its fragment; empty on the desktop.
  virtual std::string pageAddress() { return {}; }
  // Offers a link to send: the clipboard, or where the system has one, its share sheet.
  virtual LinkShared shareLink(const std::string& title, const std::string& link) {
    (void)title;
    copyText(link);
    return LinkShared::Copied;
  }
};

}  // namespace ui

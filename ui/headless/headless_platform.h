#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/platform.h"

namespace ui {

// A platform without a display: dialogs take queued answers (a dialog with none queued is
// cancelled, a question answered No) and message boxes are recorded, questions among them.
class HeadlessPlatform : public Platform {
 public:
  struct Message {
    std::string caption;
    std::string text;
  };
  enum class AnswerKind { Open, Save, Picture, Input, Yes, No, Cancel };
  struct Answer {
    AnswerKind kind;
    std::string value;
  };
  struct DialogRecord {
    std::string kind;  // "open", "save", "picture", "input", "question"
    FileDialogOptions options;
    std::string prompt;
  };

  void queue(AnswerKind kind, std::string value = "") {
    answers_.push_back({kind, std::move(value)});
  }
  std::vector<Message> takeMessages();
  const std::vector<Message>& messages() const { return messages_; }
  const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
  // Pictures are decoded by this function (the program's picture codec).
  std::function<bool(const std::string&, Picture&, std::string&)> pictureLoader;
  std::string folder;     // the current folder; empty = the process's
  std::string clipboard;  // what copyText put there last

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
  void copyText(const std::string& text) override { clipboard = text; }
  // Saves as the page makes them: downloads, which replace nothing.
  bool savesAreDownloads = false;
  bool savesReplaceFiles() const override { return !savesAreDownloads; }
  std::string deflateRaw(std::string_view data) override { return pug::deflateRaw(data); }
  pug::Inflated inflateRaw(std::string_view data, std::size_t limit, std::string& out) override {
    return pug::inflateRaw(data, limit, out);
  }

 private:
  bool fileDialog(AnswerKind kind, const char* name, const FileDialogOptions& options,
                  std::string& path);
  std::deque<Answer> answers_;
  std::vector<Message> messages_;
  std::vector<DialogRecord> dialogs_;
};

}  // namespace ui

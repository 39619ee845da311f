/*
 * Answers dialogs from a queue and records what was asked. Questions, file dialogs and the input
 * box each log a record and then take one answer from the front, if there is one. An answer is
 * used up even when its kind does not fit, so answers must be queued in the order the dialogs will
 * appear. Message boxes are only recorded and take no answer.
 */
#include "ui/headless/headless_platform.h"

#include <filesystem>

#include "picture/picture.h"

namespace ui {

std::vector<HeadlessPlatform::Message> HeadlessPlatform::takeMessages() {
  std::vector<Message> out;
  // The swap leaves messages_ empty, so a message is handed out once; messages() reads without
  // clearing.
  out.swap(messages_);
  return out;
}

void HeadlessPlatform::showMessage(const std::string& caption, const std::string& text) {
  messages_.push_back({caption, text});
}

bool HeadlessPlatform::askYesNo(const std::string& caption, const std::string& text) {
  FileDialogOptions options;
  options.title = caption;
  dialogs_.push_back({"question", options, text});
  messages_.push_back({caption, text});
  if (answers_.empty()) return false;
  Answer a = answers_.front();
  answers_.pop_front();
  // Any kind other than Yes counts as No.
  return a.kind == AnswerKind::Yes;
}

bool HeadlessPlatform::fileDialog(AnswerKind kind, const char* name,
                                  const FileDialogOptions& options, std::string& path) {
  dialogs_.push_back({name, options, ""});
  if (answers_.empty()) return false;
  Answer a = answers_.front();
  answers_.pop_front();
  if (a.kind != kind) return false;  // a cancel, or an answer meant for another dialog
  // Written only on success; a cancelled dialog leaves the caller's path as it was.
  path = a.value;
  return true;
}

bool HeadlessPlatform::openDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(AnswerKind::Open, "open", options, path);
}
bool HeadlessPlatform::saveDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(AnswerKind::Save, "save", options, path);
}
bool HeadlessPlatform::pictureDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(AnswerKind::Picture, "picture", options, path);
}

std::string HeadlessPlatform::inputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) {
  FileDialogOptions options;
  options.title = caption;
  dialogs_.push_back({"input", options, prompt});
  if (answers_.empty()) return initial;
  Answer a = answers_.front();
  answers_.pop_front();
  // An Input answer with an empty value returns empty text, not `initial`.
  return a.kind == AnswerKind::Input ? a.value : initial;
}

bool HeadlessPlatform::loadPicture(const std::string& path, Picture& out, std::string& error) {
  // A pictureLoader that is set replaces the file loader entirely, its error text included.
  if (!pictureLoader) return loadPictureFile(path, out, error);
  return pictureLoader(path, out, error);
}

std::string HeadlessPlatform::currentFolder() {
  if (!folder.empty()) return folder;
  // The error_code form reports a failure, such as a deleted working folder, without throwing; the
  // result is then ".".
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string(".") : p.string();
}

bool HeadlessPlatform::decodePicture(const unsigned char* data, std::size_t size,
                                     std::string_view extension, Picture& out, std::string& error) {
  return decodePictureBytes(data, size, extension, out, error);
}

}  // namespace ui

#pragma once
#include <string>
#include <utility>

// What a file function gives back: done, or the message to show the user. Like
// std::error_code it is true when something went wrong:
//   if (const FileError error = writeFileAtomic(path, bytes)) report(error.message);
struct [[nodiscard]] FileError {
  std::string message;  // empty when done

  FileError() = default;
  explicit FileError(std::string text) : message(std::move(text)) {}

  bool ok() const { return message.empty(); }
  explicit operator bool() const { return !message.empty(); }
};

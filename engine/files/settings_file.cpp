/*
 * Keeps three one-line files in the start folder: the background path, the captions choice and the
 * share address. All three are read through parseSettings and replaced through writeFileAtomic, so
 * they share one line format. Only the background path's reader reports a failed read; the other
 * two turn it into an empty result.
 */
#include "engine/files/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "engine/files/atomic_write.h"

std::string parseSettings(std::string_view content) {
  // With no line feed, find gives npos and the whole content is the line; empty content gives an
  // empty path.
  std::string_view line = content.substr(0, content.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

std::string encodeSettings(const std::string& backgroundPath) { return backgroundPath + "\r\n"; }

namespace {

// An empty folder gives the bare name, which the system resolves against the current directory; a
// slash is added only where the folder lacks one.
std::string pathIn(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

std::string settingsPath(const std::string& startFolder) {
  return pathIn(startFolder, kSettingsFileName);
}

FileError readSettingsFile(const std::string& startFolder, std::string& backgroundPath) {
  // Cleared first, so the early return for a missing file and a failed read both leave an empty
  // path.
  backgroundPath.clear();
  const std::string path = settingsPath(startFolder);
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
  std::vector<unsigned char> bytes;
  FileError error = readFilePrefix(path, kSettingsReadLimit, bytes);
  if (error.ok()) {
    backgroundPath =
        parseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return error;
}

FileError writeSettingsFile(const std::string& startFolder, const std::string& backgroundPath) {
  return writeFileAtomic(settingsPath(startFolder), encodeSettings(backgroundPath));
}

std::optional<bool> readCaptionsFile(const std::string& startFolder) {
  std::vector<unsigned char> bytes;
  // The written form takes 3 bytes, so 16 are enough to tell "1" and "0" from a longer line.
  if (!readFilePrefix(pathIn(startFolder, kCaptionsFileName), 16, bytes).ok()) return {};
  const std::string line =
      parseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (line == "1") return true;
  if (line == "0") return false;
  return {};
}

FileError writeCaptionsFile(const std::string& startFolder, bool show) {
  return writeFileAtomic(pathIn(startFolder, kCaptionsFileName), show ? "1\r\n" : "0\r\n");
}

std::string readShareAddressFile(const std::string& startFolder) {
  std::vector<unsigned char> bytes;
  // The error is dropped, so the caller cannot tell an unreadable file from a missing one or from
  // an empty line.
  if (!readFilePrefix(pathIn(startFolder, kShareAddressFileName), kSettingsReadLimit, bytes).ok())
    return {};
  return parseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

FileError writeShareAddressFile(const std::string& startFolder, const std::string& address) {
  return writeFileAtomic(pathIn(startFolder, kShareAddressFileName), encodeSettings(address));
}

#include "engine/files/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "engine/files/atomic_write.h"

std::string parseSettings(std::string_view content) {
  std::string_view line = content.substr(0, content.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

std::string encodeSettings(const std::string& backgroundPath) { return backgroundPath + "\r\n"; }

std::string settingsPath(const std::string& startFolder) {
  if (startFolder.empty()) return kSettingsFileName;
  if (startFolder.back() == '/') return startFolder + kSettingsFileName;
  return startFolder + "/" + kSettingsFileName;
}

std::string readSettingsFile(const std::string& startFolder, std::string& backgroundPath) {
  backgroundPath.clear();
  const std::string path = settingsPath(startFolder);
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
  std::vector<unsigned char> bytes;
  std::string error = readFilePrefix(path, kSettingsReadLimit, bytes);
  if (error.empty()) {
    backgroundPath =
        parseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return error;
}

std::string writeSettingsFile(const std::string& startFolder, const std::string& backgroundPath) {
  return writeFileAtomic(settingsPath(startFolder), encodeSettings(backgroundPath));
}

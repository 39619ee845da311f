#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/file_error.h"

// The settings file "settings.dat" in the start folder: one line, the default background
// picture's path, or empty for none. Written with CR LF, read accepting LF alone.
inline constexpr const char* kSettingsFileName = "settings.dat";

// Enough of the file for any path: only the first line is read.
constexpr std::size_t kSettingsReadLimit = std::size_t{64} * 1024;

// The first line of the file's content, without its line end.
std::string parseSettings(std::string_view content);
// The whole file for a default picture path ("" for no default).
std::string encodeSettings(const std::string& backgroundPath);
// "settings.dat" in the given folder.
std::string settingsPath(const std::string& startFolder);

// Reads the first line of the settings file in `startFolder` into `backgroundPath`. No file
// means no default and is no error; a file that cannot be read gives an error and an empty
// path.
FileError readSettingsFile(const std::string& startFolder, std::string& backgroundPath);
// Replaces the settings file in `startFolder` atomically; an error when it fails, and the
// former file stays whole.
FileError writeSettingsFile(const std::string& startFolder, const std::string& backgroundPath);

// The Show Captions choice, in a file of its own beside settings.dat so that settings.dat
// keeps its one line: "1" (show) or "0" (hide), then CR LF.
inline constexpr const char* kCaptionsFileName = "captions.dat";

// The choice the file holds; none without a file, or with one that cannot be read or holds
// neither value (the program then decides by the picture shown).
std::optional<bool> readCaptionsFile(const std::string& startFolder);
// Replaces the file atomically; an error when it fails, and the former file stays whole.
FileError writeCaptionsFile(const std::string& startFolder, bool show);

// The address of the calculator's page that Share Bout's links lead to, where the build names
// none: one line in a file of its own beside settings.dat.
inline constexpr const char* kShareAddressFileName = "share.dat";

// The address the file holds; empty without a file or with one that cannot be read.
std::string readShareAddressFile(const std::string& startFolder);
// Replaces the file atomically; an error when it fails, and the former file stays whole.
FileError writeShareAddressFile(const std::string& startFolder, const std::string& address);

// The settings reader on arbitrary file contents: the path is the first line, without its
// line end, and writing it back reads back the same path.
#include <cstdlib>
#include <string_view>

#include "engine/files/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view content(reinterpret_cast<const char*>(data), size);
  std::string path = parseSettings(content);
  if (content.substr(0, path.size()) != path) std::abort();
  if (path.find('\n') != std::string::npos) std::abort();
  if (parseSettings(encodeSettings(path)) != path) std::abort();
  return 0;
}

#pragma once
#include <cstdint>
#include <vector>

// A decoded picture: 8-bit RGB, rows top to bottom. Shared by the codec, which fills it, and
// the window layer, which shows it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  bool empty() const { return width <= 0 || height <= 0; }
};

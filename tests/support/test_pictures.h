#pragma once
// Small pictures made on the spot, so the tests need no picture files.
// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

struct Rgb {
  unsigned char r, g, b;
};

// Left half red, right half blue: easy to recognise after lossy compression.
inline Rgb sampleColour(int x, int width) {
  return x < width / 2 ? Rgb{230, 20, 20} : Rgb{20, 20, 230};
}

inline std::string encodeJpeg(int width, int height, J_COLOR_SPACE space, int components,
                              const std::vector<unsigned char>& pixels) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = width;
  c.image_height = height;
  c.input_components = components;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(pixels.data()) + c.next_scanline * width * components;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

inline std::string twoColourJpeg(int width = 32, int height = 16) {
  std::vector<unsigned char> px;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb p = sampleColour(x, width);
      px.insert(px.end(), {p.r, p.g, p.b});
    }
  return encodeJpeg(width, height, JCS_RGB, 3, px);
}

// A 24-bit Windows bitmap, rows bottom-up and padded to four bytes.
inline std::string twoColourBmp(int width, int height) {
  const int stride = (width * 3 + 3) / 4 * 4;
  const int size = 54 + stride * height;
  std::string b(54, '\0');
  auto put = [&b](int at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, stride * height, 4);
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      Rgb p = sampleColour(x, width);
      row += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r)};
    }
    row.resize(stride, '\0');
    b += row;
  }
  return b;
}

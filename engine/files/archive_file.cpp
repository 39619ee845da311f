/*
 * Converts archives between their fixed-size byte records and ArchiveEntry values, and entry names
 * between UTF-8 and one byte per character. decodeArchive and encodeArchive walk the records in
 * order and leave the fighter part to decodeFighter and encodeFighter. Names pass through here as
 * raw bytes; the two name functions are separate steps for the caller.
 */
#include "engine/files/archive_file.h"

#include <algorithm>

namespace {

// Decodes one UTF-8 character at the front of `s`: its code point and length, or
// length 1 and a code point of -1 for a byte that starts no valid sequence.
std::pair<long, std::size_t> nextCodePoint(std::string_view s) {
  // Reads the first byte unchecked, so `s` must not be empty.
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len;
  long cp;
  long min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return {-1, 1};
  }
  if (s.size() < len) return {-1, 1};
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return {-1, 1};
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past the Unicode range. C0 80 decodes to 0,
  // which is below the two-byte minimum 0x80, so it is invalid.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-1, 1};
  return {cp, len};
}

}  // namespace

std::vector<ArchiveEntry> decodeArchive(const unsigned char* bytes, std::size_t size) {
  std::vector<ArchiveEntry> entries;
  entries.reserve(size / kArchiveEntrySize);
  // `at` only advances when a whole record remains, so the unsigned subtraction cannot wrap. With
  // 300 bytes, two records are read and 44 bytes are left.
  for (std::size_t at = 0; size - at >= kArchiveEntrySize; at += kArchiveEntrySize) {
    const unsigned char* e = bytes + at;
    std::size_t len = std::min<std::size_t>(e[0], kArchiveNameMax);
    entries.push_back({std::string(reinterpret_cast<const char*>(e + 1), len),
                       decodeFighter(e + kArchiveFighterOffset)});
  }
  return entries;
}

std::array<unsigned char, kArchiveEntrySize> encodeArchiveEntry(const ArchiveEntry& e) {
  // Zero-filled, so the unused name bytes and the padding are written as zeros.
  std::array<unsigned char, kArchiveEntrySize> out{};
  std::size_t len = std::min(e.name.size(), kArchiveNameMax);
  out[0] = static_cast<unsigned char>(len);
  std::copy_n(e.name.begin(), len, out.begin() + 1);
  auto fighter = encodeFighter(e.fighter);
  std::copy(fighter.begin(), fighter.end(), out.begin() + kArchiveFighterOffset);
  return out;
}

std::string encodeArchive(const std::vector<ArchiveEntry>& entries) {
  std::string out;
  out.reserve(entries.size() * kArchiveEntrySize);
  for (const ArchiveEntry& e : entries) {
    auto bytes = encodeArchiveEntry(e);
    out.append(bytes.begin(), bytes.end());
  }
  return out;
}

std::string archiveNameFromText(std::string_view utf8) {
  std::string name;
  while (!utf8.empty() && name.size() < kArchiveNameMax) {
    auto [cp, len] = nextCodePoint(utf8);
    // C3 A9 gives code point E9 and is stored as that single byte. An invalid byte has length 1,
    // so a broken sequence can leave several question marks.
    name.push_back(cp >= 0 && cp <= 0xFF ? static_cast<char>(cp) : '?');
    utf8.remove_prefix(len);
  }
  return name;
}

std::string archiveNameToText(std::string_view latin1) {
  std::string text;
  for (char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      text.push_back(c);
    } else {
      // Two bytes are enough for values up to FF: E9 becomes C3 A9.
      text.push_back(static_cast<char>(0xC0 | (b >> 6)));
      text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return text;
}

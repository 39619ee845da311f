#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bout/records.h"

// An archive file is a run of 128-byte entries with no header and no count: a name length
// (0..50), the name's bytes, padding, and at offset 56 a Fighter record.
constexpr std::size_t kArchiveEntrySize = 128;
constexpr std::size_t kArchiveNameMax = 50;
constexpr std::size_t kArchiveFighterOffset = 56;
inline constexpr const char* kArchiveExtension = ".fta";
inline constexpr const char* kArchiveFilter = "Fighter Archive (*.fta)|*.fta|All Files (*.*)|*.*";

struct ArchiveEntry {
  std::string name;  // one byte per character, Latin-1, at most 50
  Fighter fighter;
  bool operator==(const ArchiveEntry&) const = default;
};

// entries of an archive's bytes: size / 128 of them, an incomplete last record unread.
// A name length above 50 is taken as 50, so a name never reaches past its own bytes.
std::vector<ArchiveEntry> decodeArchive(const unsigned char* bytes, std::size_t size);

std::array<unsigned char, kArchiveEntrySize> encodeArchiveEntry(const ArchiveEntry& e);
// The whole file: every entry in order.
std::string encodeArchive(const std::vector<ArchiveEntry>& entries);

// The name an entry stores for a name typed by the user (UTF-8): its first 50 characters,
// one byte each; a character beyond Latin-1 (or a byte that is no UTF-8) becomes "?".
std::string archiveNameFromText(std::string_view utf8);
// The text of a stored name, for the list (Latin-1 to UTF-8).
std::string archiveNameToText(std::string_view latin1);

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/file_error.h"

// File access for the storage commands. Every failure comes back as a FileError whose message
// the platform reports; nothing throws and nothing is retried.

// Replaces the content of `path` by `bytes` atomically: a temporary file in the same
// folder is written, flushed to disk and renamed over the target, so a failure at any
// point (full disk, missing folder, no permission) leaves the former file whole and no
// temporary file behind. A symbolic link is followed and its target replaced, and an
// existing file keeps its permission bits. An existing file the user may not write is
// refused (kReadOnlyFile) before anything is written.
FileError writeFileAtomic(const std::string& path, std::string_view bytes);

inline constexpr const char* kReadOnlyFile = "The file is read-only.";

// Whether anything (a file, a folder, a link, even a broken one) has the name `path`.
bool nameIsTaken(const std::string& path);
// The question asked before a save replaces a file: "joe.ftr already exists.\nDo you want
// to replace it?", naming the file without its folder.
std::string replaceQuestion(const std::string& path);

// The size in bytes of the regular file `path`; an error for a missing file, a folder or
// anything that cannot be examined.
FileError fileSize(const std::string& path, std::uint64_t& size);

// Reads at most `limit` bytes from the start of `path` into `out`: never more than the
// file holds, so `out` may come back shorter than `limit`.
FileError readFilePrefix(const std::string& path, std::uint64_t limit,
                         std::vector<unsigned char>& out);

// Reads exactly `count` bytes from the start of `path`; a shorter file is the error
// kReadBeyondEnd.
FileError readFileExactly(const std::string& path, std::uint64_t count,
                          std::vector<unsigned char>& out);

inline constexpr const char* kReadBeyondEnd = "Read beyond end of file";

// The folder part of a file name with its trailing "/", empty when the name has none.
std::string folderOf(const std::string& path);
// The extension: the part from the last "." after the last "/", empty when there is none.
std::string extensionOf(const std::string& path);
// The name with its extension replaced by `ext` (appended when it has none): both "champ"
// and "champ.txt" become "champ.ftr".
std::string changeExtension(const std::string& path, const std::string& ext);

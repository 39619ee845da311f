#include "engine/files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

std::string failure(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + quoted(path) + ". " + std::strerror(err);
}

// A rename needs only the folder's permission, so the file's own is checked here.
// Root may write anything: for root no write bit at all (chmod 444) counts, others ask the kernel.
bool isReadOnly(const std::string& path, const struct stat& st) {
  if (geteuid() == 0) return (st.st_mode & 0222) == 0;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Renaming a temporary file over a link would replace the link, not the file it names.
std::string resolveLink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf) == nullptr) return path;
  return buf;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename is only durable once the folder entry is on disk; a failure here loses
// nothing that was there before, so it is not reported.
void syncFolder(const std::string& folder) {
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Opened without blocking: a named pipe chosen as a file would otherwise wait for a writer
// forever. Only regular files are read, and for them the flag changes nothing.
int openForReading(const std::string& path, FileError& error) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = FileError(failure("Cannot open file", path, errno));
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    close(fd);
    error = FileError(failure("Cannot open file", path, err));
    return -1;
  }
  return fd;
}

}  // namespace

FileError writeFileAtomic(const std::string& path, std::string_view bytes) {
  const std::string target = resolveLink(path);
  const std::string folder = folderOf(target);
  // A long name keeps the temporary name within the file system's limit.
  const std::string base = target.substr(folder.size(), 200);

  struct stat old;
  const bool existed = stat(target.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode))
    return FileError(failure("Cannot create file", path, EISDIR));
  if (existed && isReadOnly(target, old))
    return FileError("Cannot write file " + quoted(path) + ". " + kReadOnlyFile);

  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder;
    temp += "." + base + "." + std::to_string(getpid()) + "." + std::to_string(++counter) + ".tmp";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) return FileError(failure("Cannot create file", path, errno));

  bool ok = writeAll(fd, bytes);
  if (ok && existed) ok = fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return FileError(failure("Cannot write file", path, err));
  }
  syncFolder(folder);
  return {};
}

bool nameIsTaken(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string replaceQuestion(const std::string& path) {
  return path.substr(folderOf(path).size()) + " already exists.\nDo you want to replace it?";
}

FileError fileSize(const std::string& path, std::uint64_t& size) {
  FileError error;
  int fd = openForReading(path, error);
  if (fd < 0) return error;
  struct stat st;
  if (fstat(fd, &st) != 0) error = FileError(failure("Cannot open file", path, errno));
  close(fd);
  if (error.ok()) size = static_cast<std::uint64_t>(st.st_size);
  return error;
}

FileError readFilePrefix(const std::string& path, std::uint64_t limit,
                         std::vector<unsigned char>& out) {
  out.clear();
  FileError error;
  int fd = openForReading(path, error);
  if (fd < 0) return error;
  unsigned char buf[65536];
  while (out.size() < limit) {
    std::uint64_t want = std::min<std::uint64_t>(sizeof buf, limit - out.size());
    ssize_t n = read(fd, buf, static_cast<std::size_t>(want));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = FileError(failure("Cannot read file", path, errno));
      break;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  close(fd);
  if (error) out.clear();
  return error;
}

FileError readFileExactly(const std::string& path, std::uint64_t count,
                          std::vector<unsigned char>& out) {
  FileError error = readFilePrefix(path, count, out);
  if (error.ok() && out.size() < count) {
    out.clear();
    error = FileError(kReadBeyondEnd);
  }
  return error;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string extensionOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

std::string changeExtension(const std::string& path, const std::string& ext) {
  return path.substr(0, path.size() - extensionOf(path).size()) + ext;
}

/*
 * Carries out the program's dialogs, file choices, compression, picture decoding and file keeping
 * by calling the page. Calls that wait for the user, and picture decoding, first flush the view so
 * that the page is up to date while the program is suspended. Files are tracked by stamps:
 * restoreKept records them at the start, and afterAction later compares them to decide which files
 * to offer as downloads and which to store again. Memory the page allocates is copied and freed
 * here.
 */
#include "ui/web/web_platform.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>

#include "picture/picture.h"
#include "ui/web/picture_probe.h"
#include "ui/web/web_bridge.h"
#include "ui/web/web_view.h"

namespace ui::web {

namespace {

// A text the page allocated, freed once copied.
struct PageText {
  // Owned by this object, which is why copying is deleted: two owners would free it twice. Null
  // means that the user cancelled.
  char* p;
  explicit PageText(char* text) : p(text) {}
  ~PageText() { std::free(p); }
  PageText(const PageText&) = delete;
  PageText& operator=(const PageText&) = delete;
  explicit operator bool() const { return p != nullptr; }
  std::string str() const { return p ? std::string(p) : std::string(); }
};

// The page shows what the program has done so far before it waits for the user.
void showPageState() {
  // Without a view there is nothing to send, so the call does nothing.
  if (HtmlView* v = HtmlView::current()) v->flush();
}

// An empty file succeeds with no bytes; false is for a file that cannot be opened or read.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// "/files/a.png" gives "a.png"; a path without a slash is returned whole.
std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The list must not be empty, since the first name is taken unasked; both uses below test that
// first. Three names read "a and b and c".
std::string joinNames(const std::vector<std::string>& names) {
  std::string out = names.front();
  for (std::size_t i = 1; i < names.size(); ++i) out += " and " + names[i];
  return out;
}

// Gives full paths of regular files, which also leaves out "." and "..". A folder that cannot be
// opened gives an empty list.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> out;
  // The folder holds only what the user chose and what the program saved: a few files.
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string path = folder + "/" + e->d_name;
      struct stat st;
      if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
    }
    closedir(dir);
  }
  return out;
}

}  // namespace

// The results of mkdir are ignored, so a folder that already exists is no error. Relative paths
// resolve against the start folder from here on.
WebPlatform::WebPlatform() {
  mkdir(kStartFolder, 0777);
  mkdir(kFilesFolder, 0777);
  if (chdir(kStartFolder) != 0) std::perror(kStartFolder);
}

void WebPlatform::copyText(const std::string& text) { bridge::copyText(text.c_str()); }

namespace {

// Takes over bytes the page malloc'ed.
std::string takeBytes(uint8_t* p, int n) {
  // The length must be given, as the bytes may contain zeros and have no terminator.
  std::string bytes(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
  std::free(p);
  return bytes;
}

}  // namespace

std::string WebPlatform::deflateRaw(std::string_view data) {
  uint8_t* p = nullptr;
  const int n = bridge::deflate(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &p);
  return takeBytes(p, n);
}

pug::Inflated WebPlatform::inflateRaw(std::string_view data, std::size_t limit, std::string& out) {
  uint8_t* p = nullptr;
  const int n = bridge::inflate(reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                                static_cast<double>(limit), &p);
  // The particular codes are tested before the general negative one, which would otherwise swallow
  // them. On a failure nothing was allocated, and out keeps its old content.
  if (n == -3) return pug::Inflated::TooLarge;
  if (n == -2) return pug::Inflated::Truncated;
  if (n < 0) return pug::Inflated::Damaged;
  out = takeBytes(p, n);
  return pug::Inflated::Ok;
}

std::string WebPlatform::pageAddress() {
  char* p = bridge::pageAddress();
  std::string address(p);
  std::free(p);
  return address;
}

LinkShared WebPlatform::shareLink(const std::string& title, const std::string& link) {
  switch (bridge::shareLink(title.c_str(), link.c_str())) {
    case 1:
      return LinkShared::Sent;
    case 2:
      return LinkShared::Cancelled;
    default:
      return LinkShared::Copied;
  }
}

std::string WebPlatform::currentFolder() {
  char buf[4096];
  // If the folder cannot be read, the one the program started in stands in for it.
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(kStartFolder);
}

std::string WebPlatform::asChosen(std::string text) {
  const std::string folder = std::string(kFilesFolder) + "/";
  // The search goes on from the place of the removal, so several paths in one text are shortened:
  // "/files/a.png and /files/b.png" becomes "a.png and b.png".
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
    text.erase(at, folder.size());
  return text;
}

void WebPlatform::showMessage(const std::string& caption, const std::string& text) {
  showPageState();
  bridge::message(caption.c_str(), asChosen(text).c_str());
}

bool WebPlatform::askYesNo(const std::string& caption, const std::string& text) {
  showPageState();
  return bridge::question(caption.c_str(), asChosen(text).c_str());
}

std::string WebPlatform::inputBox(const std::string& caption, const std::string& prompt,
                                  const std::string& initial) {
  showPageState();
  PageText answer(bridge::inputBox(caption.c_str(), prompt.c_str(), initial.c_str()));
  // Cancelling gives back the initial text, so a caller sees it as an unchanged answer. The test
  // is on the pointer, so a text the user emptied is still returned as empty.
  return answer ? answer.str() : initial;
}

bool WebPlatform::fileDialog(int mode, const FileDialogOptions& options, std::string& path) {
  showPageState();
  PageText chosen(bridge::fileDialog(mode, options.title.c_str(), options.filter.c_str(),
                                     options.defaultExt.c_str(), kFilesFolder));
  if (!chosen) return false;
  path = chosen.str();
  // A save is not stamped here: offerDownloads must find the file new or changed once the program
  // has written it.
  if (mode != 1) fileChosen(path);
  return true;
}

void WebPlatform::fileChosen(const std::string& path) {
  // A chosen file is no download: only what the program writes afterwards is.
  if (FileStamp stamp; stampOf(path, stamp)) known_[path] = stamp;
}

bool WebPlatform::openDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(0, options, path);
}

bool WebPlatform::saveDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(1, options, path);
}

bool WebPlatform::pictureDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(2, options, path);
}

namespace {

DecodedPicture failed(std::string error) {
  DecodedPicture pic;
  pic.error = std::move(error);
  return pic;
}

}  // namespace

// The desktop's refusals first, with its texts (the header's size against the limit, damage the
// browser would show), then the browser's decoder.
DecodedPicture WebPlatform::browserDecode(const unsigned char* data, std::size_t size,
                                          std::string_view extension, long long maxPixels) {
  const std::string ext = lowerCase(extension);
  const char* type = browserPictureType(ext);
  // The message quotes the extension as it was given, while the lookup uses the lower-case form.
  if (!type) return failed("Unknown picture file extension (" + std::string(extension) + ")");
  if (ext == ".jpg" || ext == ".jpeg") {
    // The header's refusals carry libjpeg's texts, as the desktop's decoder gives them.
    DecodedPicture header = readPictureSize(data, size, ext, maxPixels);
    if (!header.ok()) return header;
  } else if (ext == ".bmp" || ext == ".png") {
    // Qt's reader has one text for data of another kind; only the size limit has its own.
    DecodedPicture header = readPictureSize(data, size, ext, maxPixels);
    // The size message passes through unchanged; other header errors are replaced by the general
    // text.
    if (!header.ok())
      return header.error.starts_with("Picture too large") ? header : failed(kPictureUnreadable);
  }
  // Checked before the browser sees the data, because it might decode a damaged picture without
  // complaint.
  if (std::string damage = pictureDamage(data, size, ext); !damage.empty()) return failed(damage);
  // Decoding suspends the program, so pending changes are sent before the wait.
  showPageState();
  int width = 0, height = 0;
  uint8_t* rgb = nullptr;
  const int status = bridge::decodePicture(data, size, type, static_cast<double>(maxPixels), &width,
                                           &height, &rgb);
  // Width and height are filled in for this status too, and the message is built from them.
  if (status == 2) return failed(pictureSizeError(width, height));
  if (status == 3) return failed(kPictureNoMemory);
  if (status != 0) return failed(kPictureUnreadable);
  // Frees the page's buffer on both ways out below, the copy that runs out of memory included.
  std::unique_ptr<uint8_t, decltype(&std::free)> owned(rgb, &std::free);
  DecodedPicture pic;
  pic.width = width;
  pic.height = height;
  try {
    // Both sides are widened before multiplying: 30000 by 30000 pixels need 2700000000 bytes, more
    // than a 32-bit int can hold.
    pic.rgb.assign(rgb,
                   rgb + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  } catch (const std::bad_alloc&) {
    return failed(kPictureNoMemory);
  }
  return pic;
}

bool WebPlatform::loadPicture(const std::string& path, Picture& out, std::string& error) {
  // The global loader gets browserDecode as its decoder, so pictures from files and from memory go
  // through the same checks. The leading "::" is needed because this method hides the global name.
  return toPicture(::loadPicture(path, browserDecode), out, error);
}

bool WebPlatform::decodePicture(const unsigned char* data, std::size_t size,
                                std::string_view extension, Picture& out, std::string& error) {
  return toPicture(browserDecode(data, size, extension, kMaxPicturePixels), out, error);
}

// Stamping the files as they come back keeps the first afterAction from storing them again, or
// from offering them as downloads. The list has one path a line, and the last line needs no line
// break.
void WebPlatform::restoreKept() {
  PageText restored(bridge::restoreKept(kFilesFolder));
  const std::string list = restored.str();
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    const std::string path = list.substr(start, end - start);
    if (FileStamp stamp; !path.empty() && stampOf(path, stamp)) {
      kept_[path] = stamp;
      // Searching backwards from position 0 tests for a prefix. The downloads concern the files
      // folder alone, so a restored file elsewhere gets no entry in known_.
      if (path.rfind(std::string(kFilesFolder) + "/", 0) == 0) known_[path] = stamp;
    }
    start = end + 1;
  }
}

// Keeping files may end in a report that waits for the user; the downloads have been offered by
// then.
void WebPlatform::afterAction() {
  offerDownloads();
  keepFiles();
}

// Inode, size and modification time together stand for a version, so no content has to be read to
// notice a change. False means that the path cannot be examined, and the stamp is left alone.
bool WebPlatform::stampOf(const std::string& path, FileStamp& stamp) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  stamp.node = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<unsigned long long>(st.st_size);
  stamp.seconds = static_cast<long long>(st.st_mtim.tv_sec);
  stamp.nanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
  return true;
}

void WebPlatform::offerDownloads() {
  for (const std::string& path : filesIn(kFilesFolder)) {
    FileStamp stamp;
    if (!stampOf(path, stamp)) continue;
    auto it = known_.find(path);
    if (it != known_.end() && it->second == stamp) continue;
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes)) continue;
    bridge::download(nameOf(path).c_str(), bytes.data(), bytes.size());
    // Recorded after the bytes were handed over, so a file that could not be read is tried again
    // after the next action.
    known_[path] = stamp;
  }
}

void WebPlatform::keepFiles() {
  // What must be kept first, then the recent files from the newest: a full storage gives up
  // the oldest recent files for a newer one.
  std::vector<std::string> wanted = keptFiles ? keptFiles() : std::vector<std::string>{};
  // Entries before this index are never given up to make room. With two kept files and two recent
  // ones it is 2, and the recent file at index 3 goes first.
  const std::size_t firstRecent = wanted.size();
  if (recentFiles)
    for (std::string& p : recentFiles()) wanted.push_back(std::move(p));
  // The first position of a path in the list, or the list's size when it is absent. A lower number
  // means a stronger claim to the storage.
  const auto rank = [&](const std::string& path) {
    const auto it = std::find(wanted.begin(), wanted.end(), path);
    return static_cast<std::size_t>(it - wanted.begin());
  };
  // Files no longer wanted are forgotten first, which frees their room before anything new is
  // stored.
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (rank(it->first) < wanted.size()) {
      ++it;
      continue;
    }
    bridge::forget(it->first.c_str());
    it = kept_.erase(it);
  }
  std::vector<std::string> refused;
  std::vector<std::string> dropped;
  bool full = false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::string& path = wanted[i];
    if (rank(path) != i) continue;  // named twice
    // Only a file written since it was kept is read: the picture may be megabytes.
    FileStamp stamp;
    if (!stampOf(path, stamp)) {
      // The file is gone, so its stored copy goes as well, if there was one.
      if (kept_.erase(path)) bridge::forget(path.c_str());
      continue;
    }
    if (auto it = kept_.find(path); it != kept_.end() && it->second == stamp) continue;
    // This version was turned away or dropped before; trying it again after each action would
    // repeat the report.
    if (auto it = refused_.find(path); it != refused_.end() && it->second == stamp) continue;
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes)) continue;
    int status = bridge::keep(path.c_str(), bytes.data(), bytes.size());
    // Only a full storage is worth another try. Each round removes one entry from kept_, so the
    // loop comes to an end.
    while (status == 1) {
      // The oldest kept recent file after this one makes room, and is not kept again until
      // it changes.
      std::size_t oldest = 0;
      // Zero can mean "none found", because a candidate ranks after i and so is at least 1.
      for (const auto& [p, s] : kept_)
        if (const std::size_t r = rank(p); r > i && r >= firstRecent && r > oldest) oldest = r;
      if (oldest == 0) break;
      const std::string& gone = wanted[oldest];
      // The stamp is copied before its entry is erased. This same pass reaches the dropped file
      // later and skips it because of this record.
      refused_[gone] = kept_[gone];
      kept_.erase(gone);
      bridge::forget(gone.c_str());
      dropped.push_back("\"" + nameOf(gone) + "\"");
      status = bridge::keep(path.c_str(), bytes.data(), bytes.size());
    }
    if (status == 0) {
      kept_[path] = stamp;
      refused_.erase(path);
      continue;
    }
    refused_[path] = stamp;
    refused.push_back("\"" + nameOf(path) + "\"");
    // A single refusal for lack of room is enough to choose the "full" wording for the whole
    // report.
    full = full || status == 1;
  }
  // One report for the action, once for each version of a file; the program goes on with what
  // it has in memory.
  if (!dropped.empty() && !droppedReported_) {
    // The flag is not cleared again, so dropped files are reported once in the life of this
    // object.
    droppedReported_ = true;
    showMessage(title, "The browser's storage is full: " + joinNames(dropped) +
                           (dropped.size() == 1 ? " is" : " are") +
                           " no longer kept. Recent Files opens only what the storage keeps.");
  }
  if (refused.empty()) return;
  showMessage(title, "Cannot keep " + joinNames(refused) +
                         (full ? " in the browser's storage: the storage is full."
                               : ": the browser's storage is not available."));
}

}  // namespace ui::web

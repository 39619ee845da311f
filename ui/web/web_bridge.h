#pragma once
#include <cstddef>
#include <cstdint>

// The calls into the page (web/site-src/js/, the object `pugView`). Those marked
// "suspends" wait for the user through Asyncify: the program's stack is kept while the page
// shows a modal dialog, and no other input reaches the program until the dialog is answered.
namespace ui::web::bridge {

void build(const char* json);
void update(const char* json);
void picture(int form, int control, const uint8_t* rgb, int width, int height);
void terminated();
// Puts a text on the system clipboard.
void copyText(const char* text);
// Raw deflate through the browser: the length of the bytes at *out (malloc'ed); inflate gives
// -1 for damaged data, -2 for truncated, -3 for more than `limit` bytes.
int deflate(const uint8_t* data, std::size_t size, uint8_t** out);
int inflate(const uint8_t* data, std::size_t size, double limit, uint8_t** out);
// The page's address without its fragment (malloc'ed).
char* pageAddress();
// A link to the share sheet or the clipboard: 0 copied, 1 sent, 2 cancelled.
int shareLink(const char* title, const char* link);

// Dialogs (suspend). Texts are UTF-8; a returned text is malloc'd (nullptr: cancelled).
void message(const char* caption, const char* text);
bool question(const char* caption, const char* text);
char* inputBox(const char* caption, const char* prompt, const char* initial);
// mode 0 open, 1 save, 2 picture; the chosen file's path in `folder` (open: written there).
// A save asks nothing more: the file becomes a download, which replaces and creates nothing.
char* fileDialog(int mode, const char* title, const char* filter, const char* defaultExt,
                 const char* folder);

// Pictures decoded by the browser (suspends). 0: decoded into a malloc'd RGB buffer;
// 1: not decodable; 2: larger than maxPixels (size given); 3: no memory.
int decodePicture(const uint8_t* data, std::size_t size, const char* mime, double maxPixels,
                  int* width, int* height, uint8_t** rgb);

// The browser's storage: what is kept survives a reload. Keeping returns 0, 1 when the
// storage is full, 2 when there is none.
char* restoreKept(const char* folderForFiles);  // paths written, one a line (malloc'd)
int keep(const char* path, const uint8_t* data, std::size_t size);
void forget(const char* path);

// Offers bytes to the user as a download of the given file name.
void download(const char* name, const uint8_t* data, std::size_t size);

}  // namespace ui::web::bridge

// The JavaScript side of the bridge: each function hands over to `pugView`
// (web/site-src/js/view.js).
#include "ui/web/web_bridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, pugweb_build, (const char* json), { pugView.build(JSON.parse(UTF8ToString(json))); });
// The text is decoded and parsed before the call returns, so the caller may reuse its buffer at
// once.
EM_JS(void, pugweb_update, (const char* json), { pugView.update(JSON.parse(UTF8ToString(json))); });
// The pixels go over as a view into the program's memory, not as a copy, so they must stay in
// place during the call. The view's end follows from three bytes a pixel: a 2 by 2 picture spans
// 12 bytes. A null rgb reaches the page as null, which stands for no picture.
EM_JS(void, pugweb_picture, (int form, int control, const uint8_t* rgb, int width, int height), {
  pugView.picture(form, control, rgb ? HEAPU8.subarray(rgb, rgb + width * height * 3) : null,
                  width, height);
});
EM_JS(void, pugweb_terminated, (), { pugView.terminated(); });

// The await suspends the program until the page's promise settles, so the caller goes on after the
// user has answered.
EM_ASYNC_JS(void, pugweb_message, (const char* caption, const char* text), {
  await pugView.message(UTF8ToString(caption), UTF8ToString(text));
});
EM_ASYNC_JS(int, pugweb_question, (const char* caption, const char* text), {
  return (await pugView.question(UTF8ToString(caption), UTF8ToString(text))) ? 1 : 0;
});
// A null answer comes back as a null pointer, which keeps a cancelled box apart from an empty
// answer: that one is an allocation holding just the terminator. The size counts UTF-8 bytes and
// the terminator, so "é" takes 2 + 1 = 3 bytes. The caller frees the text.
EM_ASYNC_JS(char*, pugweb_input_box, (const char* caption, const char* prompt, const char* initial), {
  const answer = await pugView.inputBox(UTF8ToString(caption), UTF8ToString(prompt),
                                        UTF8ToString(initial));
  if (answer === null) return 0;
  const n = lengthBytesUTF8(answer) + 1, p = _malloc(n);
  stringToUTF8(answer, p, n);
  return p;
});
// The mode indexes the array of names, so it must be 0, 1 or 2. FS goes along so that the page can
// write a chosen file into the program's file system.
EM_ASYNC_JS(char*, pugweb_file_dialog, (int mode, const char* title, const char* filter,
                                        const char* defaultExt, const char* folder), {
  const path = await pugView.fileDialog({
    mode: ['open', 'save', 'picture'][mode], title: UTF8ToString(title),
    filter: UTF8ToString(filter), defaultExt: UTF8ToString(defaultExt),
    folder: UTF8ToString(folder), fs: FS});
  if (path === null) return 0;
  const n = lengthBytesUTF8(path) + 1, p = _malloc(n);
  stringToUTF8(path, p, n);
  return p;
});
// The data is copied with slice because the call waits: memory that grows meanwhile would leave a
// view detached. Width and height are written before the status is tested, since the caller names
// them when the picture is too large. The pointer at rgb is set on success alone. Shifting an
// address right by 2 turns it into an index of 32-bit cells.
EM_ASYNC_JS(int, pugweb_decode_picture, (const uint8_t* data, size_t size, const char* mime,
                                         double maxPixels, int* width, int* height, uint8_t** rgb), {
  const result = await pugView.decodePicture(HEAPU8.slice(data, data + size), UTF8ToString(mime),
                                             maxPixels);
  HEAP32[width >> 2] = result.width || 0;
  HEAP32[height >> 2] = result.height || 0;
  if (result.status !== 0) return result.status;
  const n = result.width * result.height * 3;
  const out = _malloc(n);
  if (!out) return 3;
  HEAPU8.set(result.rgb, out);
  HEAPU32[rgb >> 2] = out;
  return 0;
});

// An empty list comes back as an empty text, not as null, and the caller frees it either way.
EM_JS(char*, pugweb_restore_kept, (const char* folder), {
  const list = pugView.restoreKept(FS, UTF8ToString(folder)).join('\n');
  const n = lengthBytesUTF8(list) + 1, p = _malloc(n);
  stringToUTF8(list, p, n);
  return p;
});
// The page gets a view of the bytes here, because the call does not suspend and returns its status
// directly.
EM_JS(int, pugweb_keep, (const char* path, const uint8_t* data, size_t size), {
  return pugView.keep(UTF8ToString(path), HEAPU8.subarray(data, data + size));
});
EM_JS(void, pugweb_forget, (const char* path), { pugView.forget(UTF8ToString(path)); });
// The bytes are copied, so the page can go on using them after the caller has released its buffer.
EM_JS(void, pugweb_download, (const char* name, const uint8_t* data, size_t size), {
  pugView.download(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
EM_JS(void, pugweb_copy_text, (const char* text), { pugView.copyText(UTF8ToString(text)); });
// The browser's CompressionStream: the bytes land in memory the program frees.
EM_ASYNC_JS(int, pugweb_deflate, (const uint8_t* data, size_t size, uint8_t** out), {
  const bytes = await pugView.deflateRaw(HEAPU8.slice(data, data + size));
  const p = _malloc(bytes.length || 1);
  HEAPU8.set(bytes, p);
  HEAPU32[out >> 2] = p;
  return bytes.length;
});
// A failure is the negated status, so status 2 returns -2 and cannot be mistaken for a length; the
// pointer at out is then left as it was. An empty result still allocates one byte, which gives the
// caller a pointer to free. The limit is a double because that is how JavaScript holds numbers.
EM_ASYNC_JS(int, pugweb_inflate, (const uint8_t* data, size_t size, double limit, uint8_t** out), {
  const result = await pugView.inflateRaw(HEAPU8.slice(data, data + size), limit);
  if (result.status !== 0) return -result.status;
  const p = _malloc(result.bytes.length || 1);
  HEAPU8.set(result.bytes, p);
  HEAPU32[out >> 2] = p;
  return result.bytes.length;
});
EM_JS(char*, pugweb_page_address, (), {
  const address = pugView.pageAddress();
  const n = lengthBytesUTF8(address) + 1, p = _malloc(n);
  stringToUTF8(address, p, n);
  return p;
});
EM_ASYNC_JS(int, pugweb_share_link, (const char* title, const char* link), {
  return await pugView.shareLink(UTF8ToString(title), UTF8ToString(link));
});
// clang-format on

namespace ui::web::bridge {

void build(const char* json) { pugweb_build(json); }
void update(const char* json) { pugweb_update(json); }
void picture(int form, int control, const uint8_t* rgb, int width, int height) {
  pugweb_picture(form, control, rgb, width, height);
}
void terminated() { pugweb_terminated(); }
void copyText(const char* text) { pugweb_copy_text(text); }
int deflate(const uint8_t* data, std::size_t size, uint8_t** out) {
  return pugweb_deflate(data, size, out);
}
int inflate(const uint8_t* data, std::size_t size, double limit, uint8_t** out) {
  return pugweb_inflate(data, size, limit, out);
}
char* pageAddress() { return pugweb_page_address(); }
int shareLink(const char* title, const char* link) { return pugweb_share_link(title, link); }

void message(const char* caption, const char* text) { pugweb_message(caption, text); }
// The page's answer arrives as 1 or 0 and becomes a bool here.
bool question(const char* caption, const char* text) { return pugweb_question(caption, text) != 0; }
char* inputBox(const char* caption, const char* prompt, const char* initial) {
  return pugweb_input_box(caption, prompt, initial);
}
char* fileDialog(int mode, const char* title, const char* filter, const char* defaultExt,
                 const char* folder) {
  return pugweb_file_dialog(mode, title, filter, defaultExt, folder);
}
int decodePicture(const uint8_t* data, std::size_t size, const char* mime, double maxPixels,
                  int* width, int* height, uint8_t** rgb) {
  return pugweb_decode_picture(data, size, mime, maxPixels, width, height, rgb);
}
char* restoreKept(const char* folderForFiles) { return pugweb_restore_kept(folderForFiles); }
int keep(const char* path, const uint8_t* data, std::size_t size) {
  return pugweb_keep(path, data, size);
}
void forget(const char* path) { pugweb_forget(path); }
void download(const char* name, const uint8_t* data, std::size_t size) {
  pugweb_download(name, data, size);
}

}  // namespace ui::web::bridge

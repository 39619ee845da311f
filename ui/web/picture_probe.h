#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ui::web {

// The type the browser decodes a picture of this extension (".jpg", lower case) as; nullptr
// for an extension the desktop's codec does not know either.
const char* browserPictureType(std::string_view extension);

// Damage the desktop's codec refuses but a browser would show half grey: a JPEG that ends
// before its end marker, an uncompressed bitmap with fewer rows than it declares. The desktop's
// text, or "" for none.
std::string pictureDamage(const unsigned char* data, std::size_t size, std::string_view extension);

// What Qt's reader says of data it cannot read: the text of a picture the browser refuses.
inline constexpr const char* kPictureUnreadable = "Unable to read image data";

}  // namespace ui::web

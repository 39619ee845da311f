/*
 * Writes JSON into one growing string, with a single flag telling whether the next item needs a
 * comma first. Opening a container or writing a key clears the flag; a value or a closing bracket
 * sets it. Nesting is not checked, so callers must balance begin and end and follow a key with one
 * value.
 */
#include "ui/web/web_json.h"

#include <cmath>
#include <cstdio>

namespace ui::web {

void Json::separate() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

Json& Json::beginObject() {
  separate();
  out_ += '{';
  needComma_ = false;
  return *this;
}
Json& Json::endObject() {
  out_ += '}';
  needComma_ = true;
  return *this;
}
Json& Json::beginArray() {
  separate();
  out_ += '[';
  needComma_ = false;
  return *this;
}
Json& Json::endArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}

// Written as a value to share its comma and escaping; clearing the flag then keeps a comma out
// after the colon.
Json& Json::key(std::string_view k) {
  value(k);
  out_ += ':';
  needComma_ = false;
  return *this;
}

Json& Json::value(std::string_view s) {
  separate();
  out_ += '"';
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out_ += buf;
        } else {
          out_ += ch;
        }
    }
  }
  out_ += '"';
  return *this;
}

Json& Json::value(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}

Json& Json::value(int i) {
  separate();
  out_ += std::to_string(i);
  return *this;
}

Json& Json::value(double d) {
  separate();
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(d)) {
    out_ += "null";
    return *this;
  }
  // A chart's point: 17 significant digits give the double back exactly.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  out_ += buf;
  return *this;
}

Json& Json::null() {
  separate();
  out_ += "null";
  return *this;
}

std::string cssColor(unsigned color) {
  // Exactly "#", six digits and the terminator; the mask below holds the number to six digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", color & 0xFFFFFFu);
  return buf;
}

}  // namespace ui::web

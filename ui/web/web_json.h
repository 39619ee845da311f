#pragma once
#include <string>
#include <string_view>

namespace ui::web {

// A JSON text built piece by piece: what the view sends to the page. Commas are placed by the
// writer; keys and strings are escaped.
class Json {
 public:
  Json& beginObject();
  Json& endObject();
  Json& beginArray();
  Json& endArray();
  Json& key(std::string_view k);
  Json& value(std::string_view s);
  Json& value(const char* s) { return value(std::string_view(s)); }
  Json& value(const std::string& s) { return value(std::string_view(s)); }
  Json& value(bool b);
  Json& value(int i);
  Json& value(double d);
  Json& null();
  template <class T>
  Json& field(std::string_view k, const T& v) {
    key(k);
    return value(v);
  }
  const std::string& text() const { return out_; }
  void clear() {
    out_.clear();
    needComma_ = false;
  }

 private:
  void separate();
  std::string out_;
  bool needComma_ = false;
};

// "#rrggbb"
std::string cssColor(unsigned color);

}  // namespace ui::web

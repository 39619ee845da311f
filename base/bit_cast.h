#pragma once
// std::bit_cast for every standard library this builds with (Emscripten's libc++ has none).
// The builtin behind std::bit_cast in both libstdc++ and libc++, so it stays constexpr:
// SoftExtended's conversions from and to double use it in constant expressions.
#include <type_traits>

namespace pug {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace pug

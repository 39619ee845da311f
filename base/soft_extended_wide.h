#pragma once
// The 64 x 64 -> 128-bit product and the 128 / 64-bit quotient that SoftExtended's
// multiplication, division and square root are built on, each in the form that is cheap on the
// target.
//
// 64-bit targets other than WebAssembly have the full product as one or two instructions, so
// there it is an unsigned __int128 multiplication. On wasm32 (and wasm64) that multiplication
// is a library call computing a 128 x 128-bit product; four 32 x 32-bit products are faster.
// Only x86-64 divides 128 by 64 bits in one instruction; elsewhere the compiler would call the
// general 128 / 128-bit division routine, and two 64-bit divisions by hand are faster (a
// reciprocal estimate in double, corrected with exact products, measured slower still on
// wasm32). PUG_SOFT_WIDE_NATIVE (0 or 1) overrides the choice of
// the multiplication and PUG_SOFT_DIVQ (0 or 1) that of the division, to test either form on any
// machine.
#include <cstdint>

#if !defined(PUG_SOFT_WIDE_NATIVE)
#if UINTPTR_MAX > 0xFFFFFFFF && !defined(__wasm__)
#define PUG_SOFT_WIDE_NATIVE 1
#else
#define PUG_SOFT_WIDE_NATIVE 0
#endif
#endif

#if !defined(PUG_SOFT_DIVQ)
#if defined(__x86_64__)
#define PUG_SOFT_DIVQ 1
#else
#define PUG_SOFT_DIVQ 0
#endif
#endif

namespace pug::soft_detail {

__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;

struct Wide {
  uint64_t hi = 0, lo = 0;
};
constexpr U128 toU128(Wide w) { return static_cast<U128>(w.hi) << 64 | w.lo; }

// a x b from four 32 x 32-bit products.
constexpr Wide mulLimbs(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: at most 3 x (2^32 - 1), no overflow.
  const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), mid << 32 | (p00 & 0xFFFFFFFF)};
}

constexpr Wide mulWide(uint64_t a, uint64_t b) {
#if PUG_SOFT_WIDE_NATIVE
  const U128 p = static_cast<U128>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  return mulLimbs(a, b);
#endif
}

// (hi, lo) / d and its remainder, for d >= 2^63 and hi < d (the quotient fits 64 bits): long
// division in two 32-bit digits, each estimated from a 64-bit division by d's top half and
// corrected at most twice (Knuth's algorithm D).
constexpr void divideByDigits(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& q, uint64_t& r) {
  const uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFF;
  const uint64_t n1 = lo >> 32, n0 = lo & 0xFFFFFFFF;
  uint64_t q1 = hi / d1, rest = hi - q1 * d1;
  while ((q1 >> 32) != 0 || q1 * d0 > (rest << 32 | n1)) {
    --q1;
    rest += d1;
    if ((rest >> 32) != 0) break;
  }
  const uint64_t mid = (hi << 32 | n1) - q1 * d;  // below d
  uint64_t q0 = mid / d1;
  rest = mid - q0 * d1;
  while ((q0 >> 32) != 0 || q0 * d0 > (rest << 32 | n0)) {
    --q0;
    rest += d1;
    if ((rest >> 32) != 0) break;
  }
  r = (mid << 32 | n0) - q0 * d;
  q = q1 << 32 | q0;
}

inline void divideWide(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& q, uint64_t& r) {
#if PUG_SOFT_DIVQ
  __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
#else
  divideByDigits(hi, lo, d, q, r);
#endif
}

}  // namespace pug::soft_detail

#pragma once
// A small unsigned big integer for exact decimal <-> binary work: the _x literals (evaluated at
// compile time, so plain index loops that keep the compilers' step counts low) and exact
// decimal digits. Only what those need.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace pug {

namespace big_uint_detail {

// The limbs' storage: a vector that is usable in constant expressions with every standard
// library this builds with (std::vector is not, in the libc++ of Emscripten 3.1).
class Limbs {
 public:
  constexpr Limbs() = default;
  constexpr explicit Limbs(std::size_t n)
      : data_(n != 0 ? new uint64_t[n]() : nullptr), size_(n), capacity_(n) {}
  constexpr Limbs(const Limbs& o) : Limbs() { *this = o; }
  constexpr Limbs(Limbs&& o) noexcept
      : data_(std::exchange(o.data_, nullptr)),
        size_(std::exchange(o.size_, 0)),
        capacity_(std::exchange(o.capacity_, 0)) {}
  constexpr Limbs& operator=(const Limbs& o) {
    if (this != &o) {
      if (capacity_ < o.size_) reallocate(o.size_);
      for (std::size_t i = 0; i < o.size_; ++i) data_[i] = o.data_[i];
      size_ = o.size_;
    }
    return *this;
  }
  constexpr Limbs& operator=(Limbs&& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(capacity_, o.capacity_);
    return *this;
  }
  constexpr ~Limbs() { delete[] data_; }

  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr uint64_t& operator[](std::size_t i) { return data_[i]; }
  constexpr uint64_t operator[](std::size_t i) const { return data_[i]; }
  constexpr uint64_t back() const { return data_[size_ - 1]; }
  constexpr void pop_back() { --size_; }
  constexpr void push_back(uint64_t v) {
    if (size_ == capacity_) reallocate(capacity_ < 4 ? 4 : 2 * capacity_);
    data_[size_++] = v;
  }

 private:
  constexpr void reallocate(std::size_t capacity) {
    auto* data = new uint64_t[capacity]();
    for (std::size_t i = 0; i < size_; ++i) data[i] = data_[i];
    delete[] data_;
    data_ = data;
    capacity_ = capacity;
  }

  uint64_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace big_uint_detail

class BigUint {
  __extension__ typedef unsigned __int128 U128;

 public:
  constexpr BigUint() = default;
  constexpr explicit BigUint(uint64_t v) {
    if (v != 0) limbs_.push_back(v);
  }

  constexpr bool isZero() const { return limbs_.empty(); }
  constexpr int bitLength() const {
    const auto n = static_cast<int>(limbs_.size());
    return n == 0 ? 0 : 64 * (n - 1) + static_cast<int>(std::bit_width(limbs_[limbs_.size() - 1]));
  }

  // *this = *this * m + add
  constexpr void mulAdd(uint64_t m, uint64_t add = 0) {
    U128 carry = add;
    const std::size_t n = limbs_.size();
    for (std::size_t i = 0; i < n; ++i) {
      carry += static_cast<U128>(limbs_[i]) * m;
      limbs_[i] = static_cast<uint64_t>(carry);
      carry >>= 64;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint64_t>(carry));
    trim();
  }
  constexpr BigUint times(uint64_t m) const {
    BigUint r = *this;
    r.mulAdd(m);
    return r;
  }
  // *this x 5^k
  constexpr void mulPow5(int k) {
    for (; k > 0; k -= 27) {
      uint64_t power = 1;
      for (int i = 0; i < (k < 27 ? k : 27); ++i) power *= 5;  // 5^27 < 2^64
      mulAdd(power);
    }
  }

  constexpr void shiftLeft(int bits) {
    if (limbs_.empty() || bits <= 0) return;
    const int bitShift = bits % 64;
    const std::size_t n = limbs_.size();
    big_uint_detail::Limbs r(static_cast<std::size_t>(bits / 64) + n + 1);
    const std::size_t base = static_cast<std::size_t>(bits / 64);
    for (std::size_t i = 0; i < n; ++i) {
      r[base + i] |= limbs_[i] << bitShift;
      if (bitShift != 0) r[base + i + 1] = limbs_[i] >> (64 - bitShift);
    }
    limbs_ = std::move(r);
    trim();
  }

  // *this -= o, which must not exceed *this.
  constexpr void subtract(const BigUint& o) {
    uint64_t borrow = 0;
    const std::size_t n = limbs_.size(), m = o.limbs_.size();
    for (std::size_t i = 0; i < n && (i < m || borrow != 0); ++i) {
      const uint64_t b = i < m ? o.limbs_[i] : 0;
      const uint64_t a = limbs_[i];
      limbs_[i] = a - b - borrow;
      borrow = a < b || (a == b && borrow != 0);
    }
    trim();
  }

  friend constexpr int compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // Bits from .. from + 127; the caller knows none are set above.
  constexpr U128 bitsFrom(int from) const {
    U128 r = 0;
    for (auto i = static_cast<std::size_t>(from / 64); i < limbs_.size(); ++i) {
      const int at = 64 * static_cast<int>(i) - from;  // where the limb's bit 0 lands
      r |= at < 0 ? U128{limbs_[i] >> -at} : static_cast<U128>(limbs_[i]) << at;
    }
    return r;
  }

  // Decimal digits, most significant first; "" for zero. Consumes the value.
  std::string takeDecimal() {
    constexpr uint64_t kChunk = 1000000000;
    std::string reversed;
    while (!isZero()) {
      // Divides by 10^9 in 32-bit halves, so the compiler can multiply instead of divide.
      uint64_t rest = 0;
      for (std::size_t i = limbs_.size(); i-- > 0;) {
        const uint64_t hi = rest << 32 | limbs_[i] >> 32;
        const uint64_t lo = hi % kChunk << 32 | (limbs_[i] & 0xFFFFFFFF);
        limbs_[i] = hi / kChunk << 32 | lo / kChunk;
        rest = lo % kChunk;
      }
      trim();
      for (int i = 0; i < 9; ++i, rest /= 10)
        reversed.push_back(static_cast<char>('0' + rest % 10));
    }
    while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
    return {reversed.rbegin(), reversed.rend()};
  }

 private:
  constexpr void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  big_uint_detail::Limbs limbs_;  // least significant first, no zero limb on top
};

}  // namespace pug

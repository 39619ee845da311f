/*
 * Packs a compressed bout plan into the fragment of a web address and reads it back. Going out,
 * boutLink appends key, version, a dot and the base64url text. Coming in, decodeBoutLink has
 * boutLinkPayload check and strip those parts, unpacks the payload with the caller's inflater and
 * passes the text to decodeBoutPlan. The first step that fails ends the work with a FileError
 * saying why.
 */
#include "engine/files/bout_link.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Each character's six bits; 64 for a character outside the alphabet.
constexpr std::uint8_t kNotBase64 = 64;
// Indexed by unsigned char, because a plain char may be negative for bytes from 0x80 up.
constexpr std::array<std::uint8_t, 256> decodingTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotBase64);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecoding = decodingTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Builds the whole sentence and adds the full stop, so `reason` is a clause without one.
FileError refused(const std::string& reason) {
  return FileError("Cannot open the bout link: " + reason + ".");
}

}  // namespace

std::string base64UrlEncode(std::string_view bytes) {
  std::string out;
  // Four characters per three bytes, rounded up and without padding: 1, 2 and 3 bytes need 2, 3
  // and 4 characters.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  auto byte = [&](std::size_t k) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[k]));
  };
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[v >> shift & 63];
  }
  // One byte left over gives two characters and two bytes give three; the missing low bits are
  // zero, which the decoder insists on.
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    const unsigned v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0U);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    if (rest == 2) out += kAlphabet[v >> 6 & 63];
  }
  return out;
}

// "QQ" yields the bits 010000 010000: the first eight are the byte 0x41 and the last four are
// zero, so it is accepted. "QR" leaves 0001 over and is refused. `bytes` is assigned only on
// success, so a refusal leaves it as it was.
bool base64UrlDecode(std::string_view text, std::string& bytes) {
  // A lone last character carries no whole byte.
  if (text.size() % 4 == 1) return false;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const unsigned v = kDecoding[static_cast<unsigned char>(c)];
    if (v == kNotBase64) return false;
    // At most 6 bits are pending before a character adds 6 more, so the mask drops only bits
    // already written out.
    bits = (bits << 6 | v) & 0xFFFFFF;
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>(bits >> count & 0xFF);
    }
  }
  // The bits left over must be zero, as an encoder writes them: one text per byte string.
  if ((bits & ((1U << count) - 1)) != 0) return false;
  bytes = std::move(out);
  return true;
}

std::string boutLink(std::string_view address, std::string_view deflatedPlan) {
  // An address that already has a fragment loses it, so the link holds a single "#" before the
  // key.
  const std::size_t hash = address.find('#');
  if (hash != std::string_view::npos) address = address.substr(0, hash);
  return std::string(address) + "#" + std::string(kBoutLinkKey) + std::to_string(kBoutLinkVersion) +
         "." + base64UrlEncode(deflatedPlan);
}

FileError boutLinkPayload(std::string_view link, std::string& deflated) {
  link = trimmed(link);
  // Text without "#" is taken whole, so the bare fragment opens as well as the full link.
  if (const std::size_t hash = link.find('#'); hash != std::string_view::npos)
    link = link.substr(hash + 1);
  if (link.substr(0, kBoutLinkKey.size()) != kBoutLinkKey)
    return refused("it holds no bout (a bout link has #bout= in it)");
  // The length limit is applied after this, so it counts version, dot and payload but not the
  // address.
  link.remove_prefix(kBoutLinkKey.size());
  if (link.size() > kMaxBoutLinkLength)
    return refused("it holds " + std::to_string(link.size()) +
                   " characters, far more than a bout (at most " +
                   std::to_string(kMaxBoutLinkLength) + ")");
  const std::size_t dot = link.find('.');
  int version = 0;
  const std::string_view digits = link.substr(0, dot);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  // from_chars would accept a leading minus sign, so the digits are checked separately. The test
  // also passes for an empty text, which is why emptiness is tested before digits.front() is read.
  const bool onlyDigits =
      std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  if (dot == std::string_view::npos || digits.empty() || !onlyDigits ||
      error == std::errc::invalid_argument || end != digits.data() + digits.size() ||
      digits.front() == '0')
    return refused("it is damaged (no version)");
  // On overflow from_chars leaves `version` at 0, so the range error has to be tested too;
  // otherwise a huge number would pass as an old version.
  if (error == std::errc::result_out_of_range || version > kBoutLinkVersion)
    return refused("it was made by a newer version of the calculator (link version " +
                   std::string(digits) + "; this one reads up to " +
                   std::to_string(kBoutLinkVersion) + ")");
  const std::string_view payload = link.substr(dot + 1);
  if (payload.empty()) return refused("it is cut short");
  if (!base64UrlDecode(payload, deflated)) return refused("it is damaged");
  return {};
}

FileError decodeBoutLink(std::string_view link, const Inflater& inflate, BoutPlan& out) {
  std::string deflated;
  if (FileError error = boutLinkPayload(link, deflated)) return error;
  std::string text;
  // The size limit goes to the inflater because a short payload can unpack to a very long text.
  switch (inflate(deflated, kMaxBoutPlanSize, text)) {
    case pug::Inflated::Ok:
      break;
    case pug::Inflated::Truncated:
      return refused("it is cut short");
    case pug::Inflated::TooLarge:
      return refused("it unpacks to more than a bout plan (at most " +
                     std::to_string(kMaxBoutPlanSize) + " bytes)");
    case pug::Inflated::Damaged:
      return refused("it is damaged");
  }
  if (FileError error = decodeBoutPlan(text, out)) return refused(error.message);
  return {};
}

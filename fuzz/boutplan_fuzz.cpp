// The bout plan reader on arbitrary file contents, and the bout link reader on arbitrary link
// texts and on arbitrary deflated payloads of well-formed links. A refusal always says why
// and leaves the plan as it was; a plan either accepts writes back to a text (or a link) that
// reads back to the same plan.
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/raw_deflate.h"
#include "engine/files/bout_link.h"
#include "engine/files/bout_plan_file.h"

namespace {

constexpr std::string_view kAddress = "https://x/";
constexpr std::string_view kLinkRefusal = "Cannot open the bout link: ";

void check(bool ok) {
  if (!ok) std::abort();
}

const Inflater kInflate = [](std::string_view data, std::size_t limit, std::string& out) {
  return pug::inflateRaw(data, limit, out);
};

void planText(std::string_view text) {
  BoutPlan plan;
  if (decodeBoutPlan(text, plan)) return;
  const std::string written = encodeBoutPlan(plan);
  BoutPlan again;
  check(!decodeBoutPlan(written, again));
  check(encodeBoutPlan(again) == written);
}

void link(std::string_view text) {
  static const std::string untouched = encodeBoutPlan(BoutPlan{});
  BoutPlan plan;
  if (const FileError error = decodeBoutLink(text, kInflate, plan)) {
    const std::string& m = error.message;
    check(m.size() > kLinkRefusal.size() + 1 && m.rfind(kLinkRefusal, 0) == 0 && m.back() == '.');
    check(encodeBoutPlan(plan) == untouched);
    return;
  }
  // Shared again, the plan makes a link that opens to the same plan.
  const std::string written = encodeBoutPlan(plan);
  BoutPlan again;
  check(!decodeBoutLink(boutLink(kAddress, pug::deflateRaw(written)), kInflate, again));
  check(encodeBoutPlan(again) == written);
}

// One base64url text per byte string: what is read is what an encoder writes.
void base64Url(std::string_view text) {
  std::string bytes;
  if (base64UrlDecode(text, bytes)) check(base64UrlEncode(bytes) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  planText(input);
  base64Url(input);
  link(input);
  // The input as the deflated plan of a well-formed link: the link carries exactly it.
  const std::string wrapped = boutLink(kAddress, input);
  std::string payload;
  if (!input.empty() && wrapped.size() - kAddress.size() - 6 <= kMaxBoutLinkLength) {
    check(!boutLinkPayload(wrapped, payload));
    check(payload == input);
  }
  link(wrapped);
  return 0;
}

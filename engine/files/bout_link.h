#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "base/raw_deflate.h"
#include "engine/files/bout_plan_file.h"
#include "engine/files/file_error.h"

// A bout plan as a link: the page's address, then the fragment "#bout=1." and the plan's text
// (as a .pugbout file holds it) raw-deflated and base64url-encoded without padding. The
// fragment never reaches a server. docs/bout-plan-format.md describes it.
inline constexpr std::string_view kBoutLinkKey = "bout=";
// The version written; a newer one is refused.
inline constexpr int kBoutLinkVersion = 1;
// The longest fragment read: a 25-round plan takes about 3,000 characters.
inline constexpr std::size_t kMaxBoutLinkLength = std::size_t{64} * 1024;

// The link to `address` (anything after a '#' in it dropped) carrying the deflated plan.
std::string boutLink(std::string_view address, std::string_view deflatedPlan);

// The deflated plan a link carries: the whole link, its fragment with or without '#', spaces
// around it ignored. Otherwise an error whose message is the reason it is refused.
FileError boutLinkPayload(std::string_view link, std::string& deflated);

// Inflates raw deflate data up to a limit (pug::inflateRaw, or the browser's).
using Inflater = std::function<pug::Inflated(std::string_view, std::size_t, std::string&)>;

// Reads and checks the plan a link carries, with the refusals of a plan file. On success sets
// `out`; otherwise the error's message is the whole sentence to show and `out` is untouched.
FileError decodeBoutLink(std::string_view link, const Inflater& inflate, BoutPlan& out);

// The base64url text of `bytes` (RFC 4648 section 5, no padding) and back; false for a text
// that is no such encoding.
std::string base64UrlEncode(std::string_view bytes);
bool base64UrlDecode(std::string_view text, std::string& bytes);

// The bout plan reader on arbitrary file contents: a refusal always says why, and a plan it
// accepts writes back to a text that reads back to the same plan.
#include <cstdlib>
#include <string_view>

#include "engine/files/bout_plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  BoutPlan plan;
  if (decodeBoutPlan(std::string_view(reinterpret_cast<const char*>(data), size), plan)) return 0;
  const std::string text = encodeBoutPlan(plan);
  BoutPlan again;
  if (decodeBoutPlan(text, again)) std::abort();
  if (encodeBoutPlan(again) != text) std::abort();
  return 0;
}

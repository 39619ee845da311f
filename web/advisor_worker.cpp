// The Tactic Advisor's search on its own, for the page's worker (js/advisor_worker.js): the
// engine's search and nothing of the view, so that a keystroke never waits for it.
#include <emscripten.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "engine/advisor/search.h"

namespace {
std::string answer;  // the last answer, until the next search
}  // namespace

// Runs one side's search on the job's bytes (an AdviceJob as the program wrote it). Gives
// "1" and the five texts, one per line, or "0" and the message of the error that stopped it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pugadvisor_search(const void* bytes, int size) {
  AdviceJob job;
  if (size != static_cast<int>(sizeof job)) return "0job of the wrong size";
  std::memcpy(&job, bytes, sizeof job);
  try {
    const std::array<std::string, 5> texts =
        adviceTexts(searchTactics(job.advised, job.opponent, job.current, job.eOwn, job.eOpp));
    answer = "1";
    for (std::size_t i = 0; i < texts.size(); ++i) answer += (i ? "\n" : "") + texts[i];
  } catch (const std::exception& e) {
    answer = std::string("0") + e.what();
  }
  return answer.c_str();
}

int main() { return 0; }

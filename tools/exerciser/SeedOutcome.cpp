/*
 * Turns a seed process's wait status and result text into one failure reason, the first test that
 * matches deciding which.
 */
#include "tools/exerciser/SeedOutcome.hpp"

#include <sys/wait.h>

#include <cstring>

namespace Quorvale::Exercise {

std::string JudgeSeed(int waitStatus, bool hung, int hangSeconds, const std::string& resultText, int eventsAsked,
                      RunResult& result) {
  const bool read = RunResult::Parse(resultText, result);
  // Clears whatever a failed Parse left, so no partial counts reach the caller's totals.
  if (!read) result = RunResult();
  // Tested before the signal: a hung seed is ended with SIGKILL and would otherwise be reported as
  // crashed.
  if (hung) return "hung (no end after " + std::to_string(hangSeconds) + " s)";
  if (WIFSIGNALED(waitStatus)) return std::string("crashed: ") + strsignal(WTERMSIG(waitStatus));
  if (!WIFEXITED(waitStatus)) return "ended in an unknown way (wait status " + std::to_string(waitStatus) + ")";
  const int status = WEXITSTATUS(waitStatus);
  // Goes before the status test, since a broken invariant also makes the process exit with 1.
  if (read && !result.failure.empty()) return result.failure;
  if (status != 0) return "ended with status " + std::to_string(status) + " (a sanitizer report above?)";
  if (!read)
    return resultText.empty() ? "stopped with status 0 but wrote no result" : "wrote a result that cannot be read";
  if (result.events <= 0) return "stopped with status 0 after no event";
  if (result.events < eventsAsked)
    return "stopped with status 0 after " + std::to_string(result.events) + " of " + std::to_string(eventsAsked) +
           " events";
  return {};
}

}  // namespace Quorvale::Exercise

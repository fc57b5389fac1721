#pragma once
// How the process of one seed ended, judged from outside: its wait status and the result file it wrote.
#include <string>

#include "tools/exerciser/Exerciser.hpp"

namespace Quorvale::Exercise {

// Why the seed failed; empty when it ended on its own with status 0 after every event asked and every
// invariant held. A process that ended early, even with status 0, without a result, with fewer events
// than asked or with none has failed. `result` gets what the file says, where it can be read.
std::string JudgeSeed(int waitStatus, bool hung, int hangSeconds, const std::string& resultText, int eventsAsked,
                      RunResult& result);

}  // namespace Quorvale::Exercise

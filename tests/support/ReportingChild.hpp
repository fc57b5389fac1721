#pragma once
// A child process that tells its parent what it did through a pipe: tests that kill a writer part way
// through learn from it what it had done by then.
#include <sys/types.h>
#include <unistd.h>

namespace hubtest {

struct ReportingChild {
  pid_t pid = -1;  // 0 in the child itself; -1 when the pipe or the fork failed
  int fd = -1;     // in the child the pipe's end to write to, in the parent the end to read from
};

// Forks; each side keeps only its own end of the pipe.
inline ReportingChild ForkReporting() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  close(fds[pid == 0 ? 0 : 1]);
  return {pid, fds[pid == 0 ? 1 : 0]};
}

}  // namespace hubtest

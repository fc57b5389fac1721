#pragma once
// Starting a program from a benchmark with its output (standard output and errors) in one log file.
#include <fcntl.h>
#include <spawn.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Starts `args` (args[0] is the program's path) with this process's environment and its output in
// `log`; answers the child's process id, or -1 when it could not be started.
inline pid_t SpawnLogged(const std::vector<std::string>& args, const std::filesystem::path& log) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

}  // namespace bench

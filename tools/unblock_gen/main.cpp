// unblock_gen: builds the sliding-car level table.
//   unblock_gen [--seed N] [--threads N] [--out FILE]
// The same seed gives the same file, whatever the number of threads.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "tools/common/Args.hpp"
#include "tools/unblock_gen/UnblockTableBuilder.hpp"
#include "tools/unblock_gen/UnblockTableWriter.hpp"

using namespace Quorvale::Unblock::Gen;

// Reads the options, builds the table and writes its source to a file or to standard output.
// Progress lines and errors go to standard error, so redirected output holds nothing but the
// source. A failed build or write ends with exit code 1.
int main(int argc, char** argv) {
  UnblockBuildSettings settings;
  settings.threads = std::max(1u, std::thread::hardware_concurrency());
  std::string out;
  toolargs::Parser parser("unblock_gen", "Builds the sliding-car level table.");
  parser.Number("--seed", "N", "the generator's seed", settings.seed)
      .Value("--threads", "J", "threads the search runs on",
             [&settings](const std::string& text) -> std::string {
               // Zero and negative counts become 1; text that is not a number is answered with a
               // message.
               const auto v = toolargs::ParseNumber<int>(text);
               if (!v) return "takes a count, not \"" + text + "\"";
               settings.threads = static_cast<unsigned>(std::max(1, *v));
               return "";
             })
      .Text("--out", "FILE", "the table's source file (standard output by default)", out);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const auto start = std::chrono::steady_clock::now();
  settings.progress = [&](const std::string& line) {
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "[%7.1f s] %s\n", s.count(), line.c_str());
  };
  try {
    // The builder gets a copy of the settings, so the progress callback is still usable here
    // afterwards.
    const UnblockTable table = UnblockTableBuilder(settings).Build();
    const std::string source = WriteTableSource(table, settings.seed);
    if (out.empty()) {
      std::cout << source;
    } else {
      // Binary mode keeps line ends as they are, where Windows text mode would turn them into CR
      // LF.
      std::ofstream file(out, std::ios::binary);
      file << source;
      // A failed open makes the write fail as well, so this one test reports both.
      if (!file) throw std::runtime_error("cannot write " + out);
    }
    settings.progress(std::to_string(table.walks) + " walks, " + std::to_string(table.components) + " components");
  } catch (const std::exception& e) {
    std::cerr << "unblock_gen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

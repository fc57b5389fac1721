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

#include "tools/unblock_gen/UnblockTableBuilder.hpp"
#include "tools/unblock_gen/UnblockTableWriter.hpp"

using namespace Quorvale::Unblock::Gen;

int main(int argc, char** argv) {
  UnblockBuildSettings settings;
  settings.threads = std::max(1u, std::thread::hardware_concurrency());
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) {
      settings.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--threads" && hasValue) {
      settings.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else {
      std::cerr << "usage: unblock_gen [--seed N] [--threads N] [--out FILE]\n";
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  settings.progress = [&](const std::string& line) {
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "[%7.1f s] %s\n", s.count(), line.c_str());
  };
  try {
    const UnblockTable table = UnblockTableBuilder(settings).Build();
    const std::string source = WriteTableSource(table, settings.seed);
    if (out.empty()) {
      std::cout << source;
    } else {
      std::ofstream file(out, std::ios::binary);
      file << source;
      if (!file) throw std::runtime_error("cannot write " + out);
    }
    settings.progress(std::to_string(table.walks) + " walks, " + std::to_string(table.components) + " components");
  } catch (const std::exception& e) {
    std::cerr << "unblock_gen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

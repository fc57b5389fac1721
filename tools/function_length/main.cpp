// function_length [--max N] --allow FILE ROOT DIR...
// Names every function body below ROOT/DIR... (C++ sources and headers) that spans more than N lines
// (80 by default), unless the allow-list names it, and every allow-list line that no longer names such
// a function, so the list only ever shrinks. An allow-list line is "PATH FUNCTION reason: WHY", with PATH
// from ROOT; "#" starts a comment. Exits 1 on findings, 2 on a bad command line or allow-list.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/Args.hpp"
#include "tools/function_length/FunctionLength.hpp"

namespace fs = std::filesystem;

namespace {

// Joins two inputs through one map: the allow-list, keyed by file path and function name, and the
// bodies found in the sources. The list is read in full before any folder is scanned, and a bad
// line ends the run there. During the scan each overlong body is looked up; a hit sets the entry's
// used flag, a miss is printed and counted. A last pass over the map counts the entries whose flag
// was never set, so it has to follow the whole scan.
struct Allowed {
  int line = 0;
  bool used = false;
};

using AllowList = std::map<std::pair<std::string, std::string>, Allowed>;

bool ReadAllowList(const std::string& path, AllowList& out) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "function_length: cannot read the allow-list " << path << "\n";
    return false;
  }
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    std::istringstream line(text);
    std::string file, name, reason;
    // A blank line fails the extraction, and the short circuit then keeps file[0] from being read
    // on an empty string.
    if (!(line >> file) || file[0] == '#') continue;
    line >> name >> reason;
    std::string why;
    std::getline(line, why);
    // PATH and FUNCTION are single words: in "a.cpp operator new reason: x" the third word is
    // "new", so the line is refused. The rest of the line keeps its leading space, hence the
    // search for a character that is not blank.
    if (name.empty() || reason != "reason:" || why.find_first_not_of(" \t") == std::string::npos) {
      std::cerr << path << ":" << n << ": not \"PATH FUNCTION reason: WHY\"\n";
      return false;
    }
    if (!out.emplace(std::make_pair(file, name), Allowed{n, false}).second) {
      std::cerr << path << ":" << n << ": " << file << " " << name << " is listed twice\n";
      return false;
    }
  }
  return true;
}

bool IsSource(const fs::path& p) {
  static const std::set<std::string> kExtensions = {".cpp", ".cc", ".cxx", ".hpp", ".h", ".inl", ".ipp"};
  return kExtensions.count(p.extension().string()) > 0;
}

std::vector<fs::path> SourcesBelow(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && IsSource(entry.path())) out.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes the findings come out in the same
  // order on each run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int max = 80;
  std::string allowPath;
  std::vector<std::string> positional;
  toolargs::Parser parser("function_length", "Names the function bodies below ROOT/DIR... longer than the limit.");
  parser.Number("--max", "N", "the longest body allowed, in lines", max, 1, 100000)
      .Text("--allow", "FILE", "the allow-list", allowPath)
      .Positional("ROOT DIR...", "the project's root and its folders to read", positional, 2)
      .Check([&allowPath] { return allowPath.empty() ? std::string("--allow FILE is needed") : std::string(); });
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  AllowList allowed;
  if (!ReadAllowList(allowPath, allowed)) return 2;
  const fs::path root = positional[0];
  int findings = 0;
  for (std::size_t d = 1; d < positional.size(); ++d) {
    const fs::path dir = root / positional[d];
    if (!fs::is_directory(dir)) {
      std::cerr << "function_length: no folder " << dir.string() << "\n";
      return 2;
    }
    for (const fs::path& file : SourcesBelow(dir)) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // Forward slashes on every platform, so that the path can equal the PATH written in the
      // allow-list.
      const std::string rel = fs::relative(file, root).generic_string();
      for (const function_length::Body& b : function_length::FindBodies(text.str())) {
        if (b.lines <= max) continue;
        const auto it = allowed.find({rel, b.name});
        if (it != allowed.end()) {
          // Bodies of the same name in one file, such as overloads, share this entry.
          it->second.used = true;
          continue;
        }
        std::cout << rel << ":" << b.line << ": " << b.name << " is " << b.lines << " lines long, over " << max << "\n";
        ++findings;
      }
    }
  }
  for (const auto& [key, entry] : allowed) {
    // An entry also stays unused when its file lies outside the folders given, so a run should
    // cover every folder the list names.
    if (entry.used) continue;
    std::cout << allowPath << ":" << entry.line << ": " << key.first << " " << key.second << " is allowed, but no "
              << "function of that name there is over " << max << " lines: take its line out\n";
    ++findings;
  }
  if (findings > 0) std::cout << findings << " finding(s); split the function, or list it with its reason\n";
  return findings > 0 ? 1 : 0;
}

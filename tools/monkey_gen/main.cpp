// monkey_gen generate RESOURCES FIRST LAST [SEED]: writes levels FIRST..LAST and the level list.
// monkey_gen verify RESOURCES: proves every listed level; exit status 1 on any failure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/monkey_gen/MonkeyGenerator.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

using namespace Quorvale::Monkey;

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  const auto t0 = std::chrono::steady_clock::now();
  if (cmd == "generate" && argc >= 5) {
    const std::string res = argv[2];
    const int first = std::atoi(argv[3]), last = std::atoi(argv[4]);
    const uint32_t seed = argc > 5 ? static_cast<uint32_t>(std::atoi(argv[5])) : 1490u;
    if (first < 1 || last < first) return 2;
    for (int n = first; n <= last; ++n) {
      auto g = GenerateLevel(n, seed);
      if (!g || !WriteGenerated(res, *g)) {
        std::fprintf(stderr, "level %d: no proven level\n", n);
        return 1;
      }
      std::printf("level %d: %d attempts, plan %d arrived %d died %d stars\n", n, g->attempts, g->plan.arrived,
                  g->plan.died, g->plan.stars);
    }
    // The list holds every level from 1 to the highest written.
    nlohmann::json list = nlohmann::json::parse(ReadText(res + "/monkey/DATA_LEVEL.json"), nullptr, false);
    if (list.is_discarded() || !list.is_object()) list = nlohmann::json::object();
    int count =
        list.contains("levelJson") && list["levelJson"].is_array() ? static_cast<int>(list["levelJson"].size()) : 0;
    count = std::max(count, last);
    list["listBackground"] = {"monkey/art/bg1", "monkey/art/bg2", "monkey/art/bg3", "monkey/art/bg4"};
    list["movementPrefabs"] = "monkey/Parts/Monkey";
    list["levelJson"] = nlohmann::json::array();
    for (int n = 1; n <= count; ++n) list["levelJson"].push_back("monkey/Data/lvl" + std::to_string(n));
    std::ofstream(res + "/monkey/DATA_LEVEL.json") << list.dump(1) << "\n";
  } else if (cmd == "verify" && argc >= 3) {
    int count = 0;
    const std::string errors = VerifyResources(argv[2], &count);
    if (!errors.empty()) {
      std::fputs(errors.c_str(), stderr);
      return 1;
    }
    std::printf("%d levels proven\n", count);
  } else {
    std::fprintf(stderr, "usage: monkey_gen generate RESOURCES FIRST LAST [SEED] | verify RESOURCES\n");
    return 2;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.0f ms\n", ms);
  return 0;
}

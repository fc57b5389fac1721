/*
 * Turns a plan into hub script text: commands that set the stored level and open it, then the
 * pointer input a PlanDriver gives at each 1/60 s step. Frames without input are counted and
 * merged into one "frames" line, while each frame with input gets its own line.
 */
#include "tools/monkey_gen/MonkeyPlanScript.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace Quorvale::Monkey {

PlanScript WritePlanScript(int n, const Plan& plan) {
  std::ostringstream out;
  // The stored numbers count from 0: level 12 is stored as 11, yet the label waited on reads
  // "LEVEL 012".
  out << "store-set FirstTime-1490 1\n"
      << "store-set \"MONKEY LEVEL CURRENT\" " << n - 1 << "\n"
      << "store-set \"MONKEY LEVEL UNLOCK\" " << n - 1 << "\n"
      << "wait 5\ntap Monkey\nwait 4\n";
  char buf[96];
  std::snprintf(buf, sizeof buf, "expect-text LevelText \"LEVEL %03d\"\n", n);
  out << buf;
  PlanDriver driver(plan, 0);
  const float dt = 1.f / 60.f, until = driver.lastTime() + plan.end + 1.f;
  PlanScript script;
  int idle = 0;  // bare frames not yet written
  auto flush = [&] {
    if (idle > 0) out << "frames " << idle << "\n";
    idle = 0;
  };
  script.frames = static_cast<int>(std::ceil(until / dt));
  float t = 0;
  for (int k = 0; k < script.frames; ++k) {
    t += dt;  // as the rules' replay: the clock goes on before the frame is read
    const PointerFrame f = driver.Frame(t);
    if (!f.pressed && !f.held && !f.released) {
      ++idle;
      continue;
    }
    flush();
    const double x = 270 + 50 * f.world.x, y = 480 - 50 * f.world.y;
    std::snprintf(buf, sizeof buf, "%s %.1f %.1f\n", f.pressed ? "press" : f.released ? "release" : "move", x, y);
    out << buf;
  }
  // Writes the bare frames after the last pointer command; without it the text would run shorter
  // than script.frames.
  flush();
  script.text = out.str();
  return script;
}

}  // namespace Quorvale::Monkey

#include "tools/pinpull_gen/PinLayout.hpp"

#include <algorithm>
#include <random>

namespace pinpullgen {

namespace {

using Json = nlohmann::ordered_json;

const char* kColours[] = {"red", "blue", "green", "yellow", "purple", "orange"};

struct Builder {
  std::mt19937 rng;
  Json children = Json::array();
  int pinCount = 0, groupCount = 0, wallCount = 0;

  explicit Builder(unsigned seed) : rng(seed) {}
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

  void Wall(float x, float y, float w, float h, float rot = 0) {
    children.push_back({{"name", "Wall " + std::to_string(++wallCount)},
                        {"template", "Pin/Parts/Wall"},
                        {"transform", {{"position", {x, y}}, {"rotation", rot}}},
                        {"colliders", {{{"type", "Box"}, {"size", {w, h}}}}},
                        {"sprite", {{"size", {w, h}}}}});
  }
  // A horizontal pin whose inner span is [x0, x1] at height y; it slides out to the side `toRight`.
  std::string Pin(float x0, float x1, float y, bool toRight, bool must = false) {
    float len = x1 - x0 + 1.0f;
    float cx = toRight ? x0 + len / 2 : x1 - len / 2;
    std::string name = "Pin " + std::to_string(++pinCount);
    Json pin = {{"name", name},
                {"template", "Pin/Parts/Pin"},
                {"transform", {{"position", {cx, y}}, {"rotation", toRight ? 0 : 180}}},
                {"colliders", {{{"type", "Box"}, {"size", {len, 0.2}}}}},
                {"sprite", {{"size", {len, 0.4}}}},
                {"overrides",
                 {{"Head", {{"transform", {{"position", {len / 2 - 0.15f, 0}}}}}},
                  {"Grip", {{"colliders", {{{"type", "Box"}, {"size", {len, 0.8}}}}}}}}}};
    if (must) {
      pin["components"] = {{{"type", "PB_StickBarrier"}, {"MUSTPINHERE", true}}};
      // The tutorial's only allowed pin wears a pointing hand under its knob, upright whichever way the pin
      // faces, and the hand leaves with the pin.
      float side = toRight ? 1.f : -1.f;
      pin["children"] = {
          {{"name", "Tutorial Hand"},
           {"transform",
            {{"position", {len / 2 + 0.15f, -0.55f * side}}, {"rotation", toRight ? 0 : 180}, {"scale", 0.8f}}},
           {"sprite", {{"path", "pinpull/hand"}, {"sortingOrder", 20}}}}};
    }
    children.push_back(pin);
    return name;
  }
  // Two side walls of a chamber with its floor at y.
  void Chamber(float cx, float y, float width, float height) {
    Wall(cx - width / 2 - 0.15f, y + height / 2 - 0.1f, 0.3f, height + 0.2f);
    Wall(cx + width / 2 + 0.15f, y + height / 2 - 0.1f, 0.3f, height + 0.2f);
  }
  // A candy group resting on a floor at y: rows of candies across the chamber's width.
  void Candies(float cx, float y, float width, int count, bool good, const char* colour) {
    Json group = {{"name", "Candies " + std::to_string(++groupCount)},
                  {"components", {{{"type", "Spawn"}}}},
                  {"children", Json::array()}};
    int perRow = std::max(1, static_cast<int>(width / 0.5f));
    for (int i = 0; i < count; ++i) {
      float x = cx - (perRow - 1) * 0.25f + (i % perRow) * 0.5f + ((i / perRow) % 2 ? 0.05f : 0.f);
      float yy = y + 0.3f + (i / perRow) * 0.5f;
      Json c = {{"name", "Candy " + std::to_string(i + 1)},
                {"template", "Pin/Parts/Candy"},
                {"transform", {{"position", {x, yy}}}},
                {"sprite", {{"path", std::string("pinpull/candy_") + colour}}}};
      if (!good) c["components"] = {{{"type", "PB_Candy"}, {"isGood", false}}};
      group["children"].push_back(c);
    }
    children.push_back(group);
  }
  void Part(const std::string& tmpl, const std::string& name, float x, float y) {
    children.push_back({{"name", name}, {"template", tmpl}, {"transform", {{"position", {x, y}}}}});
  }
  // The funnel to the pig and the pig itself.
  void Funnel() {
    Wall(-3.0f, -3.7f, 4.6f, 0.3f, -28);
    Wall(3.0f, -3.7f, 4.6f, 0.3f, 28);
    Wall(-5.3f, 0.f, 0.3f, 19.f);
    Wall(5.3f, 0.f, 0.3f, 19.f);
    Part("Pin/Parts/Pig", "Pig", 0, -6.4f);
  }
};

enum class Stage { Candies, Grey, Gum, Bomb, Big };
enum class Decoy { None, Bomb, Acid, Ice };

// A shaft's stages from the bottom up; `dart` puts a dart under it (for bombs and big candies).
struct Program {
  const char* name;
  std::vector<Stage> stages;
  bool dart;
  int intro;  // the first level that may use it
};

const std::vector<Program>& Programs() {
  using S = Stage;
  static const std::vector<Program> all{
      {"C", {S::Candies}, false, 1},
      {"CC", {S::Candies, S::Candies}, false, 3},
      {"Col", {S::Grey, S::Candies}, false, 4},
      {"GumC", {S::Gum, S::Candies}, false, 6},
      {"GumCC", {S::Gum, S::Candies, S::Candies}, false, 24},
      {"ColC", {S::Candies, S::Grey, S::Candies}, false, 14},
      {"GumCol", {S::Gum, S::Grey, S::Candies}, false, 32},
      {"Big", {S::Big}, true, 27},
      {"BombC", {S::Bomb, S::Candies}, true, 33},
      {"GumBig", {S::Gum, S::Big}, true, 38},
      {"BombBig", {S::Bomb, S::Big}, true, 44},
      {"BombCol", {S::Bomb, S::Grey, S::Candies}, true, 52},
      {"GumColC", {S::Gum, S::Candies, S::Grey, S::Candies}, false, 70},
      {"BombGumCol", {S::Bomb, S::Gum, S::Grey, S::Candies}, true, 96},
  };
  return all;
}

// The pulls a program needs: one per stage, each candy stage's pin after the gum and bombs under it,
// coloured candies dropped onto the grey ones below before those go.
int ProgramPulls(const Program& p) { return static_cast<int>(p.stages.size()); }

struct ShaftPlan {
  const Program* program = nullptr;
  Decoy decoy = Decoy::None;
};

float StageHeight(Stage s, int rows) {
  switch (s) {
    case Stage::Candies:
    case Stage::Grey:
      return 0.65f + 0.5f * static_cast<float>(rows);
    case Stage::Gum:
      return 0.95f;
    case Stage::Bomb:
      return 1.25f;
    case Stage::Big:
      return 1.6f;
  }
  return 1.f;
}

// Builds one shaft centred at cx, `w` wide, its pins pulled out to the side `toRight`; returns its
// intended pulls. Heights are drawn so that no two shafts look alike.
std::vector<std::string> Shaft(Builder& b, const ShaftPlan& plan, float cx, float w, bool toRight, const char* colour) {
  const Program& p = *plan.program;
  const int perRow = std::max(1, static_cast<int>(w / 0.5f));
  std::vector<int> counts;
  float total = 0;
  for (Stage s : p.stages) {
    int count = 0, rows = 0;
    if (s == Stage::Candies || s == Stage::Grey) {
      count = s == Stage::Grey ? b.Int(2, std::min(4, perRow + 1)) : b.Int(perRow + 1, 2 * perRow);
      rows = (count + perRow - 1) / perRow;
    }
    counts.push_back(count);
    total += StageHeight(s, rows);
  }
  if (plan.decoy != Decoy::None) total += 1.2f;
  const float low = p.dart ? 0.1f : -1.3f, high = std::max(low, 6.4f - total);
  float y = b.Uniform(low, high);
  const float bottom = y;
  if (p.dart) b.Part("Pin/Parts/Dart", "Dart " + std::to_string(b.pinCount + 1), cx, bottom - b.Uniform(1.5f, 1.9f));
  std::vector<std::string> pins;
  for (std::size_t i = 0; i < p.stages.size(); ++i) {
    Stage s = p.stages[i];
    pins.push_back(b.Pin(cx - w / 2, cx + w / 2, y, toRight));
    int rows = counts[i] ? (counts[i] + perRow - 1) / perRow : 0;
    switch (s) {
      case Stage::Candies:
        b.Candies(cx, y, w, counts[i], true, colour);
        break;
      case Stage::Grey:
        b.Candies(cx, y, w, counts[i], false, colour);
        break;
      case Stage::Gum: {
        float gw = std::min(w - 0.1f, b.Uniform(1.1f, 1.45f));
        b.children.push_back({{"name", "Gum " + std::to_string(b.pinCount)},
                              {"template", "Pin/Parts/Gum"},
                              {"transform", {{"position", {cx + b.Uniform(-0.05f, 0.05f), y + 0.35f}}}},
                              {"body", {{"bodyType", "Dynamic"}, {"mass", 2}}},
                              {"colliders", {{{"type", "Box"}, {"size", {gw, 0.4f}}}}},
                              {"sprite", {{"size", {gw, 0.4f}}}}});
        break;
      }
      case Stage::Bomb:
        b.Part("Pin/Parts/Bomb", "Bomb " + std::to_string(b.pinCount), cx + b.Uniform(-0.2f, 0.2f), y + 0.5f);
        break;
      case Stage::Big:
        b.children.push_back({{"name", "Big " + std::to_string(b.pinCount)},
                              {"template", "Pin/Parts/BigCandy"},
                              {"transform", {{"position", {cx + b.Uniform(-0.15f, 0.15f), y + 0.7f}}}},
                              {"components", {{{"type", "PB_BigCandy"}, {"numberSpawn", b.Int(6, 10)}}}}});
        break;
    }
    y += StageHeight(s, rows);
  }
  if (plan.decoy != Decoy::None) {
    b.Pin(cx - w / 2, cx + w / 2, y, !toRight);
    const char* part = plan.decoy == Decoy::Bomb   ? "Pin/Parts/Bomb"
                       : plan.decoy == Decoy::Acid ? "Pin/Parts/Acid"
                                                   : "Pin/Parts/Ice";
    b.Part(part, "Hazard " + std::to_string(b.pinCount), cx + b.Uniform(-0.2f, 0.2f), y + 0.6f);
    y += 1.2f;
  }
  b.Chamber(cx, bottom, w, y - bottom + 0.1f);
  // The pulls: bottom up, except that coloured candies go onto the grey ones under them first.
  std::vector<std::string> order;
  for (std::size_t i = 0; i < p.stages.size(); ++i) {
    if (p.stages[i] == Stage::Grey && i + 1 < p.stages.size()) {
      order.push_back(pins[i + 1]);
      order.push_back(pins[i]);
      ++i;
    } else {
      order.push_back(pins[i]);
    }
  }
  return order;
}

const char* DecoyName(Decoy d) {
  return d == Decoy::Bomb ? "+bomb" : d == Decoy::Acid ? "+acid" : d == Decoy::Ice ? "+ice" : "";
}

// A hazard on top of a shaft, among those the level number has met.
Decoy DrawDecoy(Builder& b, int n, const Program& p, int chanceInTen) {
  std::vector<Decoy> known;
  if (n >= 9 && !p.dart) known.push_back(Decoy::Bomb);  // a bomb over a dart would only blow harmlessly
  if (n >= 15) known.push_back(Decoy::Acid);
  if (n >= 21) known.push_back(Decoy::Ice);
  if (known.empty() || b.Int(0, 9) >= chanceInTen) return Decoy::None;
  return known[static_cast<std::size_t>(b.Int(0, static_cast<int>(known.size()) - 1))];
}

// The programs of `pulls` pulls that level n has met.
std::vector<const Program*> Known(int n, int pulls) {
  std::vector<const Program*> out;
  for (const auto& p : Programs())
    if (p.intro <= n && ProgramPulls(p) == pulls) out.push_back(&p);
  return out;
}

// A program's first level shows it alone, so the player meets it before its mixtures; level 4's popup
// asks for the right order, and grey candies under coloured ones need it.
const Program* Introduced(int n) {
  for (const auto& p : Programs())
    if (p.intro == n) return &p;
  return nullptr;
}

// Level 2's popup explains the grey candies: both kinds drop into one basin and mix there.
std::vector<std::string> Basin(Builder& b, const char* colour) {
  float by = b.Uniform(-1.6f, -0.6f);
  b.Chamber(0, by, 3.4f, 1.8f);
  float y = by + 2.8f + b.Uniform(0.f, 1.6f);
  bool greyLeft = b.Int(0, 1) == 0;
  float lx = -b.Uniform(0.95f, 1.1f), rx = b.Uniform(0.95f, 1.1f);
  b.Chamber(lx, y, 1.4f, 2.0f);
  b.Chamber(rx, y, 1.4f, 2.0f);
  int count = b.Int(6, 9), grey = b.Int(2, 4);
  b.Candies(lx, y, 1.4f, greyLeft ? grey : count - grey, !greyLeft, colour);
  b.Candies(rx, y, 1.4f, greyLeft ? count - grey : grey, greyLeft, colour);
  std::string left = b.Pin(lx - 0.7f, lx + 0.7f, y, false), right = b.Pin(rx - 0.7f, rx + 0.7f, y, true);
  std::string basin = b.Pin(-1.7f, 1.7f, by, b.Int(0, 1) == 0);
  return greyLeft ? std::vector<std::string>{left, right, basin} : std::vector<std::string>{right, left, basin};
}

// The tutorial: one chamber, its one pin marked.
std::vector<std::string> Tutorial(Builder& b) {
  float w = 1.5f + 0.5f * b.Int(0, 2), cx = b.Uniform(-1.2f, 1.2f);
  int count = b.Int(6, 10);
  float y = b.Uniform(0.5f, 2.5f);
  b.Chamber(cx, y, w, 2.2f);
  b.Candies(cx, y, w, count, true, kColours[1]);
  return {b.Pin(cx - w / 2, cx + w / 2, y, cx < 0, true)};
}

}  // namespace

int PlannedPulls(int n, unsigned seed) {
  std::mt19937 rng(seed ^ 0x9e3779b9u);
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  if (n <= 3) return 1 + (n == 2);
  if (n <= 30) return pick(0, 9) < 5 ? 1 : 2;
  if (n <= 60) return pick(0, 9) < 6 ? 2 : 3;
  if (n <= 75) return pick(2, 4);
  if (n <= 90) return pick(0, 9) < 4 ? 3 : 4;
  if (n <= 120) return pick(3, 5);
  return pick(0, 9) < 3 ? 4 : pick(5, 6);
}

LevelSpec SpecFor(int n) {
  LevelSpec s;
  s.number = n;
  s.seed = 7919u * static_cast<unsigned>(n) + 17u;
  s.tutorial = n == 1;
  return s;
}

BuiltLevel Build(const LevelSpec& spec) {
  const int n = spec.number;
  Builder b(spec.seed);
  BuiltLevel out;
  b.Funnel();
  if (n == 1) out.intended = Tutorial(b), out.recipe = "tutorial";
  const char* colour = kColours[(n + b.Int(0, 5)) % 6];
  const char* other = kColours[(n + 3 + b.Int(0, 1)) % 6];
  int pulls = PlannedPulls(n, spec.seed);

  if (n == 1) {
    // Built above, before the colours are drawn, so that the tutorial keeps its layout.
  } else if (n == 2 || (pulls == 3 && n < 60 && b.Int(0, 5) == 0)) {
    out.intended = Basin(b, colour);
    out.recipe = "basin";
  } else {
    // One shaft, or two side by side whose pulls add up; late levels mix two kinds of prop.
    const Program* fresh = Introduced(n);
    std::vector<ShaftPlan> shafts;
    // Each hazard is met first alone on top of a plain shaft: bombs at 9, acid at 15 (whose popup
    // warns of them), ice at 21.
    const Decoy freshHazard = n == 9 ? Decoy::Bomb : n == 15 ? Decoy::Acid : n == 21 ? Decoy::Ice : Decoy::None;
    if (fresh) {
      shafts.push_back({fresh, Decoy::None});
    } else if (freshHazard != Decoy::None) {
      shafts.push_back({&Programs().front(), freshHazard});
    } else {
      bool two = pulls >= 4 || (pulls >= 2 && b.Int(0, 9) < 3 + n / 30);
      std::vector<int> split;
      if (!two) {
        split = {pulls};
      } else {
        int a = b.Int(1, pulls - 1);
        split = {a, pulls - a};
        if (split[0] > 3 || split[1] > 3) split = {pulls / 2, pulls - pulls / 2};
      }
      for (int part : split) {
        auto known = Known(n, std::min(part, 4));
        if (known.empty()) known = Known(n, 1);
        // Later levels lean to the programs with props in them.
        const Program* pick = known[static_cast<std::size_t>(b.Int(0, static_cast<int>(known.size()) - 1))];
        if (n > 60 && std::string(pick->name).find_first_of("GB") == std::string::npos && known.size() > 1)
          pick = known[static_cast<std::size_t>(b.Int(0, static_cast<int>(known.size()) - 1))];
        shafts.push_back({pick, DrawDecoy(b, n, *pick, n < 60 ? 3 : 5)});
      }
    }
    if (shafts.size() == 1) {
      float w = 1.5f + 0.5f * b.Int(0, 2);
      float reach = 5.0f - w / 2 - 1.0f;
      float cx = b.Uniform(-std::min(2.6f, reach), std::min(2.6f, reach));
      bool toRight = cx > 0 ? true : cx < -0.5f ? false : b.Int(0, 1) == 0;
      out.intended = Shaft(b, shafts[0], cx, w, toRight, colour);
    } else {
      float w1 = 1.5f + 0.5f * b.Int(0, 1), w2 = 1.5f + 0.5f * b.Int(0, 1);
      float c1 = -b.Uniform(2.1f, 4.0f - w1 / 2), c2 = b.Uniform(2.1f, 4.0f - w2 / 2);
      auto l = Shaft(b, shafts[0], c1, w1, false, colour);
      auto r = Shaft(b, shafts[1], c2, w2, true, other);
      // Left shaft first, then the right one; either may go first in play.
      out.intended = l;
      out.intended.insert(out.intended.end(), r.begin(), r.end());
    }
    for (const auto& s : shafts)
      out.recipe += (out.recipe.empty() ? "" : " | ") + std::string(s.program->name) + DecoyName(s.decoy);
  }
  b.children.push_back({{"name", "Bottom"},
                        {"transform", {{"position", {0, -11.5f}}}},
                        {"colliders", {{{"type", "Box"}, {"size", {30, 1}}, {"isTrigger", true}}}},
                        {"components", {{{"type", "PB_BottomDeathDetect"}}}}});
  out.json = {{"name", "Level " + std::to_string(n)},
              {"components",
               {{{"type", "PB_LevelManager"}},
                {{"type", "PB_GameController"}, {"pig", "Pig"}, {"MUSTPINTUTORIAL", spec.tutorial}}}},
              {"children", b.children}};
  return out;
}

}  // namespace pinpullgen

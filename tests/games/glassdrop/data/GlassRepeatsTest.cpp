// No shipped level repeats another, the scene mirrored left to right or not (the balls fall straight
// down): its pieces to half a unit with their sizes, those built in place (fans, portals, belts, saws)
// among them, and its balls by shape and size, their colours aside (a ball's colour is only its tint).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/games/glassdrop/LevelFiles.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tools/common/SceneRepeats.hpp"

namespace glassdroptest {
namespace {

std::string GlassForm(const nlohmann::ordered_json& layout, const nlohmann::ordered_json& data) {
  levelrepeats::SceneFormOptions options;
  options.step = 0.5f;
  options.mirrorX = true;
  options.scale = true;
  options.untemplated = true;
  std::string form = levelrepeats::SceneForm(nlohmann::json::parse(layout.dump()), options);
  std::vector<std::string> balls;
  if (const auto b = data.find("balls"); b != data.end() && b->is_array())
    for (const auto& ball : *b)
      balls.push_back(std::to_string(ball.value("shapetype", 0)) + "/" +
                      std::to_string(std::lround(ball.value("height", 0.0) / 0.25)));
  std::sort(balls.begin(), balls.end());
  form += "slashes " + std::to_string(data.value("maxslash", 0)) + "; balls";
  for (const std::string& b : balls) form += " " + b;
  return form;
}

// Every place x of the scene to -x and every turn r to -r: the level mirrored.
void Mirror(nlohmann::ordered_json& node) {
  if (!node.is_object()) return;
  if (auto t = node.find("transform"); t != node.end() && t->is_object()) {
    if (auto p = t->find("position"); p != t->end() && p->is_array() && !p->empty() && (*p)[0].is_number())
      (*p)[0] = -(*p)[0].get<double>();
    if (auto r = t->find("rotation"); r != t->end() && r->is_number()) *r = -r->get<double>();
  }
  if (auto c = node.find("children"); c != node.end() && c->is_array())
    for (auto& child : *c) Mirror(child);
}

// The form sees through the mirror and still tells a level with one plank moved or resized.
TEST(GlassLevelForms, ALevelMirroredHasItsFormAndAMovedOrResizedPlankDoesNot) {
  for (int n : {20, 45}) {
    SCOPED_TRACE("level " + std::to_string(n));
    const auto layout = ReadJson(LayoutFile(n));
    const auto data = ReadJson(DataFile(n));
    const std::string form = GlassForm(layout, data);
    auto mirrored = layout;
    Mirror(mirrored);
    EXPECT_EQ(GlassForm(mirrored, data), form);
    for (const char* change : {"moved", "resized"}) {
      auto changed = layout;
      bool done = false;
      for (auto& child : changed["children"]) {
        if (done || child.value("template", "") != "Shardrop/Plank") continue;
        auto& t = child["transform"];
        if (std::string(change) == "moved")
          t["position"][1] = t["position"][1].get<double>() + 1.0;
        else
          t["scale"][0] = t["scale"][0].get<double>() + 1.0;
        done = true;
      }
      ASSERT_TRUE(done) << "no plank";
      EXPECT_NE(GlassForm(changed, data), form) << change;
    }
  }
}

TEST(GlassLevelForms, NoLevelRepeatsAnotherMirroredOrNot) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 1; n <= kShippedLevels; ++n) {
    const auto layout = ReadJson(LayoutFile(n));
    const auto data = ReadJson(DataFile(n));
    ASSERT_TRUE(layout.is_object() && data.is_object()) << "level " << n;
    forms.emplace_back(n, GlassForm(layout, data));
  }
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace glassdroptest

// Content far larger than any shipped file, in a copy of the resources: a shop catalogue of
// thousands of items, a pin-pull level with thousands of extra candies and a ricochet level whose
// lists are two hundred times longer. Each is refused with the file and the bound named, makes none
// of its objects, and the hub goes on (home answers, the rest of the shop shows).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/data/DataTemplateBuilder.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "hub/menu/ShopComponent.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace hubtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class OversizedContentTest : public WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();  // level layouts are data templates, as in the app
  }
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::TemplateLoader::ClearCache();
  }

  // The shipped resources, with `file` (a path under them) replaced by `text`: every folder on the
  // way is a real one whose other entries link to the shipped ones.
  void Replace(const std::string& file, const std::string& text) {
    const fs::path real = HUB_TEST_RESOURCES;
    const fs::path rel = file;
    fs::path from = real, to = resources_.path();
    for (auto part = rel.begin(); part != rel.end(); ++part) {
      for (const auto& e : fs::directory_iterator(from))
        if (e.path().filename() != *part) fs::create_symlink(e.path(), to / e.path().filename());
      from /= *part;
      to /= *part;
      if (std::next(part) != rel.end()) fs::create_directory(to);
    }
    std::ofstream(to) << text;
    engine::Paths::SetResourceDir(resources_.path());
    engine::TemplateLoader::ClearCache();
  }
  static json Shipped(const std::string& file) {
    return engine::ParseJson<json>(std::ifstream(fs::path(HUB_TEST_RESOURCES) / file));
  }
  // Whether an error line names both texts.
  static bool Told(const std::vector<engine::LogLine>& lines, const std::string& a, const std::string& b) {
    for (const auto& l : lines)
      if (l.level == engine::LogLevel::Error && l.text.find(a) != std::string::npos &&
          l.text.find(b) != std::string::npos)
        return true;
    return false;
  }
  static int CountObjects(const std::function<bool(engine::SceneObject&)>& which) {
    int n = 0;
    engine::SceneManager::ForEachObject([&](engine::SceneObject& o) { n += which(o) ? 1 : 0; }, true);
    return n;
  }
  void GoHome() {
    Tap("Home");
    Seconds(1.5f);
    EXPECT_NE(Find("HubMenu"), nullptr);
  }

  TempDir resources_{"oversized-res"};
};

TEST_F(OversizedContentTest, AShopCatalogueOfThousandsIsRefusedAndTheOtherKindsStillShow) {
  json guns = Shipped("shop/GUN_AIMLOFT.json");
  const json first = guns["items"][0];
  for (int i = 0; i < 5000; ++i) {
    json item = first;
    item["id"] = "Gun " + std::to_string(i);
    guns["items"].push_back(item);
  }
  Replace("shop/GUN_AIMLOFT.json", engine::DumpJson(guns));
  engine::Log::StartCapture();  // the shop is laid out with the menu
  BootToMenu();
  Tap("Shop");
  Seconds(0.5f);
  auto lines = engine::Log::StopCapture();
  ASSERT_NE(Find("ShopPanel"), nullptr);
  EXPECT_EQ(Find("Tab_GUN_AIMLOFT"), nullptr);
  EXPECT_NE(Find("Tab_PIN_PB"), nullptr);
  EXPECT_TRUE(Told(lines, "shop/GUN_AIMLOFT", "more than the " + std::to_string(Quorvale::ShopCatalogue::kMaxItems)));
  EXPECT_EQ(CountObjects([](engine::SceneObject& o) { return o.name().rfind("Item_Gun ", 0) == 0; }), 0);
}

TEST_F(OversizedContentTest, APinLevelWithThousandsOfExtraCandiesIsRefusedAndHomeAnswers) {
  json level = Shipped("Pin/Level/Level 1.json");
  for (json& group : level["children"]) {
    if (group.value("name", "") != "Candies 1") continue;
    const json candy = group["children"][0];
    for (int i = 0; i < 2000; ++i) {
      json extra = candy;
      extra["name"] = "Extra " + std::to_string(i);
      extra["transform"]["position"] = {-1 + (i % 40) * 0.05, 1.5 + (i / 40) * 0.05};
      group["children"].push_back(extra);
    }
  }
  Replace("Pin/Level/Level 1.json", engine::DumpJson(level));
  BootToMenu();
  engine::Log::StartCapture();
  Tap("Pin");
  Seconds(4.f);
  auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(Told(lines, "Pin/Level/Level 1.json",
                   "more than " + std::to_string(engine::DataTemplateBuilder::kMaxBodies) + " bodies"));
  EXPECT_EQ(CountObjects([](engine::SceneObject& o) { return o.CompareTag("Candy"); }), 0);
  GoHome();
}

TEST_F(OversizedContentTest, ARicochetLevelWithListsTwoHundredTimesLongerIsRefusedAndHomeAnswers) {
  json level = Shipped("Gunwick/Level 1.json");
  // Its objects two hundred times over, and the first one's colliders too.
  json children = json::array();
  for (int k = 0; k < 200; ++k)
    for (const json& child : level["children"]) children.push_back(child);
  json many = json::array();
  for (int c = 0; c < 200; ++c)
    for (const json& collider : children[0]["colliders"]) many.push_back(collider);
  children[0]["colliders"] = many;
  level["children"] = children;
  Replace("Gunwick/Level 1.json", engine::DumpJson(level));
  BootToMenu();
  engine::Log::StartCapture();
  Tap("Bullet");
  Seconds(4.f);
  auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(Told(lines, "Gunwick/Level 1.json",
                   "more than the " + std::to_string(engine::DataTemplateBuilder::kMaxListEntries)));
  EXPECT_TRUE(Told(lines, "Gunwick/Level 1", "cannot be set up"));
  EXPECT_EQ(CountObjects([](engine::SceneObject& o) { return o.name() == "Floor"; }), 0);
  GoHome();
}

}  // namespace
}  // namespace hubtest

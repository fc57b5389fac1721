// The canvases the frame fits to the screen before layout: every one a walk of the loaded scenes meets
// (on an active object under active parents, none being destroyed) and no other.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Systems.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Templates.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
using namespace engine;

class CanvasFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Screen::SetSize(540, 960);
  }
  void TearDown() override {
    Screen::SetSize(540, 960);
    ResetEngineState();
  }
  // Whether the canvas's rectangle covers a screen of w x h in its units.
  static bool FitsScreen(const Canvas& c, int w, int h) {
    const Vec2 size = c.rectTransform().sizeDelta;
    const float s = c.scaleFactor();
    return size.x == static_cast<float>(w) / s && size.y == static_cast<float>(h) / s &&
           c.transform().localScale().x == s;
  }
};

TEST_F(CanvasFitTest, OnlyCanvasesInTheShownTreeAreFittedWhenTheScreenChanges) {
  struct Case {
    const char* where;
    // Builds the canvas's object somewhere, returns the canvas.
    std::function<Canvas&(SceneObject& root)> make;
    bool fitted;
  };
  std::unique_ptr<SceneObject> detached;  // a tree built and not yet in a scene
  const Template withCanvas{"Test/CANVAS", [](SceneObject& root) { root.AddComponent<Canvas>(); }};
  const Case cases[] = {
      {"on a root object", [&](SceneObject&) -> Canvas& { return SceneObject::Create("UI").AddComponent<Canvas>(); },
       true},
      {"under an active parent",
       [](SceneObject& root) -> Canvas& { return SceneObject::Create("UI", root).AddComponent<Canvas>(); }, true},
      {"added after the screen changed",
       [](SceneObject&) -> Canvas& {
         Screen::SetSize(720, 1280);
         return SceneObject::Create("UI").AddComponent<Canvas>();
       },
       true},
      {"under an inactive parent",
       [](SceneObject& root) -> Canvas& {
         root.SetActive(false);
         return SceneObject::Create("UI", root).AddComponent<Canvas>();
       },
       false},
      {"on an inactive object",
       [](SceneObject&) -> Canvas& {
         SceneObject& o = SceneObject::Create("UI");
         o.SetActive(false);
         return o.AddComponent<Canvas>();
       },
       false},
      {"in a tree built detached",
       [&](SceneObject&) -> Canvas& {
         detached = BuildDetached(&withCanvas);
         return *detached->GetComponent<Canvas>();
       },
       false},
      {"under a parent being destroyed",
       [](SceneObject& root) -> Canvas& {
         Canvas& c = SceneObject::Create("UI", root).AddComponent<Canvas>();
         Destroy(root);
         return c;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ResetEngineState();
    Screen::SetSize(540, 960);
    SceneObject& root = SceneObject::Create("Root");
    // A canvas made and destroyed before it: what is gone is not fitted.
    Destroy(SceneObject::Create("Gone").AddComponent<Canvas>().object());
    SceneManager::ProcessEndOfFrame();
    Canvas& canvas = c.make(root);
    ASSERT_TRUE(FitsScreen(canvas, Screen::width(), Screen::height())) << "fitted when it was added";
    Screen::SetSize(600, 1000);
    RenderSystem::PrepareCanvases();
    EXPECT_EQ(FitsScreen(canvas, 600, 1000), c.fitted);
  }
}

TEST_F(CanvasFitTest, ASecondCanvasOnAnObjectIsNotTheOneFitted) {
  SceneObject& o = SceneObject::Create("UI");
  Canvas& first = o.AddComponent<Canvas>();
  Canvas& second = o.AddComponent<Canvas>();
  second.referenceResolution = {540, 960};
  Screen::SetSize(600, 1000);
  RenderSystem::PrepareCanvases();
  EXPECT_TRUE(FitsScreen(first, 600, 1000));
  // Both share the one rectangle, fitted by the first's reference resolution.
  EXPECT_FALSE(FitsScreen(second, 600, 1000));
}

}  // namespace

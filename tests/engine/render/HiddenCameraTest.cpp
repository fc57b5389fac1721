// A camera drawn over another that clears the whole screen to an opaque colour (a game's own camera
// over the hub's) hides what the one below would draw: the world is not drawn through the hidden
// camera, the frame comes out as the top camera alone draws it, and what the hidden camera's view
// holds still counts as visible. A top camera that lets the one below show through (a part of the
// screen, a colour not opaque) leaves it drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace {
using namespace engine;

class HiddenCameraTest : public uitest::UiFixture {
 protected:
  struct Shot {
    std::vector<std::uint32_t> pixels;
    int drawCalls = 0;
  };
  Shot Frame() {
    Shot s;
    if (auto frame = RenderFrame()) s.pixels = frame->pixels();
    s.drawCalls = Renderer::drawCalls();
    return s;
  }
  SpriteRenderer& Sprite(const std::string& name, Vec3 at) {
    auto& o = SceneObject::Create(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite("hub/logo");
    return r;
  }
};

TEST_F(HiddenCameraTest, ACameraClearingTheWholeScreenOpaquelyHidesTheCamerasBelowIt) {
  struct Case {
    const char* name;
    Color topBackground;
    Rect topViewport;
    bool hides;
  };
  const Case cases[] = {
      {"opaque over the whole screen", Color::Hex("#141C3F"), {0, 0, 1, 1}, true},
      {"a colour the one below shows through", Color(0.1f, 0.1f, 0.25f, 0.5f), {0, 0, 1, 1}, false},
      {"over the screen's upper half", Color::Hex("#141C3F"), {0, 0.5f, 1, 0.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStatics();
    auto& below = SceneObject::Create("Below").AddComponent<Camera>();
    below.orthographicSize = 9.6f;
    below.backgroundColor = Color::Hex("#bfe4ff");
    below.transform().SetPosition({0, 0, -10});
    auto& top = SceneObject::Create("Top").AddComponent<Camera>();
    top.depth = 5;
    top.orthographicSize = 3.5f;
    top.backgroundColor = c.topBackground;
    top.viewport = c.topViewport;
    top.transform().SetPosition({0, 0, -10});
    Sprite("Both see it", {0, 0, 0});
    SpriteRenderer& aside = Sprite("Only the one below sees it", {4, 3, 0});  // past the top camera's view

    const Shot both = Frame();
    EXPECT_TRUE(aside.isVisible()) << "in the view of a camera, hidden or not";
    below.enabled = false;
    const Shot topAlone = Frame();
    ASSERT_FALSE(both.pixels.empty());
    if (c.hides) {
      EXPECT_EQ(both.pixels, topAlone.pixels) << "the frame is the top camera's alone";
      // The top camera's background laid over the one below's is the only draw the frame adds.
      EXPECT_EQ(both.drawCalls, topAlone.drawCalls + 1);
    } else {
      EXPECT_NE(both.pixels, topAlone.pixels) << "the camera below shows through";
      EXPECT_GE(both.drawCalls, topAlone.drawCalls + 3) << "both sprites are drawn through the camera below";
    }
  }
}

// A frame drawn whole under an interface picture that covers the whole screen opaquely (a loading
// screen's backdrop over the scene built behind it) lays only what is drawn from that picture on: a
// picture first shown under it is not rasterised, and the frame is what it is drawn in part. One that
// lets the scene show through (faded, half the screen, with clear parts) leaves the scene drawn.
TEST_F(HiddenCameraTest, APictureOverTheWholeScreenHidesWhatIsDrawnBeforeItInAFrameDrawnWhole) {
  struct Case {
    const char* name;
    const char* sprite;
    Vec2 size;
    float alpha;
    bool hides;
  };
  const Case cases[] = {
      {"opaque over the whole screen", "hub/splash_bg", {1080, 1920}, 1.f, true},
      {"faded", "hub/splash_bg", {1080, 1920}, 0.6f, false},
      {"over the screen's middle", "hub/splash_bg", {1080, 960}, 1.f, false},
      {"a picture with clear parts", "hub/logo", {1080, 1920}, 1.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ScaledCache::Clear();
    Renderer::SetRetained(false);
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    camera.transform().SetPosition({0, 0, -10});
    Sprite("In the world", {0, 0, 0});
    Panel("Backdrop", nullptr, {1080, 1920}).SetSprite("hub/footer");
    Image& cover = Panel("Cover", nullptr, c.size, {0, 0}, Color(1, 1, 1, c.alpha));
    cover.SetSprite(c.sprite);
    Frame();
    Frame();
    // A picture first shown under it, behind the cover in the canvas.
    Image& under = Panel("Under", nullptr, {300, 300}, {0, 200});
    under.SetSprite("hub/btn_close");
    under.transform().SetSiblingIndex(1);
    const std::uint64_t before = Texture2D::rasterisations();
    const Shot whole = Frame();
    EXPECT_EQ(Texture2D::rasterisations() == before, c.hides) << "the picture under it rasterised";
    Renderer::SetRetained(true);
    const Shot part = Frame();
    ASSERT_FALSE(whole.pixels.empty());
    EXPECT_EQ(whole.pixels, part.pixels) << "drawn whole as drawn in part";
    Renderer::SetRetained(false);
  }
}

}  // namespace

/*
 * Tests how a sprite is cut into polygons and how the pieces then behave as objects. The cut is
 * checked as plain geometry first: number of pieces, shape, total area and repeatability by seed.
 * The fixture tests then explode a two-coloured glass and follow the fragments through physics
 * steps, fading and removal, or render them to see that each shows its own part of the texture.
 * Every glass is set up by one helper, so tests differ only in position, seed and the few fields
 * they change.
 */
#include <cmath>

#include "engine/fx/ShardRenderer.hpp"
#include "engine/fx/SpriteShatter.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/EffectRenderFixture.hpp"

namespace fxtest {
namespace {

using engine::Rect;
using engine::ShatterPattern;
using engine::SpriteShatter;
using engine::Vec2;

// Shoelace formula: half the sum of the cross products of neighbouring corners, with the modulo
// closing the outline. It is positive for counter-clockwise corners: the unit square (0,0), (1,0),
// (1,1), (0,1) gives (0 + 1 + 1 + 0) / 2 = 1.
float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return 0.5f * a;
}

// Walks the corners and demands a left turn or a straight line at each one. The small negative
// limit lets rounding on nearly straight corners pass. A clockwise outline fails too.
bool Convex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Vec2::Cross(b - a, c - b) < -1e-5f) return false;
  }
  return true;
}

TEST(SpriteShatterCut, PiecesAreConvexInsideTheRectangleAndCoverIt) {
  const Rect r{-1.f, -0.5f, 2.f, 1.f};
  for (ShatterPattern pattern : {ShatterPattern::Voronoi, ShatterPattern::Radial})
    for (int count : {1, 2, 3, 7, 16}) {
      SCOPED_TRACE(testing::Message() << "pattern " << static_cast<int>(pattern) << ", " << count << " pieces");
      auto pieces = SpriteShatter::Cut(r, count, pattern, 99);
      EXPECT_EQ(static_cast<int>(pieces.size()), count);
      float total = 0;
      for (auto& piece : pieces) {
        EXPECT_GT(Area(piece), 0) << "counter-clockwise";
        EXPECT_TRUE(Convex(piece));
        // The rectangle is widened by 1e-4 on each side, hence twice that in width and height, so
        // corners lying on the border pass despite rounding.
        for (Vec2 p : piece) EXPECT_TRUE(Rect(r.x - 1e-4f, r.y - 1e-4f, r.width + 2e-4f, r.height + 2e-4f).Contains(p));
        total += Area(piece);
      }
      EXPECT_NEAR(total, r.width * r.height, 1e-3f) << "no overlaps, no holes";
    }
}

TEST(SpriteShatterCut, SameSeedSameCutOtherSeedAnother) {
  const Rect r{0, 0, 1, 1};
  EXPECT_EQ(SpriteShatter::Cut(r, 8, ShatterPattern::Voronoi, 5), SpriteShatter::Cut(r, 8, ShatterPattern::Voronoi, 5));
  EXPECT_NE(SpriteShatter::Cut(r, 8, ShatterPattern::Voronoi, 5), SpriteShatter::Cut(r, 8, ShatterPattern::Voronoi, 6));
  EXPECT_EQ(SpriteShatter::Cut(r, 6, ShatterPattern::Radial, 5), SpriteShatter::Cut(r, 6, ShatterPattern::Radial, 5));
}

class SpriteShatterTest : public EffectRenderFixture {
 protected:
  // A 2 × 1 unit glass, red on its left half and blue on its right.
  SpriteShatter& MakeGlass(Vec2 at, std::uint64_t seed) {
    // Built once, on first use, and shared by all glasses made here.
    static std::shared_ptr<engine::Texture2D> tex = [] {
      auto t = std::make_shared<engine::Texture2D>(200, 100);
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) t->SetPixel(x, y, x < 100 ? engine::Color(1, 0, 0) : engine::Color(0, 0, 1));
      t->Apply();
      return t;
    }();
    auto& glass = engine::SceneObject::Create("Glass");
    glass.transform().SetPosition({at.x, at.y, 0});
    glass.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprites::FromTexture(tex, "glass");
    auto& shatter = glass.AddComponent<SpriteShatter>();
    shatter.fragmentCount = 6;
    shatter.seed = seed;
    shatter.lifetime = 1.f;
    shatter.fadeTime = 0.4f;
    return shatter;
  }
};

TEST_F(SpriteShatterTest, FragmentsAreBodiesThatFlyOutFallAndAreGoneAfterTheirLifetime) {
  SpriteShatter& shatter = MakeGlass({0, 2}, 11);
  // Taken before Explode, because the glass is destroyed afterwards and the reference then tests
  // false, where a plain pointer would dangle. The fragments are held the same way below.
  engine::Ref<engine::SceneObject> glass = shatter.object();
  std::vector<engine::SceneObject*> made = shatter.Explode();
  ASSERT_EQ(made.size(), 6u);
  std::vector<engine::Ref<engine::SceneObject>> frags(made.begin(), made.end());
  std::vector<Vec2> start;
  for (auto* f : made) {
    EXPECT_TRUE(f->GetComponent<engine::Rigidbody2D>());
    EXPECT_TRUE(f->GetComponent<engine::ShardRenderer>());
    ASSERT_TRUE(f->GetComponent<engine::PolygonCollider2D>());
    EXPECT_GE(f->GetComponent<engine::PolygonCollider2D>()->pointCount(), 3);
    start.push_back(f->transform().position());
  }
  Step(1, 0.02f);
  EXPECT_FALSE(glass) << "the glass object goes at the end of the frame";

  Step(30, 0.02f);  // 0.62 s
  for (std::size_t i = 0; i < frags.size(); ++i) {
    ASSERT_TRUE(frags[i]);
    Vec2 now = frags[i]->transform().position();
    EXPECT_LT(now.y, start[i].y - 0.5f) << "falls under gravity";
    EXPECT_GE(std::fabs(now.x) + 1e-3f, std::fabs(start[i].x)) << "moves away from the middle sideways";
  }
  // The fade starts at lifetime - fadeTime = 1 - 0.4 = 0.6 s, so at 0.62 s it has just begun.
  float alpha = frags[0]->GetComponent<engine::ShardRenderer>()->color.a;
  EXPECT_LT(alpha, 1.f) << "fading in the last 0.4 s";
  EXPECT_GT(alpha, 0.f);
  // 51 steps of 0.02 s make 1.02 s, just over the lifetime.
  Step(20, 0.02f);  // past 1 s
  for (auto& f : frags) EXPECT_FALSE(f);
}

TEST_F(SpriteShatterTest, SameSeedGivesTheSameFragmentsAndThrow) {
  // Flattens each fragment to five numbers: position relative to its glass, velocity and corner
  // count. Subtracting the origin makes glasses at different places comparable.
  auto describe = [](const std::vector<engine::SceneObject*>& made, Vec2 origin) {
    std::vector<float> out;
    for (auto* f : made) {
      Vec2 p = Vec2(f->transform().position()) - origin;
      Vec2 v = f->GetComponent<engine::Rigidbody2D>()->velocity();
      out.insert(out.end(),
                 {p.x, p.y, v.x, v.y, static_cast<float>(f->GetComponent<engine::ShardRenderer>()->polygon.size())});
    }
    return out;
  };
  auto a = describe(MakeGlass({-3, 0}, 21).Explode(), {-3, 0});
  auto b = describe(MakeGlass({3, 0}, 21).Explode(), {3, 0});
  auto c = describe(MakeGlass({0, 3}, 22).Explode(), {0, 3});
  ASSERT_EQ(a.size(), b.size());
  // A tolerance is needed because the positions were computed around x = -3 and x = 3 and round
  // differently.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-4f);
  EXPECT_NE(a, c);
}

TEST_F(SpriteShatterTest, FragmentsShowTheirOwnPartOfTheTexture) {
  SpriteShatter& shatter = MakeGlass({0, 0}, 3);
  // Without throw, spin or gravity the fragments stay where the glass was, so the picture can be
  // compared with the whole glass.
  shatter.impulse = 0;
  shatter.spin = 0;
  shatter.Explode();
  engine::Physics2D::SetGravity({0, 0});
  auto frame = Render();
  ASSERT_TRUE(frame);
  // The glass spans x from -1 to 1 with the colour change at 0, so these points lie well inside
  // the red and the blue half.
  Vec2 left = ToPixel({-0.6f, 0.1f}), right = ToPixel({0.6f, -0.1f});
  EXPECT_TRUE(Reddish(frame->GetPixel(static_cast<int>(left.x), static_cast<int>(left.y))));
  EXPECT_TRUE(Bluish(frame->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y))));
  // The glass is 2 x 1 units at 96 pixels per unit, which makes 18432 pixels; 600 allows about 3 %
  // for edges and seams.
  EXPECT_NEAR(CountAll(*frame, Lit), 2 * 96 * 96, 600) << "together the pieces cover the glass";
}

TEST_F(SpriteShatterTest, WithoutASpriteNothingBreaks) {
  auto& o = engine::SceneObject::Create("Empty");
  auto& shatter = o.AddComponent<SpriteShatter>();
  // The object has no SpriteRenderer at all, and Explode answers with an empty list.
  EXPECT_TRUE(shatter.Explode().empty());
}

}  // namespace
}  // namespace fxtest

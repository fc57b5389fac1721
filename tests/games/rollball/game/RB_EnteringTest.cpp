// Entering the game, drawn: the first level is seen through a closer camera than the hub's, behind
// doors that close over the hub's view and open on the level's while its tiles and guide pop in and its
// ball rolls onto the board. Every picture of that is made ready in the game's first frame (the one the
// program's loading overlay still covers), so the frames that play it rasterise nothing.
#include <SDL.h>

#include "engine/render/Texture2D.hpp"
#include "tests/games/rollball/game/RB_GameFixture.hpp"
#include "tests/support/SoftwareFrame.hpp"

namespace rbgame {
namespace {

class RollBallEnteringTest : public RollBallFixture {
 protected:
  void SetUp() override {
    RollBallFixture::SetUp();
    ASSERT_TRUE(hubtest::SoftwareFrame::Bind()) << SDL_GetError();
  }
  void TearDown() override {
    hubtest::SoftwareFrame::Unbind();
    RollBallFixture::TearDown();
  }
  static void DrawnFrames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(kDt, true);
  }

  // Enters the game at `level` and plays its opening drawn; the pictures rasterised in the first frame
  // and in the frames after it.
  void EnterAndOpen(int level) {
    engine::Store::SetInt(RB_GameManager::kFirstRunKey, 1);
    engine::Store::SetInt(RB_GameManager::kLevelKey, level);
    const std::uint64_t before = engine::Texture2D::rasterisations();
    root_ = engine::Instantiate(engine::Resources::Load(kTemplatePath));
    DrawnFrames(1);
    const std::uint64_t first = engine::Texture2D::rasterisations();
    EXPECT_GT(first, before) << "the count sees real rasterisations";
    // The doors close (0.3 s), wait (0.1 s) and open (1 s); the tiles grow, the ball rolls on.
    DrawnFrames(150);
    RB_GameManager* gm = RB_GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(RB_GameManager::level, level);
    EXPECT_FALSE(gm->tiles.empty());
    EXPECT_TRUE(gm->BALL && gm->BALL->activeSelf()) << "the opening ran to the ball";
    EXPECT_EQ(engine::Texture2D::rasterisations() - first, 0u) << "rasterised while the level opened";
  }
};

TEST_F(RollBallEnteringTest, TheFirstLevelWithItsGuideOpensWithoutRasterising) { EnterAndOpen(1); }

}  // namespace
}  // namespace rbgame

// The glass game's pieces in a live play scene: spawn order, the ball's contacts, a glass gone
// without breaking, the props, the tutorial's language and the sound rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/device/Device.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/ACup.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/GravityByClick.hpp"
#include "games/glassdrop/Props.hpp"
#include "games/glassdrop/SD_LevelPlayer.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace glassdroptest {
using namespace Quorvale::Shardrop;
using engine::SceneObject;
using engine::Vec3;

class GlassPieces : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();
    engine::SceneManager::LoadSceneNow("Shardrop");
    Frames(2);
  }
  void TearDown() override {
    engine::AppInfo::SetSystemLanguage("");
    WholeAppFixture::TearDown();
  }
  GameManager* GM() { return engine::SceneManager::FindObjectOfType<GameManager>(); }
};

TEST_F(GlassPieces, BallsPlayLastToFirstEachWithItsOwnShapeColourAndSize) {
  GameManager::levelReader = [](const std::string& path) -> std::optional<std::string> {
    if (path != "Shardrop/lvl2") return engine::Paths::ReadResourceText(path);
    return R"({"balls":[{"height":0.6,"shapetype":1,"colorcode":"FF0000"},
                        {"height":0.7,"shapetype":2,"colorcode":"00FF00"},
                        {"height":0.9,"shapetype":3,"colorcode":"0000FF"}]})";
  };
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(2));
  GameManager& gm = *GM();
  ASSERT_EQ(gm.balls.size(), 3u);
  struct Want {
    const char* sprite;
    float r, g, b, height;
  };
  const Want want[] = {
      {"ShardSkin/0.1", 0, 0, 1, 0.9f}, {"ShardSkin/0.2", 0, 1, 0, 0.7f}, {"ShardSkin/0", 1, 0, 0, 0.6f}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* sr = gm.balls[static_cast<std::size_t>(i)]->object().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->sprite->path, want[i].sprite);
    EXPECT_FLOAT_EQ(sr->color.b, want[i].b);
    EXPECT_FLOAT_EQ(sr->color.r, want[i].r);
    EXPECT_FLOAT_EQ(gm.balls[static_cast<std::size_t>(i)]->localScale.x, want[i].height);
    EXPECT_EQ(gm.listBallsImage[static_cast<std::size_t>(i)]->sprite->path, want[i].sprite);
    EXPECT_EQ(gm.balls[static_cast<std::size_t>(i)]->object().activeSelf(), i == 0);
  }
  EXPECT_FALSE(gm.listBallsImage[3]->object().activeSelf()) << "unused tray places are hidden";
}

TEST_F(GlassPieces, BallContactsDeadballCarrierAndTheFifthBounceSilent) {
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(2));
  GravityByClick& ball = *GM()->CurrentBall();
  SceneObject& wall = SceneObject::Create("Wall");
  engine::Collision2D hit;
  hit.gameObject = &wall;
  for (int i = 0; i < 6; ++i) ball.OnCollisionEnter2D(hit);
  EXPECT_EQ(ball.numSound, GravityByClick::kMaxBounceSounds);

  SceneObject& carrier = SceneObject::Create("Carrier");
  carrier.SetLayer(GravityByClick::kCarrierLayer);
  hit.gameObject = &carrier;
  ball.OnCollisionEnter2D(hit);
  EXPECT_EQ(ball.transform().parent(), &carrier.transform());
  carrier.transform().SetPosition({1, 0, 0});
  ball.OnCollisionExit2D(hit);
  EXPECT_EQ(ball.transform().parent(), nullptr);

  SceneObject& spikes = SceneObject::Create("Spikes");
  spikes.SetTag("Deadball");
  hit.gameObject = &spikes;
  ball.OnCollisionEnter2D(hit);
  EXPECT_FALSE(ball.object().activeSelf());
}

TEST_F(GlassPieces, AGlassGoneWithoutBreakingIsNotCounted) {
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(2));
  ASSERT_EQ(GM()->numberOfCup, 2);
  ACup* cup = engine::SceneManager::FindObjectOfType<ACup>();
  engine::Destroy(cup->object());
  Frames(2);
  EXPECT_EQ(GM()->numberOfCup, 2);
  EXPECT_FALSE(GM()->win);
}

TEST_F(GlassPieces, MoversTurnWhereTheyShould) {
  SceneObject& a = SceneObject::Create("Mover");
  auto& m = a.AddComponent<Move2Points>();
  m.startPos = {0, 0};
  m.endPos = {4, 0};
  m.speed = 2;
  Seconds(1.f);
  EXPECT_NEAR(a.transform().position().x, 2.f, 0.1f);
  float highest = 0;
  int framesToEnd = 60;
  while (m.toEnd && framesToEnd < 200) {
    Frames(1);
    ++framesToEnd;
    highest = std::max(highest, a.transform().position().x);
  }
  EXPECT_FLOAT_EQ(highest, 4.f) << "placed exactly on the end";
  EXPECT_NEAR(framesToEnd / 60.f, 2.f, 0.05f);
  Seconds(0.5f);
  EXPECT_LT(a.transform().position().x, 3.6f);

  SceneObject& b = SceneObject::Create("Patrol");
  b.transform().SetPosition({1, 0, 0});
  auto& h = b.AddComponent<MoveHorizontal>();
  h.moveLeft = 3;
  h.moveRight = 1;
  h.speed = 2;
  float lowest = 100;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    lowest = std::min(lowest, b.transform().position().x);
  }
  EXPECT_NEAR(lowest, -2.f, 0.25f);
}

TEST_F(GlassPieces, MirroredFanAndConveyorRunBackwards) {
  for (float angle : {180.f, 90.f, 0.f}) {
    SCOPED_TRACE(angle);
    SceneObject& f = SceneObject::Create("Fan");
    f.transform().SetLocalEulerAngles({0, angle, 0});
    auto& area = f.AddComponent<engine::AreaEffector2D>();
    area.forceMagnitude = 10;
    f.AddComponent<Fan>();
    SceneObject& c = SceneObject::Create("Factory");
    c.transform().SetLocalEulerAngles({0, angle, 0});
    auto& belt = c.AddComponent<engine::SurfaceEffector2D>();
    belt.SetSpeed(3);
    auto& fac = c.AddComponent<Factory>();
    fac.belts.emplace_back(belt);
    Frames(1);
    EXPECT_FLOAT_EQ(area.forceMagnitude, angle == 180.f ? -10.f : 10.f);
    EXPECT_FLOAT_EQ(belt.speed(), angle == 180.f ? -3.f : 3.f);
  }
}

TEST_F(GlassPieces, TeleporterKeepsTheOffsetAndScaleAndIgnoresEntriesWhileBusy) {
  SceneObject& a = SceneObject::Create("PortalA");
  SceneObject& b = SceneObject::Create("PortalB");
  b.transform().SetPosition({3, -2, 0});
  auto& pa = a.AddComponent<DichChuyen>();
  auto& pb = b.AddComponent<DichChuyen>();
  pa.nextPosition = &pb;
  pb.nextPosition = &pa;
  auto ball = [](const char* name, Vec3 at) -> engine::CircleCollider2D& {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(GravityByClick::kBallLayer);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(0.8f);
    return o.AddComponent<engine::CircleCollider2D>();
  };
  auto& first = ball("First", {0.2f, 0.1f, 0});
  auto& second = ball("Second", {3.1f, -2, 0});
  pa.OnTriggerEnter2D(first);
  pb.OnTriggerEnter2D(second);  // busy: not moved
  Seconds(0.5f);
  Vec3 p = first.transform().position();
  EXPECT_NEAR(p.x, 3.2f, 0.01f);
  EXPECT_NEAR(p.y, -1.9f, 0.01f);
  EXPECT_NEAR(first.transform().localScale().x, 0.8f, 0.001f);
  EXPECT_NEAR(second.transform().position().x, 3.1f, 0.001f);
  EXPECT_TRUE(pa.canTransport);
  EXPECT_TRUE(pb.canTransport);
}

TEST_F(GlassPieces, TutorialTextFollowsTheDeviceLanguage) {
  EXPECT_EQ(engine::AppInfo::LanguageOfLocale("vi_VN.UTF-8"), "vi");
  EXPECT_EQ(engine::AppInfo::LanguageOfLocale("C"), "");
  engine::AppInfo::SetSystemLanguage("vi");
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(1));
  EXPECT_EQ(GM()->Tutorial->GetComponentInChildren<engine::Text>()->text, "Kéo và thả bóng để làm vỡ ly");
  engine::AppInfo::SetSystemLanguage("en");
  GM()->Tutorial->SetActive(false);
  GM()->Tutorial->SetActive(true);
  EXPECT_EQ(GM()->Tutorial->GetComponentInChildren<engine::Text>()->text, "Drop the ball to break glass");
}

TEST_F(GlassPieces, SoundsFollowTheirSwitchesAndIdleOnesAreDropped) {
  ASSERT_TRUE(SoundManager::sound);
  SoundManager& s = *SoundManager::sound;
  s.adsSound->Stop();
  Quorvale::GM_Utils::sfx = false;
  s.Sound_LyVo();
  s.Sound_BongVaCham();
  EXPECT_FALSE(s.adsSound->isPlaying()) << "the hub's switch silences effects";
  s.GlassInGroundUI();
  EXPECT_TRUE(s.adsSound->isPlaying()) << "the glass animation sounds follow the game's own switch";
  s.adsSound->Stop();
  s.Sound = false;
  s.GlassInGroundUI();
  EXPECT_FALSE(s.adsSound->isPlaying());
  Quorvale::GM_Utils::sfx = true;
  s.Sound_BongVaCham();
  EXPECT_TRUE(s.adsSound->isPlaying());
  // Music: the play loop is not restarted by a second request; off, nothing starts.
  s.PlaybackgroundGame();
  ASSERT_TRUE(s.adsMusic->isPlaying());
  Seconds(0.5f);
  float t = s.adsMusic->time();
  s.PlaybackgroundGame();
  EXPECT_GE(s.adsMusic->time(), t);
  s.PlayBackgroundMenu();
  EXPECT_EQ(s.adsMusic->clip, s.backgroundMusic);
  s.Stop();
  Quorvale::GM_Utils::music = false;
  s.PlaybackgroundGame();
  EXPECT_FALSE(s.adsMusic->isPlaying());
  Quorvale::GM_Utils::music = true;
}

}  // namespace glassdroptest

// The glass game's pieces in a live play scene: spawn order, the ball's contacts, a glass gone
// without breaking, the props, the tutorial's language and the sound rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/audio/Audio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/device/Device.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/ACup.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/GravityByClick.hpp"
#include "games/glassdrop/Props.hpp"
#include "games/glassdrop/RopeManager.hpp"
#include "games/glassdrop/SD_LevelPlayer.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "games/glassdrop/Spring.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/glassdrop/game/GlassApp.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace glassdroptest {
using namespace Quorvale::Shardrop;
using engine::SceneObject;
using engine::Vec3;

// The tests here share one fixture on top of GlassScene. Many call a component's contact or
// trigger handler directly with a hand-made hit, so the outcome does not depend on two bodies
// really meeting; the others let frames run and read the result.
class GlassPieces : public GlassScene {
 protected:
  // The device language is process-wide, so a test that set it would hand it on to the next one.
  // Doing the reset here rather than at the end of the test means it also happens when an ASSERT
  // leaves the test early.
  void TearDown() override {
    engine::AppInfo::SetSystemLanguage("");
    WholeAppFixture::TearDown();
  }
};

TEST_F(GlassPieces, BallsPlayLastToFirstEachWithItsOwnShapeColourAndSize) {
  // Level 2 is answered with three balls that differ in height, shape and colour, so a mix-up of
  // order shows in any of these values. Other paths still go to the real resources. The reader has
  // to be in place before StartLevel, which builds the balls from what it returns.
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
  // Listed in play order, the reverse of the level text: its third ball (height 0.9, 0000FF) is
  // expected first and its first ball (0.6, FF0000) last. The sprites differ too: shape type 3
  // gives ShardSkin/0.1, type 2 gives 0.2 and type 1 gives 0.
  const Want want[] = {
      {"ShardSkin/0.1", 0, 0, 1, 0.9f}, {"ShardSkin/0.2", 0, 1, 0, 0.7f}, {"ShardSkin/0", 1, 0, 0, 0.6f}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* sr = gm.balls[static_cast<std::size_t>(i)]->object().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->sprite->path, want[i].sprite);
    // Blue and red together tell the three colours apart: (1, 0), then (0, 0), then (0, 1).
    EXPECT_FLOAT_EQ(sr->color.b, want[i].b);
    EXPECT_FLOAT_EQ(sr->color.r, want[i].r);
    EXPECT_FLOAT_EQ(gm.balls[static_cast<std::size_t>(i)]->localScale.x, want[i].height);
    EXPECT_EQ(gm.listBallsImage[static_cast<std::size_t>(i)]->sprite->path, want[i].sprite);
    // The balls all exist from the start of the level, but the first to play is the one switched
    // on; the others wait inactive.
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
  // The same hit is delivered six times without an exit between, and the sound counter has to
  // stand at its cap afterwards rather than follow the number of contacts.
  for (int i = 0; i < 6; ++i) ball.OnCollisionEnter2D(hit);
  EXPECT_EQ(ball.numSound, GravityByClick::kMaxBounceSounds);

  SceneObject& carrier = SceneObject::Create("Carrier");
  carrier.SetLayer(GravityByClick::kCarrierLayer);
  // The hit is reused with another object in it. What the ball does depends on that object's layer
  // or tag, so this contact attaches the ball where the wall did not.
  hit.gameObject = &carrier;
  ball.OnCollisionEnter2D(hit);
  EXPECT_EQ(ball.transform().parent(), &carrier.transform());
  // The carrier moves while the ball is its child, so leaving is tried away from the place where
  // the ball was picked up. The exit must clear the parent, or the ball would go on being dragged
  // along.
  carrier.transform().SetPosition({1, 0, 0});
  ball.OnCollisionExit2D(hit);
  EXPECT_EQ(ball.transform().parent(), nullptr);

  SceneObject& spikes = SceneObject::Create("Spikes");
  spikes.SetTag("Deadball");
  hit.gameObject = &spikes;
  // This contact comes last because it switches the ball off, and the checks above need it active.
  ball.OnCollisionEnter2D(hit);
  EXPECT_FALSE(ball.object().activeSelf());
}

TEST_F(GlassPieces, AGlassGoneWithoutBreakingIsNotCounted) {
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(2));
  ASSERT_EQ(GM()->numberOfCup, 2);
  ACup* cup = engine::SceneManager::FindObjectOfType<ACup>();
  // Destroying the object directly takes the glass away without going through a break. The frames
  // after it let the removal take effect before the count and the win flag are read.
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
  // At speed 2, one second from x = 0 brings the mover to x = 2, halfway to its end point.
  Seconds(1.f);
  EXPECT_NEAR(a.transform().position().x, 2.f, 0.1f);
  float highest = 0;
  // Starts at 60 for the second already played. The limit of 200 keeps the loop from running for
  // ever if the mover never turns.
  int framesToEnd = 60;
  while (m.toEnd && framesToEnd < 200) {
    Frames(1);
    ++framesToEnd;
    highest = std::max(highest, a.transform().position().x);
  }
  EXPECT_FLOAT_EQ(highest, 4.f) << "placed exactly on the end";
  // Four units at speed 2 take 2 seconds, so about 120 frames are expected; the tolerance of 0.05
  // seconds allows three frames either way.
  EXPECT_NEAR(framesToEnd / 60.f, 2.f, 0.05f);
  // Half a second back at speed 2 covers one unit, which puts the mover near x = 3, clearly under
  // 3.6 if it really turned.
  Seconds(0.5f);
  EXPECT_LT(a.transform().position().x, 3.6f);

  SceneObject& b = SceneObject::Create("Patrol");
  b.transform().SetPosition({1, 0, 0});
  auto& h = b.AddComponent<MoveHorizontal>();
  // The limits are distances from where the object starts, not world positions: from x = 1, a
  // moveLeft of 3 gives a left turning point of 1 - 3 = -2.
  h.moveLeft = 3;
  h.moveRight = 1;
  h.speed = 2;
  float lowest = 100;
  // 200 frames at speed 2 cover about 6.7 units. Even if the patrol goes right first, it needs 1 +
  // 1 + 3 = 5 units to reach its left end, so the lowest x is met either way.
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    lowest = std::min(lowest, b.transform().position().x);
  }
  EXPECT_NEAR(lowest, -2.f, 0.25f);
}

TEST_F(GlassPieces, MirroredFanAndConveyorRunBackwards) {
  // A half turn about y is how a piece is mirrored. The quarter turn is included to show that just
  // the half turn flips the sign, not any angle other than 0.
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
    // The force, the speed and the belt list are all filled in before this frame, in which the
    // components read their angle and apply the sign.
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
  // The portals point at each other, so a ball sent through one arrives inside the other. That is
  // why an entry has to be ignored while a transfer is under way.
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
  // The first ball is (0.2, 0.1) from portal A, so it should come out at B's (3, -2) plus that
  // offset: (3.2, -1.9).
  pa.OnTriggerEnter2D(first);
  // Had B accepted this one, the ball's offset of 0.1 would have carried it to about x = 0.1
  // beside portal A. Staying at 3.1 shows that A's transfer holds B back as well.
  pb.OnTriggerEnter2D(second);  // busy: not moved
  Seconds(0.5f);
  Vec3 p = first.transform().position();
  EXPECT_NEAR(p.x, 3.2f, 0.01f);
  EXPECT_NEAR(p.y, -1.9f, 0.01f);
  // The scale is compared with the ball's own 0.8, so a transfer that ended at a scale of 1 would
  // fail here.
  EXPECT_NEAR(first.transform().localScale().x, 0.8f, 0.001f);
  EXPECT_NEAR(second.transform().position().x, 3.1f, 0.001f);
  EXPECT_TRUE(pa.canTransport);
  EXPECT_TRUE(pb.canTransport);
}

TEST_F(GlassPieces, TutorialTextFollowsTheDeviceLanguage) {
  EXPECT_EQ(engine::AppInfo::LanguageOfLocale("vi_VN.UTF-8"), "vi");
  EXPECT_EQ(engine::AppInfo::LanguageOfLocale("C"), "");
  // The language must be set before the level starts, since the tutorial text is already expected
  // in it once StartLevel returns.
  engine::AppInfo::SetSystemLanguage("vi");
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(1));
  EXPECT_EQ(GM()->Tutorial->GetComponentInChildren<engine::Text>()->text, "Kéo và thả bóng để làm vỡ ly");
  engine::AppInfo::SetSystemLanguage("en");
  // Switching the tutorial off and on again makes it choose its text anew, so a language changed
  // in mid-level shows without restarting the level.
  GM()->Tutorial->SetActive(false);
  GM()->Tutorial->SetActive(true);
  EXPECT_EQ(GM()->Tutorial->GetComponentInChildren<engine::Text>()->text, "Drop the ball to break glass");
}

TEST_F(GlassPieces, SoundsFollowTheirSwitchesAndIdleOnesAreDropped) {
  ASSERT_TRUE(SoundManager::Instance());
  SoundManager& s = *SoundManager::Instance();
  // The source is stopped before a group of checks so that isPlaying answers for the calls that
  // follow and not for a sound left over from earlier.
  s.adsSound->Stop();
  Quorvale::GM_Utils::sfx = false;
  s.Sound_LyVo();
  s.Sound_BongVaCham();
  EXPECT_FALSE(s.adsSound->isPlaying()) << "the hub's switch silences effects";
  s.GlassInGroundUI();
  EXPECT_TRUE(s.adsSound->isPlaying()) << "the glass animation sounds follow the game's own switch";
  s.adsSound->Stop();
  // The hub's switch is still off here and made no difference to this sound a moment ago, so the
  // silence that follows comes from the game's own switch.
  s.Sound = false;
  s.GlassInGroundUI();
  EXPECT_FALSE(s.adsSound->isPlaying());
  Quorvale::GM_Utils::sfx = true;
  // The game's own switch is still off at this point, so the bounce sound is shown to depend on
  // the hub's switch alone.
  s.Sound_BongVaCham();
  EXPECT_TRUE(s.adsSound->isPlaying());
  // Music: the play loop is not restarted by a second request; off, nothing starts.
  s.PlaybackgroundGame();
  ASSERT_TRUE(s.adsMusic->isPlaying());
  Seconds(0.5f);
  // The playing position tells a restart from a continued loop: a restart would put it back near
  // 0, below the half second or so noted here.
  float t = s.adsMusic->time();
  s.PlaybackgroundGame();
  EXPECT_GE(s.adsMusic->time(), t);
  s.PlayBackgroundMenu();
  EXPECT_EQ(s.adsMusic->clip, s.backgroundMusic);
  s.Stop();
  Quorvale::GM_Utils::music = false;
  s.PlaybackgroundGame();
  EXPECT_FALSE(s.adsMusic->isPlaying());
  // Both hub switches are static and outlive the scene, so they are left on for the tests that
  // follow.
  Quorvale::GM_Utils::music = true;
}

// Ropes: links until their count times the spacing reaches the distance, a line through them, a
// one-link rope pinned to both bodies, and nothing at all (logged) for a spacing of 0 or one point.
TEST_F(GlassPieces, RopesBuildTheirLinksOrNothingWhenTheyCannot) {
  struct Case {
    float apart, spacing;
    int links;
  };
  // For 2.5 apart and a spacing of 1, two links reach just 2 and a third is needed; for 0.8 apart
  // one link is enough. The other cases have a zero or negative spacing, or both anchors at the
  // same point, and must end with no links instead of looping.
  for (Case c : {Case{2.5f, 1.f, 3}, Case{0.8f, 1.f, 1}, Case{2.f, 0.f, 0}, Case{0.f, 0.5f, 0}, Case{2.f, -1.f, 0}}) {
    SCOPED_TRACE(std::to_string(c.apart) + " / " + std::to_string(c.spacing));
    SceneObject& rope = *engine::Instantiate(engine::Resources::Load("Shardrop/Rope"));
    SceneObject& a = *engine::Instantiate(engine::Resources::Load("Shardrop/RopeAnchor"), {-1, 2, 0}, 0.f);
    SceneObject& b = *engine::Instantiate(engine::Resources::Load("Shardrop/RopeAnchor"), {-1 + c.apart, 2, 0}, 0.f);
    auto& rm = *rope.GetComponent<RopeManager>();
    // The rope builds itself during the frames below, so both bodies and the spacing have to be
    // set first.
    rm.body1 = a.GetComponent<engine::Rigidbody2D>();
    rm.body2 = b.GetComponent<engine::Rigidbody2D>();
    rm.vertexLength = c.spacing;
    engine::Log::StartCapture();
    Frames(2);
    bool logged = engine::Log::Contains("builds nothing");
    engine::Log::StopCapture();
    EXPECT_EQ(rm.countVertex, c.links);
    EXPECT_EQ(static_cast<int>(rm.list.size()), c.links);
    EXPECT_EQ(logged, c.links == 0);
    // A rope that built nothing keeps a line of one point, so the line's length differs from the
    // link count in that case alone.
    EXPECT_EQ(rm.lr->positionCount(), c.links == 0 ? 1 : c.links);
    // The checks below take the last link from the list, which must not be done on an empty one.
    if (c.links == 0) continue;
    SceneObject& last = *rm.list.back();
    // The last step is shortened to fit: with the anchors 2.5 apart the last link belongs at x =
    // 1.5, not at 2, where three full spacings from -1 would end.
    EXPECT_NEAR(last.transform().position().x, b.transform().position().x, 1e-4f) << "the last link sits on body2";
    std::vector<engine::HingeJoint2D*> pins = last.GetComponents<engine::HingeJoint2D>();
    ASSERT_EQ(pins.size(), 2u);
    // The order of the joints matters: the first pins the last link to body2 and the second ties
    // it to what comes before it. In a one-link rope that is body1 itself, since there is no
    // earlier link.
    EXPECT_EQ(pins[0]->connectedBody(), rm.body2.get());
    engine::Rigidbody2D* before =
        c.links == 1 ? rm.body1.get() : rm.list[rm.list.size() - 2]->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(pins[1]->connectedBody(), before);
    if (c.links > 1) {
      EXPECT_EQ(rm.list[0]->GetComponent<engine::HingeJoint2D>()->connectedBody(), rm.body1.get());
    }
    // The chain hangs between its ends and the line follows the links.
    Seconds(1.f);
    Vec3 mid = rm.list[0]->transform().position();
    // The small allowance above 2 admits a link that stays level with its anchors, as one pinned
    // to both of them may.
    EXPECT_LT(mid.y, 2.f + 1e-3f);
    EXPECT_NEAR(rm.lr->GetPosition(0).y, mid.y, 1e-4f);
  }
}

// A spring pad throws a body up once per contact; a glove hits once per level and only what its mask names.
TEST_F(GlassPieces, SpringPadFiresOncePerContactAndAGloveOncePerLevel) {
  SceneObject& pad = *engine::Instantiate(engine::Resources::Load("Shardrop/SpringPad"), {20, 20, 0}, 0.f);
  auto& fp = *pad.GetComponent<FollowPos>();
  SceneObject& ball = SceneObject::Create("Ball");
  // The ball starts five units above the pad, out of its reach, so the contacts are the ones
  // delivered by hand below.
  ball.transform().SetPosition({20, 25, 0});
  auto& body = ball.AddComponent<engine::Rigidbody2D>();
  ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
  engine::Collision2D hit;
  hit.gameObject = &ball;
  hit.rigidbody = &body;
  Frames(3);
  // The ball is falling when it touches, so the check for more than 5 upwards shows that the throw
  // is not eaten up by the fall.
  body.SetVelocity({0, -5});
  fp.OnCollisionEnter2D(hit);
  EXPECT_FALSE(fp.ok);
  Frames(1);
  float up = body.velocity().y;
  EXPECT_GT(up, 5.f) << "stopped, then thrown along the pad's up";
  body.SetVelocity({0, -5});
  fp.OnCollisionEnter2D(hit);  // still touching: no second throw
  Frames(1);
  EXPECT_LT(body.velocity().y, 0.f);
  // Leaving the pad is what arms it again; until then ok stays false and further contacts are
  // ignored.
  fp.OnCollisionExit2D(hit);
  EXPECT_TRUE(fp.ok);
  Seconds(0.3f);
  EXPECT_NEAR(fp.spring->transform().localScale().y, fp.spring->originScaleY, 1e-4f) << "the coil springs back";

  // The masked pass comes first because it clears its objects away at the end. The other pass
  // leaves the loop body early and keeps its glove, which would otherwise stand in the same spot
  // as the next one.
  for (bool masked : {true, false}) {
    SCOPED_TRACE(masked);
    SceneObject& glove = *engine::Instantiate(engine::Resources::Load("Shardrop/Glove"), {30, 0, 0}, 0.f);
    auto& punch = *glove.GetComponent<Punch>();
    if (!masked) punch.ballMask = 1 << 20;  // a layer nothing is on
    SceneObject& target = SceneObject::Create("Target");
    target.SetLayer(GravityByClick::kBallLayer);
    target.transform().SetPosition({30.9f, 0, 0});
    auto& tb = target.AddComponent<engine::Rigidbody2D>();
    // Without gravity, and with the target starting at rest, a sideways speed can come from the
    // glove alone.
    tb.SetGravityScale(0);
    target.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    Seconds(0.5f);
    if (!masked) {
      EXPECT_FLOAT_EQ(tb.velocity().x, 0.f);
      EXPECT_FLOAT_EQ(punch.spring->transform().localScale().x, 1.f) << "a glove that hits nothing never shrinks";
      continue;
    }
    EXPECT_GT(tb.velocity().x, 1.f) << "pushed along the glove's right";
    EXPECT_FLOAT_EQ(punch.spring->transform().localScale().x, Spring::kSpent);
    // Spent: a ball put back in reach is not pushed again.
    tb.SetVelocity({0, 0});
    // The ball was pushed away, so both its speed and its place are reset; otherwise being out of
    // reach would pass for a spent glove.
    target.transform().SetPosition({30.9f, 0, 0});
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(tb.velocity().x, 0.f);
    engine::Destroy(glove);
    engine::Destroy(target);
    Frames(1);
  }
}

// An explosion pushes each body in reach once: a glass of four colliders flies no faster than a ball of one.
TEST_F(GlassPieces, AnExplosionPushesEachBodyOnceHoweverManyCollidersItHas) {
  auto body = [](float x, int colliders) -> engine::Rigidbody2D& {
    SceneObject& o = SceneObject::Create("Pushed");
    o.transform().SetPosition({x, 40, 0});
    auto& b = o.AddComponent<engine::Rigidbody2D>();
    b.SetGravityScale(0);
    for (int i = 0; i < colliders; ++i) o.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    // Both bodies get the same mass after their colliders are added, so the speeds compare the
    // pushes directly.
    b.SetMass(1.f);
    return b;
  };
  engine::Rigidbody2D& one = body(41.f, 1);
  engine::Rigidbody2D& four = body(39.f, 4);
  Frames(1);
  SceneObject& blast = SceneObject::Create("Blast");
  blast.transform().SetPosition({40, 40, 0});
  auto& e = blast.AddComponent<Explosion>();
  e.force = 2.f;
  Frames(2);
  EXPECT_GT(one.velocity().x, 1.f) << "pushed away from the blast";
  EXPECT_LT(four.velocity().x, -1.f);
  // The bodies lie one unit to either side of the blast, so equal pushes give opposite speeds of
  // the same size. A push per collider would make the second body about four times as fast.
  EXPECT_NEAR(-four.velocity().x, one.velocity().x, 1e-3f);
}

// The background fills the camera's view; the button swell; the glass animation hooks' sounds.
TEST_F(GlassPieces, BackgroundFillsTheViewButtonsSwellAndAnimationHooksSound) {
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(2));
  auto* bg = engine::SceneManager::FindObjectOfType<BGScaler>();
  ASSERT_NE(bg, nullptr);
  engine::Rect r = bg->object().GetComponent<engine::SpriteRenderer>()->bounds();
  // The camera's size is half the height of its view, hence the doubling; the width follows from
  // the screen's aspect ratio.
  float ortho = engine::Camera::main()->orthographicSize;
  EXPECT_NEAR(r.height, 2 * ortho, 1e-3f);
  EXPECT_NEAR(r.width, 2 * ortho * engine::Screen::aspect(), 1e-3f);

  auto* button = engine::SceneManager::FindObjectOfType<AnimationButton>();
  ASSERT_NE(button, nullptr);
  SoundManager& s = *SoundManager::Instance();
  // Gives the path of the latest sound in the play log, or an empty string when the log is empty,
  // so calling back() on an empty list is avoided.
  auto lastClip = [] { return engine::Audio::Plays().empty() ? std::string() : engine::Audio::Plays().back().clip; };
  s.adsSound->Stop();
  button->Click(true);
  // Two frames in, the button is still swollen; 0.2 seconds later it must be back to exactly 1, so
  // that repeated clicks do not make it grow.
  Frames(2);
  EXPECT_GT(button->transform().localScale().x, 1.f);
  EXPECT_EQ(lastClip(), s.soundClick->path());
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.f);

  SceneObject& hooks = SceneObject::Create("GlassAnim");
  auto& ev = hooks.AddComponent<EventAnimation>();
  s.adsSound->Stop();
  EXPECT_TRUE(ev.OnAnimationEvent("GlassBreak", ""));
  EXPECT_EQ(lastClip(), s.glassBiDanhBay->path());
  s.adsSound->Stop();
  EXPECT_TRUE(ev.OnAnimationEvent("GlassCollider", ""));
  EXPECT_EQ(lastClip(), s.glassChamThanh->path());
  // The return value tells whether the event was handled, so a name the hooks do not know gives
  // false.
  EXPECT_FALSE(ev.OnAnimationEvent("Other", ""));
}

// A glass standing on a moving carrier (layer 11) becomes the carrier's child and travels with it: the
// first shipped level with a carrier shows it.
TEST_F(GlassPieces, AGlassOnACarrierRidesWithIt) {
  int level = 0;
  for (int l = 1; l <= 50 && level == 0; ++l) {
    std::ifstream in(std::string(HUB_TEST_RESOURCES) + "/Shardrop/Levels/lvl" + std::to_string(l) + ".json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // This is a plain text search: it shows that the level has both a carrier and a mover, not
    // that they are one object. That is checked on the live objects further down. A file that
    // cannot be opened gives an empty text and is passed over.
    if (text.find("\"Carrier") != std::string::npos && text.find("Shardrop.MoveHorizontal") != std::string::npos)
      level = l;
  }
  ASSERT_NE(level, 0) << "no level with a carrier";
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
  // The glass needs time to settle on the carrier, because the contact is what makes it a child.
  Seconds(0.5f);
  ACup* cup = nullptr;
  for (ACup* c : engine::SceneManager::FindObjectsOfType<ACup>())
    if (SceneObject* p = c->object().parentObject())
      if (p->layer() == GravityByClick::kCarrierLayer && p->GetComponent<MoveHorizontal>()) cup = c;
  ASSERT_NE(cup, nullptr) << "level " << level;
  SceneObject* carrier = cup->object().parentObject();
  float gap = cup->transform().position().x - carrier->transform().position().x;
  float start = carrier->transform().position().x, farthest = 0;
  // A second and more, whatever the carrier's speed and where it turns: it moves and the glass keeps its place on it.
  for (int i = 0; i < 12; ++i) {
    Seconds(0.1f);
    // The greatest distance is kept, not the last one, since a carrier that turns back could be
    // near its start again when the loop ends.
    farthest = std::max(farthest, std::fabs(carrier->transform().position().x - start));
    EXPECT_NEAR(cup->transform().position().x - carrier->transform().position().x, gap, 0.05f) << i;
  }
  EXPECT_GT(farthest, 0.2f);
}

// A glass stands on a narrow, light base: a knock at its mouth that a wider, heavier glass (0.74 wide,
// 0.6 heavy) stands through tips it onto its rim, where it breaks; the same knock low on its base does not.
TEST_F(GlassPieces, AKnockAtTheMouthTipsAStandingGlassOverAndALowOneDoesNot) {
  struct Knock {
    float height;  // above the glass's centre
    bool tips;
  };
  for (const Knock k : {Knock{0.6f, true}, Knock{-0.6f, false}}) {
    SCOPED_TRACE(testing::Message() << "knocked at " << k.height);
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetTag("Ground");
    floor.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
    // The box is one unit high, so a centre at -0.5 puts the top of the floor at y = 0.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({20, 1});
    // A glass that breaks may be destroyed while frames run, so it is held in a Ref that can be
    // tested before use.
    engine::Ref<SceneObject> glass(engine::Instantiate(engine::Resources::Load("Shardrop/Glass"), {0, 0.71f, 0}, 0.f));
    Seconds(0.5f);
    ASSERT_TRUE(glass);
    auto* body = glass->GetComponent<engine::Rigidbody2D>();
    const Vec3 at = glass->transform().position();
    // Both knocks have the same strength and direction. The height alone changes the turning
    // effect: at 0.6 above the centre it tips the glass over, at 0.6 below it the glass stays up.
    body->AddForceAtPosition({1.f, 0}, {at.x, at.y + k.height}, engine::ForceMode2D::Impulse);
    float tilt = 0;
    bool broke = false;
    for (int frame = 0; frame < 120 && !broke; ++frame) {
      Frames(1);
      // The glass is tested before its component is read, and body is used just when neither test
      // reports a break, because that plain pointer is no good once the glass is gone.
      broke = !glass || glass->GetComponent<ACup>()->destroyTruth;
      // The remainder folds the rotation into -180 to 180 degrees, so 350 counts as a tilt of 10
      // and not as nearly a full turn.
      if (!broke) tilt = std::max(tilt, std::fabs(std::remainder(body->rotation(), 360.f)));
    }
    EXPECT_EQ(broke, k.tips) << "tilted as far as " << tilt;
    if (!k.tips) {
      EXPECT_LT(tilt, 30.f);
    }
    if (glass) engine::Destroy(*glass);
    engine::Destroy(floor);
    Seconds(2.5f);  // the pieces of a broken glass fade away
  }
}

}  // namespace glassdroptest

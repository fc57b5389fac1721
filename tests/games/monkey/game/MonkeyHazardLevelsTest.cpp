// Fixture levels with one kind of hazard or moving obstacle each, shown in the real game through the
// hub and played by injected presses, moves and releases: what dies, what shields, what the views
// show, and the cannon held by the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/Audio.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "games/monkey/Car.hpp"
#include "games/monkey/HazardView.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"
#include "games/monkey/rules/MonkeyTemplate.hpp"
#include "tests/games/monkey/MonkeyEveryKindLayout.hpp"
#include "tests/games/monkey/game/MonkeyGameFixture.hpp"

namespace Quorvale::Monkey {
namespace {

class MonkeyHazardLevels : public MonkeyWholeApp {
 protected:
  // Shows the fixture as the level in play, with `origin` monkeys and one needed to pass.
  GameController* Show(const std::string& name, int origin = 3) {
    Layout layout;
    auto built = BuildFixture(name, layout);
    if (!built) return nullptr;
    const Level level{1, origin, static_cast<int>(layout.trapped.size()), 1, 1};
    EXPECT_EQ(Validate(layout, level), "") << name;
    GameController* gc = ShowBuilt(std::move(built), level);
    // Every case reads the round through the controller: none without one.
    EXPECT_TRUE(gc && gc->round()) << name << " is not in play";
    return gc && gc->round() ? gc : nullptr;
  }
  // The end dragged straight onto the target, then the finger held down to send every monkey; each
  // frame `watch` runs, until a popup opens.
  void PlayStraight(
      GameController& gc, const std::function<void()>& watch = [] {}) {
    Plan plan;
    plan.start = 0.3f;
    plan.drag = {{0, gc.layout.ropeEnd}, {1.5f, gc.layout.target}, {1.9f, gc.layout.target}};
    plan.tapAt = {-2.5f, -7.f};
    plan.sends = {{0.2f, 8.f}};
    auto& player = engine::SceneObject::Create("Player").AddComponent<LevelPlayer>();
    player.SetPlan(plan);
    for (int i = 0; i < 60 * 40; ++i) {
      Frames(1);
      watch();
      if (Find("WinPopUp") || Find("RevivePopup") || Find("PopUpLoseGame")) break;
    }
    engine::Input::InjectRelease({0, 0});
    engine::Destroy(player.object());
    Frames(1);
  }
  // The component on the active object at `path`; none, with a failure naming the path, when either
  // is missing (so a case stops instead of reading through a null).
  template <class C>
  C* PartOf(const std::string& path) {
    engine::SceneObject* o = Find(path);
    C* c = o ? o->GetComponent<C>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }
  // Where the active object at `path` stands; a failure (and the origin) when it is not there.
  engine::Vec3 At(const std::string& path) {
    engine::SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().position() : engine::Vec3{};
  }
  static int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : engine::Audio::Plays()) n += p.clip.find(clip) != std::string::npos;
    return n;
  }
};

TEST_F(MonkeyHazardLevels, BombBlastsTheFirstMonkeyAndTheRestPass) {
  BootToMenu();
  EnterGame();
  GameController* gc = Show("bomb");
  ASSERT_NE(gc, nullptr);
  bool blastSeen = false;
  PlayStraight(*gc, [&] { blastSeen = blastSeen || Find("Boomb1/BoombEffect"); });
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(gc->round()->playerDie, 1);
  EXPECT_EQ(gc->round()->countRescue, 2);
  EXPECT_TRUE(blastSeen);
  EXPECT_EQ(Plays("monkey/explose"), 1);
}

TEST_F(MonkeyHazardLevels, LaserKillsOnTheRopeUnlessACrateShieldsIt) {
  BootToMenu();
  EnterGame();
  GameController* gc = Show("laser");
  ASSERT_NE(gc, nullptr);
  PlayStraight(*gc);
  EXPECT_EQ(gc->round()->playerDie, 3);
  EXPECT_NE(Find("RevivePopup"), nullptr);  // one monkey missing: the revive is offered
  auto* beam = PartOf<engine::LineRenderer>("LazerGun1");
  ASSERT_NE(beam, nullptr);
  EXPECT_GT(beam->positions().back().x, 5.4f);  // to the screen's edge and on

  gc = Show("laser_crate");
  ASSERT_NE(gc, nullptr);
  PlayStraight(*gc);
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(gc->round()->playerDie, 0);
  EXPECT_EQ(gc->round()->stars(), 3);
  beam = PartOf<engine::LineRenderer>("LazerGun1");
  ASSERT_NE(beam, nullptr);
  EXPECT_NEAR(beam->positions().back().x, -2.4f, 0.01f);
}

TEST_F(MonkeyHazardLevels, FlameArrowsAndHolesEachTakeMonkeysTheirWay) {
  BootToMenu();
  EnterGame();
  GameController* gc = Show("flame");
  ASSERT_NE(gc, nullptr);
  bool flameSeen = false;
  PlayStraight(*gc, [&] { flameSeen = flameSeen || Find("Pikalong1/Flame"); });
  EXPECT_TRUE(flameSeen);
  EXPECT_GE(gc->round()->playerDie, 1);

  // Arrows fly on through the rope; only a monkey stops one.
  gc = Show("arrows");
  ASSERT_NE(gc, nullptr);
  bool passedTheRope = false, drawn = false;
  PlayStraight(*gc, [&] {
    const Round& r = *gc->round();
    drawn = drawn || Find("Arrows1/arrow1");
    for (const auto& a : r.hazards().arrows())
      passedTheRope = passedTheRope || (a.active && a.pos.x < -1.f && r.playerCount == 0 && r.index == 0);
  });
  EXPECT_TRUE(passedTheRope);
  EXPECT_TRUE(drawn);

  // A hole on the rope swallows every monkey: drawn in, shrunk, gone.
  engine::Audio::ClearPlays();
  gc = Show("hole");
  ASSERT_NE(gc, nullptr);
  PlayStraight(*gc);
  EXPECT_EQ(gc->round()->playerDie, 3);
  EXPECT_EQ(Plays("monkey/die"), 0);  // no death cry from a hole
  Seconds(1.f);
  for (const MonkeyBody& m : gc->round()->monkeys()) EXPECT_FALSE(m.visible);
  EXPECT_EQ(Find("Monkey1"), nullptr);
}

// A black hole (a trigger on the monkeys on the rope) in a level template: read as one, drawn, and
// each monkey sent past it drawn into its own centre; one whose layers miss the rope's monkeys is
// refused with its reason; a shipped level that holds one is won by its plan with its stars.
TEST_F(MonkeyHazardLevels, ABlackHoleDrawsEveryMonkeyIntoItsOwnCentre) {
  BootToMenu();
  EnterGame();
  GameController* gc = Show("black_hole");
  ASSERT_NE(gc, nullptr);
  ASSERT_EQ(gc->layout.hazards.blackHoles.size(), 1u);
  EXPECT_TRUE(gc->layout.hazards.holes.empty());
  const P2 centre = gc->layout.hazards.blackHoles[0].at;
  ASSERT_NE(Find("BlackHole1/Hole"), nullptr);
  PlayStraight(*gc);
  EXPECT_EQ(gc->round()->playerDie, 3);
  for (const MonkeyBody& m : gc->round()->monkeys()) {
    EXPECT_TRUE(m.swallowed);
    EXPECT_EQ(m.hole.x, centre.x);
    EXPECT_EQ(m.hole.y, centre.y);
  }

  std::ifstream in(std::string(HUB_TEST_FIXTURES) + "/black_hole.json");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string blind = ss.str();
  const auto mask = blind.find("\"monkey\"");
  ASSERT_NE(mask, std::string::npos);
  blind.replace(blind.find("Rescue", mask), 6, "Obstacle");
  const auto refused = ReadTemplateText(blind, "Level 1.json");
  EXPECT_FALSE(refused.value);
  EXPECT_NE(refused.error.find("meets no monkey on the rope"), std::string::npos) << refused.error;

  int shipped = 0;  // the first shipped level with one
  for (int n = 1; n <= 350 && !shipped; ++n)
    if (const auto text = engine::Paths::ReadResourceText("Level " + std::to_string(n));
        text && text->find("\"BlackHole\"") != std::string::npos)
      shipped = n;
  ASSERT_GT(shipped, 0);
  gc = LoadShipped(shipped - 1);
  ASSERT_NE(gc, nullptr);
  EXPECT_FALSE(gc->layout.hazards.blackHoles.empty());
  const auto record = engine::Paths::ReadResourceText("monkey/Data/lvl" + std::to_string(shipped));
  ASSERT_TRUE(record);
  const auto plan = ReadPlan(*record);
  ASSERT_TRUE(plan);
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr) << "level " << shipped;
  EXPECT_GE(gc->round()->stars(), plan->stars);
}

TEST_F(MonkeyHazardLevels, ACollectedBalloonMonkeyCountsAndItsBalloonFliesOff) {
  BootToMenu();
  EnterGame();
  GameController* gc = Show("balloon");
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(Find("Monkey1/Cage"), nullptr);  // hanging from a balloon, not caged
  ASSERT_NE(Find("BongBayKhi1/Balloon"), nullptr);
  const float startY = At("BongBayKhi1/Balloon").y;
  PlayStraight(*gc);
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(gc->round()->Rescue2Person, 0);
  EXPECT_EQ(gc->round()->countRescue, 4);
  ASSERT_EQ(gc->round()->hazards().balloons().size(), 1u);
  EXPECT_TRUE(gc->round()->hazards().balloons()[0].released);
  EXPECT_GT(At("BongBayKhi1/Balloon").y, startY + 0.5f);
}

TEST_F(MonkeyHazardLevels, TheCannonHoldsWhilePausedAndFiresOnceResumed) {
  BootToMenu();
  EnterGame();
  GameController* gc = Show("cannon");
  ASSERT_NE(gc, nullptr);
  Tap("Pause");
  Seconds(4.f);
  ASSERT_NE(Find("PopUpPauseGame"), nullptr);
  EXPECT_TRUE(gc->round()->hazards().balls().empty());
  Tap("Resume");
  Seconds(1.f);
  ASSERT_FALSE(gc->round()->hazards().balls().empty());
  EXPECT_NE(Find("PhaoBombs1/cannon_ball1"), nullptr);
  // The balls belong to the level: a reload takes them along.
  Show("bomb");
  EXPECT_EQ(Find("PhaoBombs1"), nullptr);
}

TEST_F(MonkeyHazardLevels, MovingObstaclesAreDrawnWhereTheRulesPutThem) {
  BootToMenu();
  EnterGame();
  GameController* gc = Show("movers");
  ASSERT_NE(gc, nullptr);
  const char* parts[] = {"MoveSaw1/Saw",    "Rotate1/saw_bar1",  "SawBar1/Bar",    "ElipCycle1/Saw",
                         "Pendulum1/Blade", "SpringSwing1/Fist", "TalonGun1/claw1"};
  std::vector<engine::Vec3> before;
  std::vector<float> moved(std::size(parts), 0.f);
  for (const char* p : parts) {
    ASSERT_NE(Find(p), nullptr) << p;
    before.push_back(Find(p)->transform().position());
  }
  bool lightning = false;
  auto* storm = PartOf<engine::LineRenderer>("StormGun1");
  ASSERT_NE(storm, nullptr);
  for (int f = 0; f < 60 * 3; ++f) {
    Frames(1);
    lightning = lightning || storm->enabled;
    for (size_t i = 0; i < std::size(parts); ++i) {
      ASSERT_NE(Find(parts[i]), nullptr) << parts[i];
      const engine::Vec3 now = At(parts[i]);
      ASSERT_TRUE(std::isfinite(now.x) && std::isfinite(now.y)) << parts[i];
      moved[i] = std::fmax(moved[i], std::hypot(now.x - before[i].x, now.y - before[i].y));
    }
  }
  EXPECT_TRUE(lightning);
  for (size_t i = 0; i < std::size(parts); ++i) EXPECT_GT(moved[i], 0.2f) << parts[i] << " never moved";
  const Hazards& z = gc->round()->hazards();
  const P2 blade = z.PendulumBlade(0);
  EXPECT_NEAR(At("Pendulum1/Blade").x, blade.x, 1e-4f);
  ASSERT_FALSE(z.ellipses().empty());
  EXPECT_NEAR(At("ElipCycle1/Saw").y, z.ellipses()[0].y, 1e-4f);

  // The car rocks by itself every 5 s, and bounces for an arrival.
  Car* car = PartOf<Car>("Car");
  ASSERT_NE(car, nullptr);
  bool rocked = false;
  for (int f = 0; f < 60 * 6 && !rocked; ++f) {
    Frames(1);
    rocked = car->state() == "MoveX";
  }
  EXPECT_TRUE(rocked);
  car->Rescued();
  EXPECT_EQ(car->state(), "Car");

  // A tornado is drawn where it stands or wanders.
  gc = Show("tornado");
  ASSERT_NE(gc, nullptr);
  Seconds(9.f);
  ASSERT_EQ(gc->round()->hazards().tornadoes().size(), 1u);
  EXPECT_NEAR(At("TornadoMovement1/Funnel").x, gc->round()->hazards().tornadoes()[0].pos.x, 0.07f);
}

// Every kind the layout registers, one of each in a level template: written as its component,
// read back from the built objects as many as were written, stepped by the rules for two seconds,
// and each hazard drawn by a view of its own. A kind registered without one of these parts fails
// here, named with the part it lacks.
TEST_F(MonkeyHazardLevels, EveryRegisteredKindIsWrittenReadSteppedAndDrawn) {
  BootToMenu();
  EnterGame();
  const Layout every = EveryKindLayout();
  const std::string text = WriteTemplate(every);
  auto root = std::make_unique<engine::SceneObject>("Level 1");
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::TemplateLoader::BuildFromText(text, *root, "Level 1.json", &errors));
  ASSERT_TRUE(errors.empty()) << errors.front();
  const auto read = ReadLevelObjects(*root);
  ASSERT_TRUE(read.value) << read.error;
  std::map<std::string, size_t> readBack;
  EachHazardKind(read.value->layout.hazards,
                 [&](const HazardKind& k, const auto& list) { readBack[k.key] = list.size(); });
  GameController* gc = ShowBuilt(std::move(root), kEveryKindRecord);
  ASSERT_TRUE(gc && gc->round());
  Seconds(2.f);
  for (const std::string& line : gc->round()->log) EXPECT_EQ(line.find("nothing steps"), std::string::npos) << line;
  std::map<std::string, std::vector<const HazardView*>> views;
  const engine::Transform& level = gc->object().transform();
  for (int i = 0; i < level.childCount(); ++i)
    if (const auto* v = level.GetChild(i).object().GetComponent<HazardView>(); v && !v->pool())
      views[v->draws()].push_back(v);
  EachHazardKind(every.hazards, [&](const HazardKind& k, const auto& list) {
    EXPECT_FALSE(list.empty()) << k.key << ": the layout of every kind holds none";
    EXPECT_NE(text.find("\"" + std::string(k.component) + "\""), std::string::npos)
        << "no template node carries " << k.component;
    EXPECT_EQ(readBack[k.key], list.size()) << k.key << " as read back from the template";
    EXPECT_TRUE(Hazards::Steps(k.key)) << "nothing steps " << k.key << " in the rules";
    EXPECT_TRUE(HazardView::Draws(k.component)) << "no view draws " << k.component;
    EXPECT_EQ(views[k.component].size(), list.size()) << k.component << " views";
    for (const HazardView* v : views[k.component]) {
      const engine::Vec3 at = v->transform().position();
      EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << k.component;
      const bool drawn = v->transform().childCount() > 0 || v->object().GetComponent<engine::LineRenderer>();
      EXPECT_TRUE(drawn) << k.component << " " << v->index + 1 << " has nothing drawn";
    }
  });
}

}  // namespace
}  // namespace Quorvale::Monkey

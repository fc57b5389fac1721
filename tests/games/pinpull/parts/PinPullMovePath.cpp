// Pin Pull's part of the move-path walk (tests/movepath/MovePath.hpp): its rules (the level's pins and
// which are pulled, under the tutorial gate), input and moves, the first level with its stored order,
// and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Store.hpp"
#include "engine/core/Transform.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/render/Camera.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_StickBarrier.hpp"
#include "games/pinpull/rules/PinLevel.hpp"
#include "tests/movepath/MovePath.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace movepathtest {

// Pin Pull: a tap names a pin (its index in the level's record); the rules make it a counted pull or
// nothing. Level 1 is the tutorial, whose gate refuses every pin but the marked one at first; a late
// level leaves pins out of its stored order. The rules alone cannot see the candies fall: their end is
// the stored order pulled in full, and the walk through the app waits there for the game's own win.
template <int kLevel>
struct PinPullGame {
  using Rules = Quorvale::PinPull::Rules::LevelPulls;
  using Input = std::size_t;
  using Move = std::size_t;

  static const Quorvale::PinPull::Rules::Level& Record() {
    static const auto level = [] {
      std::string error;
      auto l =
          Quorvale::PinPull::Rules::ParseLevel(Resource(Quorvale::PinPull::Rules::LevelPath(kLevel) + ".json"), &error);
      EXPECT_TRUE(l && l->solution) << error;
      return l.value_or(Quorvale::PinPull::Rules::Level{});
    }();
    return level;
  }
  static const Quorvale::PinPull::Rules::Solution& Stored() {
    static const Quorvale::PinPull::Rules::Solution none;
    return Record().solution ? *Record().solution : none;
  }

  static Rules Start() { return Rules(Record()); }
  static std::vector<Input> Inputs(const Rules& s) {
    std::vector<Input> out;
    for (std::size_t i = 0; i <= s.PinCount(); ++i) out.push_back(i);
    return out;
  }
  static std::optional<Move> Interpret(const Rules& s, const Input& in) { return s.Interpret(in); }
  static void Apply(Rules& s, const Move& m) { s.Apply(m); }
  // The stored order's pins not pulled yet.
  static std::vector<Input> Solution(const Rules& s) {
    std::vector<Input> out;
    for (const auto& path : Stored().order) {
      auto i = s.Find(path);
      EXPECT_TRUE(i.has_value()) << "no pin " << path;
      if (i && !s.Pulled(*i)) out.push_back(*i);
    }
    return out;
  }
  // The pins a tap does not pull: gated, or pulled before.
  static std::vector<Move> Refused(const Rules& s) {
    std::vector<Move> out;
    for (std::size_t i = 0; i < s.PinCount(); ++i)
      if (!s.Interpret(i)) out.push_back(i);
    return out;
  }
  static bool Won(const Rules& s) {
    for (const auto& path : Stored().order)
      if (auto i = s.Find(path); !i || !s.Pulled(*i)) return false;
    return !Stored().order.empty() && s.Count() == static_cast<int>(Stored().order.size());
  }
  static auto Key(const Rules& s) {
    std::vector<bool> pulled;
    for (std::size_t i = 0; i < s.PinCount(); ++i) pulled.push_back(s.Pulled(i));
    return std::tuple(pulled, s.Count(), s.Gated());
  }

  // Level layouts are data templates, as in the app. A first run plays the tutorial; a later level is
  // stored as reached.
  static void Prepare() {
    engine::TemplateLoader::Install();
    if (kLevel == 1) return;
    engine::Store::SetInt("PIN Player1", 1);
    engine::Store::SetInt("Pin/Level", kLevel);
    engine::Store::SetInt("Pin/Name", kLevel);
  }
  static void Open() {
    hubtest::Tap("Pin");
    hubtest::Seconds(4.f + Stored().firstDelay);
  }
  static engine::Transform* LevelRoot() {
    using Quorvale::PinPull::PB_LevelManager;
    return PB_LevelManager::Exists() ? &PB_LevelManager::Instance()->transform() : nullptr;
  }
  // The level's pins as the scene holds them: the controller's attempt and each pin's own mark.
  static const Rules* InScene() {
    static std::optional<Rules> shown;
    auto* gc =
        Quorvale::PinPull::PB_GameController::Exists() ? Quorvale::PinPull::PB_GameController::Instance() : nullptr;
    engine::Transform* root = LevelRoot();
    if (!gc || !root) return nullptr;
    std::vector<bool> pulled;
    for (const auto& pin : Record().pins) {
      engine::Transform* t = root->Find(pin.path);
      auto* barrier = t ? t->object().GetComponent<Quorvale::PinPull::PB_StickBarrier>() : nullptr;
      if (!barrier) return nullptr;
      pulled.push_back(barrier->Pulled());
    }
    shown.emplace(Record(), *gc, pulled);
    return &*shown;
  }
  // A finger on the pin's knob, then the stored gap; after the last pull, the game's win.
  static void Give(const Input& in) {
    engine::Transform* root = LevelRoot();
    ASSERT_NE(root, nullptr);
    engine::Transform* head = root->Find(Record().pins.at(in).path + "/Head");
    ASSERT_NE(head, nullptr);
    const engine::Vec3 p = head->position();
    TapWorld(engine::Camera::main(), {p.x, p.y});
    hubtest::Seconds(Stored().gap);
    auto* gc = Quorvale::PinPull::PB_GameController::Instance();
    ASSERT_NE(gc, nullptr);
    if (gc->pulls < static_cast<int>(Stored().order.size())) return;
    hubtest::Seconds(8.f);
    EXPECT_EQ(gc->Decided(), Quorvale::PinPull::Rules::Outcome::Won) << "the stored order pulled in full";
  }
};

using PinPullLevels = ::testing::Types<PinPullGame<1>, PinPullGame<123>>;
INSTANTIATE_TYPED_TEST_SUITE_P(PinPull, MovePath, PinPullLevels);

}  // namespace movepathtest

/*
 * Checks how PinPull keeps its progress and pin skins, and how the loading object hands out skins
 * and particles. PB_Utils holds running values in statics beside the Store's keys, and LoadData
 * fills the statics from the Store. The two may differ: the stored level and shown number only
 * rise, while the running ones can wrap or drop. Skin tests follow an id through SetSkinPin to its
 * ownership key and back through IsUnlockPin.
 */
#include "../PinPullWorld.hpp"
#include "engine/core/Store.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_Utils.hpp"

namespace pinpulltest {
namespace {

using engine::Store;
using Quorvale::PinPull::PB_Loading;
using Quorvale::PinPull::PB_Utils;

using UtilsTest = PinPullWorld;

TEST_F(UtilsTest, FirstRunStoresStartValues) {
  PB_Utils::LoadData();
  EXPECT_EQ(Store::GetInt("PIN Player1"), 1);
  EXPECT_EQ(Store::GetInt("Pin/Level"), 1);
  EXPECT_EQ(Store::GetInt("Pin/Name"), 1);
  EXPECT_EQ(Store::GetInt("PINUNLOCKED0"), 1);
  // HasKey is needed because the starting skin is 0, which a plain read may not tell from a
  // missing key.
  EXPECT_TRUE(Store::HasKey("PIN"));
  EXPECT_EQ(PB_Utils::level, 1);
  EXPECT_EQ(PB_Utils::levelName, 1);
  EXPECT_EQ(PB_Utils::GetPinCurrent(), "0");
  EXPECT_TRUE(PB_Utils::IsUnlockPin("0"));
}

// Level and shown number get different values to prove that each is loaded from its own key.
TEST_F(UtilsTest, LoadDataKeepsProgressAndRestoresAMissingPinKey) {
  Store::SetInt("PIN Player1", 1);
  Store::SetInt("Pin/Level", 42);
  Store::SetInt("Pin/Name", 57);
  PB_Utils::LoadData();
  EXPECT_EQ(PB_Utils::level, 42);
  EXPECT_EQ(PB_Utils::levelName, 57);
  // The default of -1 keeps a missing key from passing as skin 0.
  EXPECT_EQ(Store::GetInt("PIN", -1), 0);
  EXPECT_EQ(Store::GetInt("PINUNLOCKED0"), 1);
}

// Level 151 is stored as 151 but runs as 10. Three more wins bring the running level to 13 and the
// shown number to 154, yet the stored level stays 151 because 11 to 13 are lower. A reload
// therefore starts at 10 again, while the shown number is kept.
TEST_F(UtilsTest, WinningLevel150WrapsToLevel10AndResumesThereAfterReload) {
  PB_Utils::LoadData();
  PB_Utils::LEVEL(150);
  PB_Utils::LEVELNAME(150);
  PB_Utils::LEVELNAME(PB_Utils::levelName + 1);
  PB_Utils::LEVEL(PB_Utils::level + 1);
  EXPECT_EQ(PB_Utils::level, 10);
  EXPECT_EQ(Store::GetInt("Pin/Level"), 151);
  EXPECT_EQ(PB_Utils::levelName, 151);
  for (int i = 0; i < 3; ++i) {
    PB_Utils::LEVELNAME(PB_Utils::levelName + 1);
    PB_Utils::LEVEL(PB_Utils::level + 1);
  }
  EXPECT_EQ(PB_Utils::level, 13);
  EXPECT_EQ(Store::GetInt("Pin/Level"), 151);  // guarded by the highest level seen
  PB_Utils::LoadData();                        // back to the hub and into the game again
  EXPECT_EQ(PB_Utils::level, 10);
  EXPECT_EQ(PB_Utils::levelName, 154);
}

TEST_F(UtilsTest, ShownNumberNeverDecreasesInTheStore) {
  PB_Utils::LoadData();
  PB_Utils::LEVELNAME(9);
  PB_Utils::LEVELNAME(4);
  EXPECT_EQ(PB_Utils::levelName, 4);
  EXPECT_EQ(Store::GetInt("Pin/Name"), 9);
}

struct SkinCase {
  const char* id;
  int pin;                  // "PIN" afterwards (-1: unchanged from 5)
  const char* unlockedKey;  // the key marked owned, or nullptr
};

// Trimming applies to both the number and the key, but the key keeps the digits as typed: "03"
// selects skin 3 and marks PINUNLOCKED03. Empty text, letters, trailing characters, a minus sign
// and a number too large for an int change nothing.
TEST_F(UtilsTest, SetSkinPinParsesTrimmedDecimalIds) {
  const SkinCase cases[] = {
      {" 3 ", 3, "PINUNLOCKED3"}, {"03", 3, "PINUNLOCKED03"}, {"7", 7, "PINUNLOCKED7"}, {"abc", -1, nullptr},
      {"", -1, nullptr},          {"4x", -1, nullptr},        {"-2", -1, nullptr},      {"99999999999", -1, nullptr},
  };
  for (const SkinCase& c : cases) {
    // Removes the ownership keys of earlier cases, which would spoil the count below; PIN(5) then
    // gives a known skin for rejected ids to leave in place.
    Store::DeleteAll();
    PB_Utils::PIN(5);
    PB_Utils::SetSkinPin(c.id);
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Store::GetInt("PIN"), c.pin < 0 ? 5 : c.pin);
    EXPECT_EQ(PB_Utils::PINSKIN, c.pin < 0 ? 5 : c.pin);
    if (c.unlockedKey) {
      EXPECT_EQ(Store::GetInt(c.unlockedKey), 1);
    }
    int owned = 0;
    for (int i = 0; i < 10; ++i) owned += PB_Utils::IsUnlockPin(std::to_string(i)) ? 1 : 0;
    // "03" counts as no owned skin, since none of the ids "0" to "9" leads to its key. Selecting 5
    // through PIN must not mark it owned either.
    EXPECT_EQ(owned, c.unlockedKey && std::string(c.unlockedKey) != "PINUNLOCKED03" ? 1 : 0);
  }
}

TEST_F(UtilsTest, IsUnlockPinUsesTheIdUntrimmed) {
  PB_Utils::SetSkinPin("3");
  EXPECT_TRUE(PB_Utils::IsUnlockPin("3"));
  EXPECT_FALSE(PB_Utils::IsUnlockPin(" 3"));
  EXPECT_FALSE(PB_Utils::IsUnlockPin("03"));
}

TEST_F(UtilsTest, SkinOwnerRowReachesTheGame) {
  Quorvale::PinPull::RegisterPinPull();
  using Quorvale::GM_Utils;
  using Quorvale::TypeItem;
  // Goes through the hub's GM_Utils, which reaches PB_Utils for this item type once
  // RegisterPinPull has run.
  GM_Utils::SelectItem(TypeItem::PIN_PB, "2");
  EXPECT_TRUE(GM_Utils::IsUnlockItem(TypeItem::PIN_PB, "2"));
  EXPECT_TRUE(GM_Utils::IsChoosedItem(TypeItem::PIN_PB, "2"));
  EXPECT_EQ(PB_Utils::PINSKIN, 2);
}

class LoadingTest : public PinPullWorld {
 protected:
  PB_Loading& Make(std::vector<std::string> skins, int pool) {
    auto& o = engine::SceneObject::Create("Loading");
    auto& l = o.AddComponent<PB_Loading>();
    l.pinSkin = std::move(skins);
    for (int i = 0; i < pool; ++i) {
      auto& fx = engine::SceneObject::Create("Fx" + std::to_string(i), o);
      // Effects start inactive, so an active one proves that SetParticle used it.
      fx.SetActive(false);
      l.particleSystemsPool.emplace_back(fx);
    }
    return l;
  }
};

TEST_F(LoadingTest, PinSkinFallsBackToSkinZeroAndEmptyCatalogueGivesNone) {
  PB_Loading& l = Make({"pinpull/pins/pin_0", "pinpull/pins/pin_1"}, 1);
  EXPECT_EQ(l.GetPinSkin(1)->path, l.GetPinSkin(1)->path);
  EXPECT_NE(l.GetPinSkin(1), l.GetPinSkin(0));
  // An index past the end or below zero gives the very same object as skin 0; only an empty
  // catalogue gives null.
  EXPECT_EQ(l.GetPinSkin(2), l.GetPinSkin(0));
  EXPECT_EQ(l.GetPinSkin(-4), l.GetPinSkin(0));
  l.pinSkin.clear();
  EXPECT_EQ(l.GetPinSkin(0), nullptr);
}

TEST_F(LoadingTest, ParticlesAreUsedInTurnAndAnEmptyPoolIsHarmless) {
  PB_Loading& l = Make({}, 2);
  l.SetParticle({1, 2, 0});
  l.SetParticle({3, 4, 0});
  // Two effects serve three calls: the third wraps round and moves the first effect from x 1 to x
  // 5, leaving index at 1.
  l.SetParticle({5, 6, 0});
  EXPECT_TRUE(l.particleSystemsPool[0]->activeSelf());
  EXPECT_FLOAT_EQ(l.particleSystemsPool[0]->transform().position().x, 5.f);
  EXPECT_FLOAT_EQ(l.particleSystemsPool[1]->transform().position().x, 3.f);
  EXPECT_EQ(l.index, 1);
  l.particleSystemsPool.clear();
  l.SetParticle({0, 0, 0});
  // Leaves a pool entry whose object has been destroyed, unlike the empty pool tried just before.
  engine::Destroy(*l.particleSystemsPool.emplace_back(engine::SceneObject::Create("Gone")).get());
  Frames(1);
  l.index = 0;
  l.SetParticle({0, 0, 0});  // an entry that is gone
  EXPECT_EQ(l.index, 0);
}

}  // namespace
}  // namespace pinpulltest

// The notice of unsaved progress in the headless hub: coins earned while the disk refuses writes
// raise it once, it stays while they are kept, and it goes when a later write takes them to the file.
#include <gtest/gtest.h>

#include "engine/core/SaveStatus.hpp"
#include "engine/ui/Text.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/SaveNotice.hpp"
#include "tests/hub/services/ServicesFixture.hpp"
#include "tests/support/FullDisk.hpp"

namespace {

using engine::SaveStatus;
using engine::Store;
using Quorvale::GM_Utils;
using Quorvale::SaveNotice;

class SaveNoticeTest : public hubtest::ServicesFixture {
 protected:
  // The hub's own coin button: an advertisement watched to its end pays 300.
  void EarnCoins() {
    Tap("FreeCoins");
    Seconds(0.5f);
    Tap("ShopCoinOffer/Panel/OK");
    Seconds(Quorvale::AdService::behaviour().duration + 1.f);
    Tap("ShopGotCoins/Panel/OK");
    Seconds(0.5f);
  }
  std::string NoticeText() {
    auto* text = Find("SaveNotice/Panel/Text");
    auto* t = text ? text->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no notice>";
  }
};

TEST_F(SaveNoticeTest, CoinsEarnedWhileTheDiskIsFullShowOneNoticeUntilTheyAreSaved) {
  BootToMenu();
  Seconds(1.f);  // the rewarded advertisement loads
  ASSERT_TRUE(SaveNotice::Instance()) << "the hub has a notice of unsaved progress";
  EXPECT_FALSE(Find("SaveNotice/Panel")) << "nothing to say while everything is saved";
  const int start = GM_Utils::coin;
  {
    hubtest::FileSizeLimit disk;
    disk.Fill();
    EarnCoins();
    EarnCoins();
    ASSERT_EQ(GM_Utils::coin, start + 600) << "the coins were earned";
    EXPECT_TRUE(Find("SaveNotice/Panel"));
    EXPECT_EQ(NoticeText(), SaveNotice::TextFor(SaveStatus::State::DiskFull));
    EXPECT_EQ(SaveNotice::Instance()->timesRaised(), 1) << "one notice, not one per failed write";
    disk.Free();
    Frames(2);
    EXPECT_TRUE(Find("SaveNotice/Panel")) << "the coins are still only in memory";
    EarnCoins();
  }
  EXPECT_FALSE(Find("SaveNotice/Panel")) << "the next write saved what was kept";
  EXPECT_EQ(SaveNotice::Instance()->timesRaised(), 1);
  Store::Close();
  ASSERT_TRUE(Store::Open(dir_ / "store.db"));
  EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), start + 900);
}

// A hub started on a full disk: the player's wallet, a notice that names the full disk, and the coins
// earned meanwhile saved once there is room.
TEST_F(SaveNoticeTest, AHubStartedOnAFullDiskShowsTheWalletNamesTheDiskAndSavesOnceThereIsRoom) {
  Store::SetInt(GM_Utils::PLAYER, 1);
  Store::SetInt(GM_Utils::COIN_KEY, 4242);
  Store::Close();
  {
    hubtest::FileSizeLimit disk;
    disk.Fill();
    Store::Open(dir_ / "store.db");
    BootToMenu();
    Seconds(1.f);  // the rewarded advertisement loads
    EXPECT_EQ(GM_Utils::coin, 4242) << "the player's wallet, not a new player's";
    ASSERT_TRUE(Find("SaveNotice/Panel"));
    EXPECT_EQ(NoticeText(), SaveNotice::TextFor(SaveStatus::State::DiskFull));
    EXPECT_NE(NoticeText().find("disk is full"), std::string::npos) << NoticeText();
    EarnCoins();
    EXPECT_EQ(GM_Utils::coin, 4242 + 300);
    disk.Free();
    EarnCoins();
  }
  // The files the boot could not write wait for their next write or the exit; the store is saved.
  EXPECT_EQ(SaveStatus::Store(), SaveStatus::State::Saving) << "the next write saved what the store kept";
  Store::Close();
  ASSERT_TRUE(Store::Open(dir_ / "store.db"));
  EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), 4242 + 600);
}

}  // namespace

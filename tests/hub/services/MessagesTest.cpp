// The toast's timing, the message popup's pending action and the vibrator switch.
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/SortBall_Popup.hpp"
#include "hub/services/Toast.hpp"
#include "hub/services/UiKit.hpp"
#include "hub/services/Vibrator.hpp"
#include "tests/hub/services/ServicesFixture.hpp"

namespace hubtest {
using Quorvale::Toast;
using Quorvale::SortBall::SortBall_Popup;

// The toast exists once the hub has booted. The fatal check in SetUp keeps a test body from
// running with a null instance.
class ToastTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    BootToMenu();
    ASSERT_TRUE(Toast::Instance());
  }
};

TEST_F(ToastTest, RaisedOnTheNextFrameForOneSecond) {
  Toast::Instance()->Show("ADS is not available");
  // Show only takes the request; the toast goes up when the next frame runs.
  EXPECT_FALSE(Toast::Instance()->isToastUp());
  Frames(1);
  EXPECT_TRUE(Toast::Instance()->isToastUp());
  EXPECT_EQ(Toast::Instance()->text(), "ADS is not available");
  Seconds(0.5f);
  EXPECT_NE(Find("Toast/Panel"), nullptr);
  // 0.5 s + 0.6 s passes the one-second life, so the toast no longer counts as up. The panel gets
  // another half second to lower before it must be gone.
  Seconds(0.6f);
  EXPECT_FALSE(Toast::Instance()->isToastUp());
  Seconds(0.5f);
  EXPECT_EQ(Find("Toast/Panel"), nullptr) << "lowered and put away";
}

TEST_F(ToastTest, ASecondShowRestartsTheCount) {
  Toast::Instance()->Show("first");
  Seconds(0.5f);
  Toast::Instance()->Show("second");
  // By now 1.4 s have passed since the first Show, so the toast would be down if the count had not
  // restarted. Another 0.2 s brings the second Show to 1.1 s, past its own second.
  Seconds(0.9f);
  EXPECT_TRUE(Toast::Instance()->isToastUp());
  EXPECT_EQ(Toast::Instance()->text(), "second");
  Seconds(0.2f);
  EXPECT_FALSE(Toast::Instance()->isToastUp());
}

TEST_F(ToastTest, DurationAndDefaultForms) {
  Toast::Instance()->Show("long", 3.f, Toast::ToastColor::Red);
  Seconds(2.5f);
  EXPECT_TRUE(Toast::Instance()->isToastUp());
  Seconds(0.6f);
  EXPECT_FALSE(Toast::Instance()->isToastUp());
  // Called after a red toast, so the default form must replace the colour as well as the text.
  Toast::Instance()->Show();
  Frames(1);
  EXPECT_EQ(Toast::Instance()->text(), "Hello ;)");
  EXPECT_TRUE(Toast::Instance()->toastColorImage->color == Toast::Instance()->co.front());
}

TEST_F(ToastTest, OneToastAcrossSceneLoads) {
  Toast* live = Toast::Instance();
  engine::SceneManager::LoadSceneNow("Splash");
  Frames(2);
  EXPECT_EQ(Toast::Instance(), live);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Toast>(true).size(), 1u);
}

// Each test gets a freshly built popup on its own canvas, apart from the popups the hub uses.
class PopupTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    BootToMenu();
    auto& canvas = Quorvale::UiKit::Canvas("PopupCanvas", 500);
    popup = &SortBall_Popup::Build(canvas);
  }
  // Not owned here; it points to the popup that SetUp builds in the scene.
  SortBall_Popup* popup = nullptr;
  engine::Component asker;  // what the actions are bound to
};

TEST_F(PopupTest, ScalesInAndOutAndRunsTheActionOnce) {
  int runs = 0;
  popup->OnShow("Not enough coins!", {asker, [&] { ++runs; }});
  EXPECT_TRUE(popup->object().activeSelf());
  // The popup is active at once but starts at scale 0, and 0.3 s is enough for it to reach full
  // size.
  EXPECT_FLOAT_EQ(popup->content->localScale().x, 0.f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(popup->content->localScale().x, 1.f);
  EXPECT_EQ(popup->notifyText->text, "Not enough coins!");
  Tap("SortBall_Popup/Panel/OK");
  // The action has run by the time the tap returns, before the popup has finished scaling out.
  EXPECT_EQ(runs, 1);
  Seconds(0.3f);
  EXPECT_FALSE(popup->object().activeSelf());
  // The empty text keeps the old one; a popup without an action runs nothing on OK.
  popup->OnShow("", nullptr);
  Seconds(0.3f);
  EXPECT_EQ(popup->notifyText->text, "Not enough coins!");
  Tap("SortBall_Popup/Panel/OK");
  // The count stays at 1 because passing nullptr replaced the action from the first show.
  EXPECT_EQ(runs, 1);
}

TEST_F(PopupTest, OKRunsNothingOnceTheComponentThatAskedIsGone) {
  int runs = 0;
  // Hides the fixture's asker on purpose of scope: this one sits on a scene object, so it can be
  // destroyed while the popup is still open.
  auto& asker = engine::SceneObject::Create("Asker").AddComponent<engine::Behaviour>();
  popup->OnShow("Watch AD to unlock this item", {asker, [&] { ++runs; }});
  Seconds(0.3f);
  engine::Destroy(asker.object());
  // One frame passes so that the destruction has taken effect before OK is tapped.
  Frames(1);
  Tap("SortBall_Popup/Panel/OK");
  Seconds(0.3f);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(popup->object().activeSelf()) << "the popup still closes";
}

TEST_F(PopupTest, CloseKeepsTheActionUntilTheNextShowReplacesIt) {
  int runs = 0;
  popup->OnShow("Watch an advertisement?", {asker, [&] { ++runs; }});
  Seconds(0.3f);
  Tap("SortBall_Popup/Panel/Close");
  Seconds(0.3f);
  EXPECT_FALSE(popup->object().activeSelf());
  EXPECT_TRUE(static_cast<bool>(popup->ac)) << "closing neither runs nor clears it";
  // This show carries no action, so it must overwrite the one kept after Close; otherwise OK would
  // run the old request under a new message.
  popup->OnShow("AD is not available!!", nullptr);
  Seconds(0.3f);
  EXPECT_EQ(popup->notifyText->text, "AD is not available!!");
  Tap("SortBall_Popup/Panel/OK");
  EXPECT_EQ(runs, 0);
}

class VibratorTest : public ServicesFixture {};

TEST_F(VibratorTest, FollowsTheSwitchButCancelAlwaysReachesTheDevice) {
  struct Case {
    bool vibrate;
    std::vector<std::string> calls;
  } cases[] = {{true, {"vibrate 75", "cancel"}}, {false, {"cancel"}}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.vibrate);
    // The device's call record is emptied for each case, so the comparison sees only that case's
    // calls.
    engine::VibratorService::Reset();
    Quorvale::GM_Utils::vibrate = c.vibrate;
    Quorvale::Vibrator::Vibrate(75);
    Quorvale::Vibrator::Cancel();
    // With the switch off, the 75 never reaches the device but the cancel does, so a vibration
    // already under way can still be stopped.
    EXPECT_EQ(engine::VibratorService::calls(), c.calls);
  }
}

}  // namespace hubtest

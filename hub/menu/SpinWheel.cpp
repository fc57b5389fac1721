/*
 * Runs the prize wheel: it keeps the count of free spins, picks a piece by chance, turns the disc
 * and pays what lies under the pointer. OnShow must come first, as it sums the weights, loads the
 * count and starts or stops the countdown. SpinBtnOnClick then spends a spin and tweens the disc,
 * Landed reads the piece back from the final angle, and Pay hands out the prize. The count and the
 * time the countdown runs from are kept in Store. A finished countdown or a watched ad adds one
 * spin.
 */
#include "hub/menu/SpinWheel.hpp"

#include <cmath>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "hub/menu/Countdown.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubSounds.hpp"
#include "hub/services/SortBall_Popup.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;
using SortBall::SortBall_Popup;

namespace {
const char* kSkinPrize = "Congrats\n You got new skin!";

// The game whose setter a skin piece goes through.
bool SkinKind(SpinType t, TypeItem& kind) {
  // kind is written only when the answer is true; the callers leave it unset and must not read it
  // otherwise.
  switch (t) {
    case SpinType::PIN:
      kind = TypeItem::PIN_PB;
      return true;
    case SpinType::GUN:
      kind = TypeItem::GUN_AIMLOFT;
      return true;
    case SpinType::MONKEY:
      kind = TypeItem::MONKEY_SKIN;
      return true;
    default:
      return false;
  }
}
}  // namespace

// A skin piece whose game has not registered its skin owner counts as coins. Refresh and Pay both
// ask here, so what the piece shows and what it pays agree.
SpinType SpinWheel::EffectiveType(const PieceWheel& piece) {
  TypeItem kind;
  if (SkinKind(piece.type, kind) && !GM_Utils::HasSkinOwner(kind)) return SpinType::COIN;
  return piece.type;
}

void PieceWheel::Refresh() {
  SpinType t = SpinWheel::EffectiveType(*this);
  bool fallback = t != type;
  if (iconImage) {
    std::string picture = fallback ? "hub/coin" : icon;
    iconImage->object().SetActive(!picture.empty());
    if (!picture.empty()) iconImage->SetSprite(picture);
  }
  if (!label) return;
  switch (t) {
    case SpinType::COIN:
      // On a skin piece amount is the skin's id, not a sum of coins, so a fallback shows the fixed
      // number instead.
      label->SetText(std::to_string(fallback ? SpinWheel::kSkinFallbackCoins : amount));
      break;
    case SpinType::EMPTY:
      label->SetText("OOPS");
      break;
    case SpinType::OTHER:
      label->SetText("");
      break;
    default:
      label->SetText("SKIN");
      break;
  }
}

// Seeded from the shared generator, so that a run started with a seed lands on the same pieces.
SpinWheel::SpinWheel() : rand(static_cast<std::mt19937::result_type>(engine::Random::Engine()())) {}

void SpinWheel::LateUpdate() {
  // A ready free spin says so instead of a countdown standing at zero.
  bool ready = numberOfSpin > 0;
  if (nextSpinLabel) nextSpinLabel->SetText(ready ? kSpinReadyText : kNextSpinText);
  // Just the text is switched off, not its object, because the Countdown component sits on that
  // object too.
  if (countdownText) countdownText->enabled = !ready;
}

void SpinWheel::Awake() {
  if (!rect) rect = object().GetComponent<RectTransform>();
}

float SpinWheel::HiddenY() const {
  float h = 1920;
  if (rect && rect->rect().height > 1) h = rect->rect().height;
  // The panel hides upwards: the default height of 1920 gives 2496.
  return 1.3f * h;
}

// Turns the chances into running totals for GetRandomPieceIndex: 25, 8, 20, 15, 8, 10, 8, 6 become
// 25, 33, 53, 68, 76, 86, 94, 100. Resetting first lets it run at every show without piling up.
void SpinWheel::CalculateWeightsAndIndices() {
  accumulatedWeight = 0;
  nonZeroChancesIndices.clear();
  for (std::size_t i = 0; i < listPieces.size(); ++i) {
    PieceWheel* p = listPieces[i];
    accumulatedWeight += p->Chance;
    p->_weight = accumulatedWeight;
    p->Index = static_cast<int>(i);
    if (p->Chance > 0) nonZeroChancesIndices.push_back(static_cast<int>(i));
  }
}

// Draws r between 0 and the total and takes the first piece whose running total reaches it: with
// kPieces, r = 40 passes 25 and 33 and stops at index 2. A piece with no chance repeats the total
// before it, so the scan stops earlier, unless it is at the front and r is exactly 0.
int SpinWheel::GetRandomPieceIndex() {
  double r = std::uniform_real_distribution<double>(0.0, 1.0)(rand) * accumulatedWeight;
  for (std::size_t i = 0; i < listPieces.size(); ++i)
    if (listPieces[i]->_weight >= r) return static_cast<int>(i);
  return 0;
}

// Turns the disc's angle into the piece under the pointer. Adding 22.5, half of a 45 degree piece,
// puts the borders midway between the centres. With 8 pieces, 90 gives 112.5 * 8 / 360 = 2.5, so
// index 2; 350 gives 8.28, so 8, which the last line wraps to 0. fmod keeps the sign, hence the
// step that lifts negative angles.
int SpinWheel::LandedIndex(float zDegrees, int n) {
  if (n <= 0) return 0;
  float z = std::fmod(zDegrees, 360.f);
  if (z < 0) z += 360.f;
  int i = static_cast<int>(std::floor((z + 22.5f) * static_cast<float>(n) / 360.f));
  return ((i % n) + n) % n;
}

void SpinWheel::SetNumberSpin() {
  Store::SetInt(SPIN_KEY, numberOfSpin);
  if (markedCanSpin) markedCanSpin->SetActive(numberOfSpin > 0);
}

void SpinWheel::OnShow() {
  CalculateWeightsAndIndices();
  for (PieceWheel* p : listPieces) p->Refresh();
  UiKit::SlideIn(object(), rect, {rect ? rect->anchoredPosition.x : 0.f, 0.f});
  if (coinPlayer) coinPlayer->SetText(std::to_string(GM_Utils::coin));
  if (!Store::HasKey(SPIN_KEY)) Store::SetInt(SPIN_KEY, 1);
  numberOfSpin = Store::GetInt(SPIN_KEY, 1);
  SetNumberSpin();
  if (spinBtn && !isSpining) spinBtn->interactable = numberOfSpin > 0;
  if (!countdownSpinWheel) return;
  // Assigned rather than added, so showing the panel again does not make one countdown give two
  // spins, and set before the countdown is started below.
  countdownSpinWheel->onEndCoundownEvent = [this] {
    numberOfSpin += 1;
    SetNumberSpin();
    if (spinBtn) spinBtn->interactable = true;
  };
  countdownSpinWheel->onStartCountdownEvent = [this] {
    if (numberOfSpin == 0 && spinBtn) spinBtn->interactable = false;
  };
  // The clock runs only when no spin is left, so free spins do not pile up while one is in hand.
  if (numberOfSpin != 0)
    countdownSpinWheel->StopCounting();
  else
    countdownSpinWheel->StartCountdown(LAST_REWARDED_KEY, 0);
}

void SpinWheel::BackHome() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  UiKit::SlideOut(object(), rect, {rect ? rect->anchoredPosition.x : 0.f, HiddenY()});
}

void SpinWheel::SpinBtnOnClick() {
  // An empty list has to be refused here, because Landed indexes the list without a check.
  if (isSpining || numberOfSpin <= 0 || listPieces.empty()) return;
  if (homeBtn) homeBtn->interactable = false;
  isSpining = true;
  // Spent, and stored below, before the wheel turns, so the count does not depend on the animation
  // reaching its end.
  numberOfSpin -= 1;
  if (numberOfSpin < 1 && spinBtn) spinBtn->interactable = false;
  if (markedCanSpin) markedCanSpin->SetActive(false);
  Store::SetInt(SPIN_KEY, numberOfSpin);
  if (countdownSpinWheel) countdownSpinWheel->StopCounting();

  int i = GetRandomPieceIndex();
  // Covers the draw that can name a piece with no chance; another is then picked evenly from those
  // that have one.
  if (listPieces[static_cast<std::size_t>(i)]->Chance == 0 && !nonZeroChancesIndices.empty())
    i = nonZeroChancesIndices[std::uniform_int_distribution<std::size_t>(0, nonZeroChancesIndices.size() - 1)(rand)];
  // Somewhere inside piece i, away from its edges.
  float lo = std::fmod(-45.f * static_cast<float>(i) + 16.875f, 360.f);
  // Half a piece is 22.5, so 16.875 to either side of the centre leaves 5.625 free at both edges.
  // Piece 2 gets -73.125 to -106.875, around -90.
  float hi = std::fmod(-45.f * static_cast<float>(i) - 16.875f, 360.f);
  float a = lo + static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(rand)) * (hi - lo);
  HubSounds::StartSpinningSound();
  if (!parentWheel) {
    Landed();
    return;
  }
  // The wheel lands where the shorter arc would take it, but shows the whole turns on the way there
  // (clockwise, two turns a second), so that a spin looks like one.
  Transform& wheel = parentWheel->transform();
  float from = wheel.localRotation();
  // From 0 with a = -90 and a spinDuration of 4, -(-90 + 2880) is -2790, which fmod brings to
  // -270; 8 turns more end at -3150. That is 90 within one turn, and LandedIndex(90) is 2, the
  // piece drawn. The duration has to be a multiple of half a second, since otherwise 720 *
  // spinDuration is not whole turns and the disc stops away from that piece.
  float delta = std::fmod(-(a + 720.f * spinDuration) - from, 360.f);
  // Zero or below means clockwise, so the disc does not turn backwards.
  if (delta > 0) delta -= 360.f;
  float turns = std::floor(720.f * spinDuration / 360.f);
  Tweens::Rotate(wheel, from + delta - 360.f * turns, spinDuration, AngleMode::AsGiven)
      .SetEase(Ease::OutCubic)
      .OnComplete([this] {
        // Back to one turn's range, so that angles do not grow spin after spin.
        Transform& t = parentWheel->transform();
        float z = std::fmod(t.localRotation(), 360.f);
        t.SetLocalRotation(z < 0 ? z + 360.f : z);
        Landed();
      });
}

void SpinWheel::Landed() {
  HubSounds::StopSpinningSound();
  if (homeBtn) homeBtn->interactable = true;
  float z = parentWheel ? parentWheel->transform().localRotation() : 0.f;
  // The prize comes from where the disc stands, not from the index drawn earlier, so what is paid
  // is what the player sees under the pointer.
  int landed = LandedIndex(z, static_cast<int>(listPieces.size()));
  PieceWheel* piece = listPieces[static_cast<std::size_t>(landed)];
  Log::Debug(piece->object().name());
  // The prize follows a short pause; the panel's own scale tween times it, so it dies with the panel.
  Ref<PieceWheel> weak(piece);
  if (rect) {
    Tweens::Scale(rect->transform(), 1.f, 0.5f).OnComplete([this, weak] {
      if (weak) Pay(*weak);
    });
  } else {
    Pay(*piece);
  }
  // With a panel to time it, Pay comes half a second after this, so the wheel is already free
  // again when the prize appears.
  isSpining = false;
  if (numberOfSpin <= 0) {
    // The last spin is gone: the wait counts from now, and the time is stored so that OnShow can
    // pick it up from the same key.
    Store::SetString(LAST_REWARDED_KEY, Clock::ToIso8601(Clock::Now()));
    if (countdownSpinWheel) countdownSpinWheel->StartCountdown(LAST_REWARDED_KEY, 0);
  } else if (spinBtn) {
    spinBtn->interactable = true;
  }
}

void SpinWheel::Pay(PieceWheel& piece) {
  if (pinImage) pinImage->transform().SetLocalScale(1.f);
  if (coinGroup) coinGroup->SetActive(false);
  if (skinGroup) skinGroup->SetActive(false);
  SpinType t = EffectiveType(piece);
  TypeItem kind;
  if (SkinKind(t, kind)) {
    if (skinGroup) skinGroup->SetActive(true);
    if (pinImage) pinImage->SetSprite(piece.icon);
    if (descriptionAfterSpin) descriptionAfterSpin->SetText(kSkinPrize);
    HubSounds::PlayCoin();
    std::string id = std::to_string(piece.amount);
    // The skin is the player's only once they take it with OK.
    if (popupEndSpin) popupEndSpin->OnShow(kSkinPrize, {*this, [kind, id] { GM_Utils::SelectItem(kind, id); }});
    return;
  }
  switch (t) {
    case SpinType::COIN: {
      int coins = piece.type == SpinType::COIN ? piece.amount : kSkinFallbackCoins;
      if (coinGroup) coinGroup->SetActive(true);
      if (coinImage)
        coinImage->SetSprite(piece.type == SpinType::COIN && !piece.icon.empty() ? piece.icon : "hub/coin");
      std::string text = "Congrats\nYou got " + std::to_string(coins);
      if (descriptionAfterSpin) descriptionAfterSpin->SetText(text);
      HubSounds::PlayCoin();
      if (popupEndSpin) popupEndSpin->OnShow(text, nullptr);
      // Coins are added without waiting for OK, unlike a skin; the labels are refreshed afterwards
      // so that they show the new total.
      GM_Utils::AddCoins(coins);
      if (coinPlayer) coinPlayer->SetText(std::to_string(GM_Utils::coin));
      if (onWalletChanged) onWalletChanged();
      break;
    }
    case SpinType::EMPTY:
      HubSounds::PlayError();
      if (popupNotReward) popupNotReward->OnShow("Oh no! \nWish you luck next time", nullptr);
      break;
    default:
      break;
  }
}

void SpinWheel::MoreSpinOnClick() {
  // An ad is offered just when no spin is left and the wheel stands still; otherwise a notice
  // gives the reason.
  if (numberOfSpin > 0) {
    if (popup)
      popup->OnShow(isSpining ? "Cannot show because the spin is rotating!!" : "You can spinning now!!!", nullptr);
    return;
  }
  if (isSpining) {
    if (popup) popup->OnShow("Cannot show because the spin is rotating!!", nullptr);
    return;
  }
  Ref<SpinWheel> weak(this);
  auto reward = [weak] {
    if (!weak) return;
    SpinWheel& w = *weak;
    w.numberOfSpin += 1;
    if (w.numberOfSpin > 0) {
      if (w.spinBtn) w.spinBtn->interactable = true;
      if (w.markedCanSpin) w.markedCanSpin->SetActive(true);
    }
    HubSounds::PlayCoin();
    Store::SetInt(SPIN_KEY, w.numberOfSpin);
    Store::SetString(LAST_REWARDED_KEY, Clock::ToIso8601(Clock::Now()));
    if (w.countdownSpinWheel) w.countdownSpinWheel->StopCounting();
    if (w.popup) w.popup->OnShow("You got one spin!!", nullptr);
  };
  bool shown = ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd({*this, reward}, true, false);
  if (!shown && popup) popup->OnShow("ADS not available", nullptr);
}

}  // namespace Quorvale

namespace Quorvale {
using namespace engine;

namespace {
struct PieceSpec {
  SpinType type;
  const char* icon;
  // Coins for COIN, the skin's id for PIN, GUN and MONKEY.
  int amount;
  int chance;
};
// Clockwise from the pointer, as the wheel art is painted.
const PieceSpec kPieces[8] = {
    {SpinType::COIN, "hub/coin", 50, 25},        {SpinType::PIN, "hub/tile_Pin", 2, 8},
    {SpinType::COIN, "hub/coin", 100, 20},       {SpinType::EMPTY, "", 0, 15},
    {SpinType::GUN, "Gunwick/guns/gun_2", 2, 8}, {SpinType::COIN, "hub/coin", 200, 10},
    {SpinType::MONKEY, "hub/tile_Monkey", 2, 8}, {SpinType::COIN, "hub/coin", 500, 6},
};
const Color kInk = Color::Hex("#5b3a1e");

SortBall_Popup& NamedPopup(SceneObject& parent, const char* name) {
  SortBall_Popup& p = SortBall_Popup::Build(parent);
  p.object().SetName(name);
  return p;
}

// The eight prizes round the disc, each facing outwards.
void BuildPieces(SceneObject& disc, std::vector<PieceWheel*>& out) {
  for (int i = 0; i < 8; ++i) {
    const PieceSpec& spec = kPieces[i];
    // Sine for x and cosine for y start at the top and go clockwise: piece 2 is at 90 degrees, so
    // at (265, 0), on the right.
    float deg = 45.f * static_cast<float>(i), rad = deg * 3.14159265f / 180.f;
    SceneObject& o = UiKit::Rect(disc, "Piece" + std::to_string(i), {0.5f, 0.5f},
                                 {265.f * std::sin(rad), 265.f * std::cos(rad)}, {200, 220});
    o.transform().SetLocalRotation(-deg);  // the prize faces outwards
    auto& piece = o.AddComponent<PieceWheel>();
    piece.type = spec.type;
    piece.icon = spec.icon;
    piece.amount = spec.amount;
    piece.Chance = spec.chance;
    // An empty icon still gets an image, with the coin picture in it; Refresh then hides it.
    piece.iconImage =
        &UiKit::Image(o, "Icon", spec.icon[0] ? spec.icon : "hub/coin", {0.5f, 0.5f}, {0, 30}, {110, 110});
    piece.label = &UiKit::Label(o, "Label", "", 50, {0.5f, 0.5f}, {0, -62}, {200, 70}, Color::White());
    piece.label->outlineColor = Color(0.25f, 0.1f, 0.3f, 0.8f);
    piece.Refresh();
    // List order is the order round the disc, which LandedIndex and the angles in SpinBtnOnClick
    // rely on: index i sits at 45 * i degrees.
    out.push_back(&piece);
  }
}

// The prize popup is taller: a picture above the text, the coin's or the skin's.
void BuildPrizePictures(SpinWheel& wheel, SortBall_Popup& prize) {
  if (!prize.content) return;
  SceneObject& panel = prize.content->object();
  if (auto* prt = panel.GetComponent<RectTransform>()) prt->sizeDelta = {860, 900};
  if (auto* trt = prize.notifyText->object().GetComponent<RectTransform>()) trt->anchoredPosition = {0, -30};
  wheel.coinGroup = &UiKit::Rect(panel, "CoinGroup", {0.5f, 0.5f}, {0, 240}, {220, 220});
  wheel.coinImage = &UiKit::Image(*wheel.coinGroup, "Picture", "hub/coin", {0.5f, 0.5f}, {0, 0}, {200, 200});
  wheel.skinGroup = &UiKit::Rect(panel, "SkinGroup", {0.5f, 0.5f}, {0, 240}, {220, 220});
  wheel.pinImage = &UiKit::Image(*wheel.skinGroup, "Picture", "hub/coin", {0.5f, 0.5f}, {0, 0}, {200, 200});
  wheel.coinGroup->SetActive(false);
  wheel.skinGroup->SetActive(false);
}
}  // namespace

SpinWheel& SpinWheel::Build(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "SpinWheel");
  auto& bg = root.AddComponent<engine::Image>();
  bg.SetSprite("hub/background");
  bg.color = Color::Hex("#b9a4ff");
  bg.raycastTarget = true;  // the hub underneath takes no touches while the wheel is up
  auto& wheel = root.AddComponent<SpinWheel>();
  wheel.rect = root.GetComponent<RectTransform>();
  SpinWheel* w = &wheel;

  auto& header = UiKit::Image(root, "Header", "hub/header", {0.5f, 1}, {0, -110}, {1080, 220});
  SceneObject& h = header.object();
  auto& coinBar = UiKit::Image(h, "CoinBar", "hub/coin_bar", {0, 0.5f}, {230, 0}, {380, 116});
  UiKit::Image(coinBar.object(), "CoinIcon", "hub/coin", {0, 0.5f}, {58, 0}, {104, 104});
  wheel.coinPlayer = &UiKit::Label(coinBar.object(), "WheelCoinText", "0", 60, {0.5f, 0.5f}, {36, 2}, {240, 90});
  wheel.coinPlayer->outlineColor = Color(0.35f, 0.2f, 0, 0.6f);
  wheel.homeBtn =
      &UiKit::Button(h, "HomeButton", "hub/btn_home", {1, 0.5f}, {-120, 0}, {150, 150}, [w] { w->BackHome(); });
  UiKit::Label(h, "Title", "LUCKY SPIN", 66, {0.5f, 0.5f}, {115, 0}, {420, 120}, Color::White()).outlineColor =
      Color::Hex("#5a2ca0");

  auto& disc = UiKit::Image(root, "Wheel", "hub/wheel", {0.5f, 0.5f}, {0, 200}, {900, 900});
  wheel.parentWheel = disc.object().GetComponent<RectTransform>();
  // The pieces are children of the disc and turn with it; the pointer below belongs to the root
  // and stays put.
  BuildPieces(disc.object(), wheel.listPieces);
  UiKit::Image(root, "Pointer", "hub/wheel_pointer", {0.5f, 0.5f}, {0, 690}, {120, 160});

  wheel.spinBtn = &UiKit::TextButton(root, "SpinButton", "hub/button_green", "SPIN", 80, {0.5f, 0.5f}, {0, -440},
                                     {500, 170}, [w] { w->SpinBtnOnClick(); });
  auto& mark = UiKit::Image(wheel.spinBtn->object(), "CanSpinMark", "hub/badge", {1, 1}, {-20, -20}, {90, 90});
  UiKit::Label(mark.object(), "Text", "!", 60, {0.5f, 0.5f}, {0, 2}, {80, 80});
  wheel.markedCanSpin = &mark.object();

  wheel.nextSpinLabel =
      &UiKit::Label(root, "NextSpin", SpinWheel::kNextSpinText, 46, {0.5f, 0.5f}, {0, -590}, {700, 70}, kInk);
  auto& timeText = UiKit::Label(root, "Countdown", "00:00:00", 72, {0.5f, 0.5f}, {0, -665}, {500, 90}, Color::White());
  timeText.outlineColor = Color::Hex("#5a2ca0");
  wheel.countdownSpinWheel = &timeText.object().AddComponent<Countdown>();
  wheel.countdownSpinWheel->timeText = &timeText;
  wheel.countdownText = &timeText;

  auto& more = UiKit::TextButton(root, "MoreSpin", "hub/button_orange", "  +1 SPIN", 58, {0.5f, 0.5f}, {0, -820},
                                 {500, 140}, [w] { w->MoreSpinOnClick(); });
  UiKit::Image(more.object(), "AdIcon", "hub/ad_card", {0, 0.5f}, {80, 0}, {90, 90});

  // Unlike the shop's popups, these belong to the panel, since they are opened from within it.
  wheel.popup = &NamedPopup(root, "SpinNotice");
  wheel.popupNotReward = &NamedPopup(root, "SpinNoPrize");
  SortBall_Popup& prize = NamedPopup(root, "SpinPrize");
  wheel.popupEndSpin = &prize;
  wheel.descriptionAfterSpin = prize.notifyText;
  BuildPrizePictures(wheel, prize);

  wheel.rect->anchoredPosition.y = wheel.HiddenY();
  root.SetActive(false);
  return wheel;
}

}  // namespace Quorvale

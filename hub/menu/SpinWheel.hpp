#pragma once
// The lucky wheel: eight pieces picked by weighted chance, a prize for each, and spins that refill
// through a one-hour countdown or a rewarded advertisement.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale {
namespace SortBall {
class SortBall_Popup;
}
class Countdown;

enum class SpinType { PIN = 0, COIN = 1, OTHER = 2, EMPTY = 3, GUN = 4, MONKEY = 5 };

// One piece of the wheel.
class PieceWheel : public engine::Behaviour {
 public:
  SpinType type = SpinType::COIN;
  std::string icon;  // the prize picture
  int amount = 0;    // coins, or the skin index for PIN, GUN and MONKEY
  int Chance = 0;
  int Index = 0;
  double _weight = 0;
  // How the piece shows its prize on the wheel.
  engine::Image* iconImage = nullptr;
  engine::Text* label = nullptr;
  void Refresh();
};

class SpinWheel : public engine::Behaviour {
 public:
  static constexpr const char* SPIN_KEY = "Spin";
  static constexpr const char* LAST_REWARDED_KEY = "Last rewarded";
  // A skin piece whose game is not in this build pays this many coins instead.
  static constexpr int kSkinFallbackCoins = 150;

  engine::RectTransform* parentWheel = nullptr;
  Countdown* countdownSpinWheel = nullptr;
  engine::Button* spinBtn = nullptr;
  engine::Button* homeBtn = nullptr;
  engine::SceneObject* markedCanSpin = nullptr;
  engine::Text* coinPlayer = nullptr;
  engine::Text* descriptionAfterSpin = nullptr;
  engine::Image* pinImage = nullptr;
  engine::Image* coinImage = nullptr;
  float spinDuration = 3.f;  // 720 x this is whole turns, so the landed piece is the picked one
  engine::RectTransform* rect = nullptr;
  int numberOfSpin = 0;
  bool isSpining = false;
  SortBall::SortBall_Popup* popup = nullptr;
  SortBall::SortBall_Popup* popupEndSpin = nullptr;
  SortBall::SortBall_Popup* popupNotReward = nullptr;
  engine::SceneObject* coinGroup = nullptr;  // prize popup: the coin picture group
  engine::SceneObject* skinGroup = nullptr;  // prize popup: the skin picture group
  std::vector<PieceWheel*> listPieces;
  std::vector<int> nonZeroChancesIndices;
  double accumulatedWeight = 0;
  std::mt19937 rand;
  // Told when a prize changes the wallet, so that the hub's own coin bar follows.
  std::function<void()> onWalletChanged;
  // Under the spin button: the wait for the next free spin, or that one is ready.
  engine::Text* nextSpinLabel = nullptr;
  engine::Text* countdownText = nullptr;
  static constexpr const char* kNextSpinText = "Next free spin in";
  static constexpr const char* kSpinReadyText = "Free spin ready!";

  SpinWheel();
  void LateUpdate() override;

  void OnShow();
  void SpinBtnOnClick();
  void MoreSpinOnClick();
  void BackHome();
  void SetNumberSpin();
  int GetRandomPieceIndex();
  void CalculateWeightsAndIndices();
  // The piece under the pointer at a wheel angle in degrees, for n pieces.
  static int LandedIndex(float zDegrees, int n);
  // What a piece pays in this build: a skin piece whose game is missing pays coins.
  static SpinType EffectiveType(const PieceWheel& piece);

  void Awake() override;

  // The wheel panel inside the hub menu, hidden above the screen.
  static SpinWheel& Build(engine::SceneObject& parent);

 private:
  void Landed();
  void Pay(PieceWheel& piece);
  float HiddenY() const;
};

}  // namespace Quorvale

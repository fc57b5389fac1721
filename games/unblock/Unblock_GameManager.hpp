#pragma once
// The sliding-car game's manager: the stored level, the level set-up, the player's presses and
// releases, and the guided first two levels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tween.hpp"
#include "games/unblock/Unblock_Config.hpp"
#include "games/unblock/rules/UnblockBoard.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Camera;
}  // namespace engine

namespace Quorvale::Unblock {

class Unblock_Car;
class UnBlock_UIController;

class Unblock_GameManager : public engine::SingletonComponent<Unblock_GameManager, engine::LatestOrFound> {
 public:
  // One step of the guided levels: which car goes to which anchor, with a ghost at the target.
  class Movement {
   public:
    Unblock_Car* car = nullptr;
    int32_t oriX = 0, oriY = 0;
    int32_t tarX = 0, tarY = 0;
    engine::Ref<engine::SpriteRenderer> hintTarget;

    Movement(Unblock_Car& car, int32_t tarX, int32_t tarY, engine::SceneObject& ghostParent);
    engine::Vec2 GetTarget() const;
    engine::Vec2 GetNowPosition() const;
    void ShowTutorial(engine::SceneObject* hand) const;
    void DestroyGhost();
  };

  static constexpr int32_t WIDTH = UnblockBoard::WIDTH;
  static constexpr int32_t HEIGHT = UnblockBoard::HEIGHT;
  static constexpr const char* LevelKEY = "Unblock LEVEL";
  static constexpr const char* GameKEY = "Unblock-game";
  static constexpr const char* kAnalyticsName = "Unblock_Mouse";
  static constexpr int32_t kLastLevel = Unblock_Map::kLastStage;
  static constexpr float kFlyInSeconds = 0.5f;
  static constexpr float kFlyInFrom = 30.f;

  static int32_t LevelCurrent() { return levelCurrent; }
  // Every change of level is stored at once.
  static void LevelCurrent(int32_t level);
  // Statics back to a fresh start, for tests.
  static void ResetStatics();

  // Car sprites by type (pivot at the lower-left corner), the level table and the interface.
  engine::SpriteRef t1, t2, t3, t4, t5;
  std::unique_ptr<Unblock_Map> map;
  UnBlock_UIController* ui = nullptr;
  float sizeOfOneUnit = 1.8f;
  std::vector<Unblock_Car*> listCars;
  int32_t pLevel = 1;
  engine::Vec2 currentPos{};

  // Input.
  engine::Ref<Unblock_Car> selected;
  engine::Vec2 lastPos{};

  // Tutorial.
  std::vector<Movement> movementsTutorial;
  engine::SceneObject* handTutorial = nullptr;
  float speedHandTutorial = 2.f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetUp(bool ads, bool replay);
  Movement* GetNowMovement();
  void DeleteFirstMovementInTutorial();
  engine::Sequence WaitForStartTutorial(float delay);

  // The board of the running level as the rules hold it: [y][x], 0 free, else the type of the car
  // on the cell. The cars draw from it; nothing else keeps a copy.
  const UnblockBoard& Board() const { return board_; }
  // The rules call the level won: no car can be picked until the next set-up.
  bool levelWon() const { return board_.IsSolved(); }
  // The cars are still flying in.
  bool flyingIn() const { return flyIn_.IsActive(); }
  // The sprite of a car type, nothing for an unknown type.
  engine::SpriteRef SpriteOf(int32_t type) const;
  // Picks, drags and releases as the per-frame update does, at world points; for the update and
  // tests.
  bool Press(engine::Vec2 worldPoint);
  void Drag(engine::Vec2 worldPoint);
  void Release(engine::Vec2 worldPoint);

 private:
  void PlaceLevel();
  void FlyIn();
  void SetUpTutorial();
  void ClearTutorial();
  void UpdateTutorialHand();
  // The pointer's way from the press along the held car's line, in world units.
  float AlongHeldCar(engine::Vec2 worldPoint) const;
  void CheckTutorialStep(const Unblock_Car& car);

  static inline int32_t levelCurrent = 0;
  engine::Ref<engine::Camera> camera_;
  engine::TweenSequence flyIn_;
  engine::SequenceHandle tutorialWait_;
  UnblockBoard board_;
};

}  // namespace Quorvale::Unblock

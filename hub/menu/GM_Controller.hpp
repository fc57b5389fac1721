#pragma once
// The hub controller on the "MENU" template: launches games by id and brings the player back.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "hub/services/HubServices.hpp"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

namespace Quorvale {

class GM_Rate;
class ShopComponent;

class GM_Controller : public engine::Behaviour {
 public:
  static inline engine::Ref<engine::SceneObject> gameCurrent;
  // The id of the game launched last, set as its object is created or its own scene is asked for.
  static inline std::string gameCurrentId;
  // The return action lives with the hub's services, where the games reach it.
  static inline std::function<void()>& action = HubServices::action;
  static constexpr const char* GM_ORDER = HubServices::GM_ORDER;

  engine::Text* amount = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  GM_Rate* rate = nullptr;
  ShopComponent* shop = nullptr;
  const engine::Template* loading = nullptr;
  // The hub's game tiles by id, dimmed while their game is not built.
  std::vector<std::pair<std::string, engine::SceneObject*>> gameButtons;

  void JointGame(const std::string& game);
  static int GetIndexByGame(const std::string& game);
  static void PushRecentGame(const std::string& id);
  static void SetEventRecentGame(const std::string& id) { HubServices::SetEventRecentGame(id); }
  void OnShowShop();
  void OnShowAD();
  void OnShowRate();
  void OnShowShare();
  // The object template a game id creates ("" for a game that loads its own scene, and for unknown ids).
  static std::string TemplateOf(const std::string& game);
  // The physics settings an id applies before its game starts; false for ids that leave them alone.
  static bool PhysicsOf(const std::string& game, float& gravityY, float& threshold);
  // Whether the id's game can be started now.
  static bool IsGameAvailable(const std::string& game);
  // Hub visits counted under "COUNT GM": every return from a game adds one.
  static constexpr const char* COUNT_KEY = "COUNT GM";
  // Games may set physics through this, so that the hub's table is the one place that knows it.
  static void ApplyPhysics(const std::string& game);
  // A new physics world (when the last game left none of its bodies) with the game's settings.
  static void StartPhysics(const std::string& game);

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Activate();
  void Return();
  void ShowHub();
  engine::SceneObject& hubRoot();
  bool busy_ = false;
  bool created_ = false;
};

}  // namespace Quorvale

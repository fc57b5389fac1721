#include "hub/menu/GM_Controller.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "hub/menu/GM_LoadingScene.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameTable.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/HubSounds.hpp"

namespace Quorvale {
using namespace engine;

namespace {
// Which controller set the return action, so that only it clears it.
const GM_Controller* gActionOwner = nullptr;

// The loading scene of the game's own that the launcher loads, for a game with no template; "" else.
std::string OwnSceneOf(const std::string& game) {
  const GameRow* r = GameTable::Find(game);
  return r && r->templ.empty() ? r->scene : "";
}
}  // namespace

int GM_Controller::GetIndexByGame(const std::string& game) { return HubServices::GetIndexByGame(game); }

std::string GM_Controller::TemplateOf(const std::string& game) {
  const GameRow* r = GameTable::Find(game);
  return r ? r->templ : "";
}

bool GM_Controller::PhysicsOf(const std::string& game, float& gravityY, float& threshold) {
  const GameRow* r = GameTable::Find(game);
  if (!r || !r->physics) return false;
  gravityY = r->gravityY;
  threshold = r->threshold;
  return true;
}

void GM_Controller::ApplyPhysics(const std::string& game) {
  float g = 0, t = 0;
  if (!PhysicsOf(game, g, t)) return;
  Physics2D::SetVelocityThreshold(t);
  Physics2D::SetGravity({0, g});
}

// A game entered plays in a world of its own, as on the first entry after start: in the world the
// last game left, the same level could play out differently (see Physics2D::RenewIfEmpty).
void GM_Controller::StartPhysics(const std::string& game) {
  Physics2D::RenewIfEmpty();
  ApplyPhysics(game);
}

bool GM_Controller::IsGameAvailable(const std::string& game) {
  const std::string scene = OwnSceneOf(game);
  if (!scene.empty()) return SceneManager::IsRegistered(scene);
  std::string t = TemplateOf(game);
  return !t.empty() && Templates::Has(t);
}

void GM_Controller::PushRecentGame(const std::string& id) { HubServices::PushRecentGame(id); }

SceneObject& GM_Controller::hubRoot() {
  SceneObject* p = object().parentObject();
  return p ? *p : object();
}

void GM_Controller::OnEnable() { Activate(); }

void GM_Controller::Activate() {
  GM_Utils::Load();
  GM_Utils::LoadSkinStores();
  Time::SetTargetFrameRate(60);
  Time::SetVSyncCount(0);
  if (canvasGroup) {
    Tweens::Kill(canvasGroup);
    canvasGroup->alpha = 0.5f;
    Tweens::Fade(*canvasGroup, 1.f, 0.2f);
  }
  if (amount) amount->text = std::to_string(GM_Utils::coin);
  if (Store::GetInt(COUNT_KEY, 0) == 3 && !GM_Utils::SHOWRATEME) {
    GM_Utils::SHOWRATEME = true;
    if (rate) rate->Open();
  }
  HubServices::HideBanner();
  HubSounds::ShowingHub();
  // Tiles of games that cannot start yet are dimmed and do nothing.
  for (auto& [id, tile] : gameButtons) {
    bool available = IsGameAvailable(id);
    if (auto* g = tile->GetComponent<CanvasGroup>()) {
      g->alpha = available ? 1.f : 0.6f;
      g->interactable = available;
    }
    if (Transform* soon = tile->transform().Find("Soon")) soon->object().SetActive(!available);
  }
  busy_ = false;
}

void GM_Controller::Start() {
  if (created_) return;
  created_ = true;
  gActionOwner = this;
  action = [this] { Return(); };
}

void GM_Controller::OnDestroy() {
  ScaledCache::LetGoLasting();  // what the menu's warm-up held for its screens
  if (gActionOwner == this) {
    action = nullptr;
    gActionOwner = nullptr;
  }
}

namespace {
// Shows the hub again in the frame after the one that made it: the hub's loading overlay (its bar
// still) covers the screen meanwhile, and that frame shows it again while the menu is shown behind it
// and made ready, its screens too (what it held was let go while the game played).
class ShowAgainBehindCover : public Behaviour {
 public:
  std::function<void()> show;
  Ref<SceneObject> cover;
  void Update() override {
    RenderSystem::KeepLastFrame();
    if (show) show();
    RenderSystem::PrepareFrame(true);
    if (cover) Destroy(*cover);
    Destroy(object());
  }
};
}  // namespace

void GM_Controller::Return() {
  Transform& t = transform();
  Tweens::Kill(&t);
  // A scale to the size it already has is just a 0.1 s pause.
  Tweens::Scale(t, 1.f, 0.1f).OnComplete([this] {
    if (gameCurrent) Destroy(*gameCurrent);
    gameCurrent = Ref<SceneObject>();
    ScaledCache::LetGoHeld();  // the game's closed panels
    Store::SetInt(COUNT_KEY, Store::GetInt(COUNT_KEY, 0) + 1);
    SceneObject* cover = GM_LoadingScene::StillCover();
    if (!cover) {
      ShowHub();
      return;
    }
    auto& again = SceneObject::Create("ShowHubAgain").AddComponent<ShowAgainBehindCover>();
    again.cover = Ref<SceneObject>(cover);
    Ref<GM_Controller> self(this);
    again.show = [self] {
      if (self) self->ShowHub();
    };
  });
}

void GM_Controller::ShowHub() {
  SceneObject& root = hubRoot();
  if (root.activeSelf()) {
    Activate();
    return;
  }
  root.SetActive(true);  // runs the activation through OnEnable
}

void GM_Controller::JointGame(const std::string& game) {
  if (busy_) return;
  if (!IsGameAvailable(game)) {
    Log::Info("Game not available yet: " + game);
    return;
  }
  // A game with a loading scene of its own is left to it.
  if (const std::string scene = OwnSceneOf(game); !scene.empty()) {
    gameCurrentId = game;
    StartPhysics(game);
    HubSounds::ShowingGame(game);
    SceneManager::LoadScene(scene);
    return;
  }
  busy_ = true;
  Transform& t = transform();
  Tweens::Kill(&t);
  std::string id = game;
  Tweens::Scale(t, 1.f, 0.1f).OnComplete([this, id] {
    HubSounds::ShowingGame(id);
    hubRoot().SetActive(false);
    // What the menu held for its screens is let go while the game plays: it is made ready again, behind
    // the overlay, when the hub shows again (Return).
    ScaledCache::LetGoLasting();
    SceneObject* overlay = Instantiate(loading);
    auto* ls = overlay ? overlay->GetComponent<GM_LoadingScene>() : nullptr;
    auto create = [id] {
      StartPhysics(id);
      const Template* tmpl = Resources::Load(TemplateOf(id));
      SceneObject* g = tmpl ? Instantiate(tmpl, Vec3{0, 0, 0}, 0.f) : nullptr;
      gameCurrent = Ref<SceneObject>(g);
      gameCurrentId = id;
      if (!g && action) action();  // never leave the player behind a finished overlay
    };
    if (ls)
      ls->endLoading = create;
    else
      create();
  });
}

void GM_Controller::OnShowShop() { HubServices::OpenShop(); }
void GM_Controller::OnShowAD() { HubServices::OpenCoinOffer(); }

void GM_Controller::OnShowRate() {
  Url::Open(AppInfo::StorePageUrl());
  GM_Utils::SHOWRATEME = true;
  Store::SetInt(GM_Utils::RATE, 1);
}

void GM_Controller::OnShowShare() {
  ShareSheet::ShareText("Quorvale Game Hub", "Fourteen games in one app: " + AppInfo::StorePageUrl());
}

}  // namespace Quorvale

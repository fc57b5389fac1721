// The glass game's declaration to the hub and its registration: component types for the data
// layouts, code templates, scenes, statics' resets and the ball skins' row of the shop.
#include "engine/core/ExecutionOrder.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/LayerNames.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "games/glassdrop/ACup.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/Element.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/GravityByClick.hpp"
#include "games/glassdrop/Props.hpp"
#include "games/glassdrop/RopeManager.hpp"
#include "games/glassdrop/Scenes.hpp"
#include "games/glassdrop/Shardrop.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "games/glassdrop/Spring.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameDeclaration.hpp"

namespace Quorvale::Shardrop {

// Ties the type and field names used in layout data to C++ classes and members. The strings are
// the data's side of the contract: a member can be renamed freely, but changing a string cuts off
// the layouts that use it. The key need not equal the member's name, as "TYPE" for Element::type
// shows. A member without a Field line, such as Punch::isPunching, cannot be set by that name and
// starts from its C++ default.
void RegisterComponentTypes() {
  using engine::ComponentRegistry;
  // The enum's values are given by name, so reordering the enumerators in C++ does not change what
  // the text in a layout means.
  ComponentRegistry::RegisterEnum<TYPE>({{"JOINT", TYPE::JOINT}, {"BLOCK", TYPE::BLOCK}, {"DYNAMIC", TYPE::DYNAMIC}});
  ComponentRegistry::Register<Element>("Shardrop.Element").Field("TYPE", &Element::type);
  ComponentRegistry::Register<ACup>("Shardrop.ACup")
      .Field("forceToBreak", &ACup::forceToBreak)
      .Field("childrenWater", &ACup::childrenWater);
  ComponentRegistry::Register<ChildCollision>("Shardrop.ChildCollision");
  ComponentRegistry::Register<DichChuyen>("Shardrop.DichChuyen")
      .Field("nextPosition", &DichChuyen::nextPosition)
      .Field("canTransport", &DichChuyen::canTransport);
  ComponentRegistry::Register<Fan>("Shardrop.Fan").Field("area", &Fan::area);
  ComponentRegistry::Register<Factory>("Shardrop.Factory")
      .Field("direction", &Factory::direction)
      .Field("belts", &Factory::belts)
      .Field("sawRotate", &Factory::sawRotate)
      .Field("dir", &Factory::dir);
  ComponentRegistry::Register<Move2Points>("Shardrop.Move2Points")
      .Field("startPos", &Move2Points::startPos)
      .Field("endPos", &Move2Points::endPos)
      .Field("speed", &Move2Points::speed)
      .Field("toEnd", &Move2Points::toEnd);
  ComponentRegistry::Register<MoveHorizontal>("Shardrop.MoveHorizontal")
      .Field("moveLeft", &MoveHorizontal::moveLeft)
      .Field("moveRight", &MoveHorizontal::moveRight)
      .Field("moveUp", &MoveHorizontal::moveUp)
      .Field("moveDown", &MoveHorizontal::moveDown)
      .Field("Left", &MoveHorizontal::Left)
      .Field("Up", &MoveHorizontal::Up)
      .Field("speed", &MoveHorizontal::speed)
      .Field("horizontal", &MoveHorizontal::horizontal);
  ComponentRegistry::Register<Pendulum>("Shardrop.Pendulum")
      .Field("rb2d", &Pendulum::rb2d)
      .Field("moveSpeed", &Pendulum::moveSpeed)
      .Field("maxAngle", &Pendulum::maxAngle)
      .Field("movingClockwise", &Pendulum::movingClockwise);
  ComponentRegistry::Register<Platform>("Shardrop.Platform");
  ComponentRegistry::Register<Rotate>("Shardrop.Rotate").Field("speed", &Rotate::speed);
  ComponentRegistry::Register<ThuocNo>("Shardrop.ThuocNo").Field("explose", &ThuocNo::explose);
  // This type and the three after it are registered by name alone, with no values for a layout to
  // set.
  ComponentRegistry::Register<SoundWood>("Shardrop.SoundWood");
  ComponentRegistry::Register<EventAnimation>("Shardrop.EventAnimation");
  ComponentRegistry::Register<AnimationButton>("Shardrop.AnimationButton");
  ComponentRegistry::Register<BGScaler>("Shardrop.BGScaler");
  // Spring::Start writes both values into the scale, and originScaleX defaults to 0, so a layout
  // has to give it for the spring to have any width.
  ComponentRegistry::Register<Spring>("Shardrop.Spring")
      .Field("originScaleX", &Spring::originScaleX)
      .Field("originScaleY", &Spring::originScaleY);
  // `ok` is the pad's armed flag. A pad laid out with it false throws nothing until some contact
  // with it has ended, since OnCollisionExit2D sets it again.
  ComponentRegistry::Register<FollowPos>("Shardrop.FollowPos")
      .Field("pivotFollow", &FollowPos::pivotFollow)
      .Field("force", &FollowPos::force)
      .Field("spring", &FollowPos::spring)
      .Field("ok", &FollowPos::ok);
  // ballMask defaults to 0, a mask with no layer bit set, so the layers the glove looks for come
  // from the layout. radiusPunch is given before scaling: Punch::Update multiplies it by the
  // parent's x scale.
  ComponentRegistry::Register<Punch>("Shardrop.Punch")
      .Field("pivot", &Punch::pivot)
      .Field("pivotPunch", &Punch::pivotPunch)
      .Field("radiusPunch", &Punch::radiusPunch)
      .Field("spring", &Punch::spring)
      .Field("ballMask", &Punch::ballMask)
      .Field("punchForce", &Punch::punchForce);
  ComponentRegistry::Register<RopeManager>("Shardrop.RopeManager")
      .Field("body1", &RopeManager::body1)
      .Field("body2", &RopeManager::body2)
      .Field("link", &RopeManager::link)
      .Field("lr", &RopeManager::lr)
      .Field("length", &RopeManager::length)
      .Field("vertexLength", &RopeManager::vertexLength);
  ComponentRegistry::Register<StickManPosition>("Shardrop.StickManPosition")
      .Field("stickManPosition", &StickManPosition::stickManPosition);
  ComponentRegistry::Register<ActiveFalse>("Shardrop.ActiveFalse")
      .Field("activeFalseAfterTime", &ActiveFalse::activeFalseAfterTime);
  ComponentRegistry::Register<GameManager>("Shardrop.GameManager")
      .Field("waitLose", &GameManager::waitLose)
      .Field("waitWin", &GameManager::waitWin);
}

// Reached through the declaration's registerGame pointer. It only fills registries; no scene is
// loaded and no component is created here.
void RegisterShardrop() {
  engine::LayerNames::Register("glassdrop",
                               {{GravityByClick::kBallLayer, "Ball"}, {GravityByClick::kCarrierLayer, "Carrier"}});
  RegisterComponentTypes();
  // The play manager reads the level data before the layout's parts start and register their joints.
  engine::ExecutionOrder::Set<GameManager>(-100);
  RegisterTemplates();
  RegisterScenes();
  // These statics outlive any scene, so a new start would otherwise see the old sound manager
  // instance, ad flag and level reader. A new static holding play state belongs in this list too.
  engine::StaticResets::Add("glassdrop", [] {
    Controller::ResetStatics();
    SoundManager::ResetInstance();
    GameManager::isShowAd = false;
    GameManager::levelReader = nullptr;
  });
  // Hands over the four static functions that answer for this skin kind. The kind must be the one
  // listed under skinKinds in the declaration below.
  GM_Utils::RegisterSkinOwner(TypeItem::BALL_SD, SkinOwner{Controller::IsUnlockSkin, Controller::CurrentSkin,
                                                           Controller::SetSkin, Controller::LoadDataSkin});
}

}  // namespace Quorvale::Shardrop

// Its routes through its screens (ShardropTour.cpp).
namespace Quorvale::Tour {
// Declared by hand so that the declaration below can take its address; keep the signature in step
// with the definition.
std::vector<Route> GlassDropRoutes();
}

QUORVALE_GAME(glassdrop) {
  // A function-local static, so it is built once, on the first call. Designated initialisers must
  // follow the order of GameDeclaration's members, so a new entry cannot go just anywhere. `scene`
  // has to match the name given in RegisterScenes, and `id` the one LoadScene passes to
  // PushRecentGame. The gravity of -29.43 is three times -9.81, so forces and impulses tuned for
  // this game, such as those of the spring pads, depend on it.
  static const Quorvale::GameDeclaration d{
      .id = "SD",
      .title = "Glass Drop",
      .order = 4,
      .recentIndex = 5,
      .scene = "Loading_SD",
      .physics = {.on = true, .gravityY = -29.43f, .threshold = 0.3f},
      .ownMusic = true,
      .registerGame = &Quorvale::Shardrop::RegisterShardrop,
      .skinKinds = {Quorvale::TypeItem::BALL_SD},
      .levelKeys = {{"SD/LEVEL", 0, 49}},
      .tour = {.routes = &Quorvale::Tour::GlassDropRoutes,
               .returning = {{"Shardrop", "0"}, {"SD/UNLOCKED", "49"}, {"SD/LEVELREAL", "50"}}},
  };
  return d;
}

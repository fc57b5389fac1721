/*
 * Ties the names used in level templates to component types and to the members those templates may
 * set. A chained Field call adds one member to the type registered before it. The strings are a
 * contract with the level data, so renaming a class or member in code must leave its string alone
 * unless the data changes too.
 */
#include "engine/data/ComponentRegistry.hpp"
#include "games/pinpull/PB_Boomb.hpp"
#include "games/pinpull/PB_Candy.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_PigController.hpp"
#include "games/pinpull/PB_PigMouth.hpp"
#include "games/pinpull/PB_ProgressCollect.hpp"
#include "games/pinpull/PB_StickBarrier.hpp"
#include "games/pinpull/PinPull.hpp"

namespace Quorvale::PinPull {

void RegisterPinPullComponents() {
  using engine::ComponentRegistry;
  // Gives the text values for DIRECTION, the type of the direction field that PB_StickBarrier
  // registers further down.
  ComponentRegistry::RegisterEnum<DIRECTION>({{"OUT", DIRECTION::OUT}, {"FREE", DIRECTION::FREE}});
  ComponentRegistry::Register<PB_LevelManager>("PB_LevelManager").Field("folder", &PB_LevelManager::folder);
  ComponentRegistry::Register<PB_GameController>("PB_GameController")
      .Field("pig", &PB_GameController::pig)
      .Field("gemsOrigin", &PB_GameController::gemsOrigin)
      .Field("gemsOut", &PB_GameController::gemsOut)
      .Field("MUSTPINTUTORIAL", &PB_GameController::MUSTPINTUTORIAL);
  ComponentRegistry::Register<PB_PigController>("PB_PigController")
      .Field("progress", &PB_PigController::progress)
      .Field("skeleton", &PB_PigController::skeleton);
  ComponentRegistry::Register<PB_PigMouth>("PB_PigMouth")
      .Field("pigController", &PB_PigMouth::pigController)
      .Field("timeBtwEating", &PB_PigMouth::timeBtwEating);
  ComponentRegistry::Register<PB_PigDetectMouth>("PB_PigDetectMouth")
      .Field("pigController", &PB_PigDetectMouth::pigController);
  ComponentRegistry::Register<PB_BottomDeathDetect>("PB_BottomDeathDetect");
  // The key "progess" follows the member's own spelling, and level data has to use it in that
  // form.
  ComponentRegistry::Register<PB_ProgressCollect>("PB_ProgressCollect")
      .Field("progess", &PB_ProgressCollect::progess)
      .Field("completed", &PB_ProgressCollect::completed);
  // rb and startPos are left out because Start fills them in. Data that sets canMove makes an OUT
  // pin slide without a tap, and ClickStick then returns early, so no removal is scheduled while
  // it stays set.
  ComponentRegistry::Register<PB_StickBarrier>("PB_StickBarrier")
      .Field("direction", &PB_StickBarrier::direction)
      .Field("canMove", &PB_StickBarrier::canMove)
      .Field("speed", &PB_StickBarrier::speed)
      .Field("sr", &PB_StickBarrier::sr)
      .Field("MUSTPINHERE", &PB_StickBarrier::MUSTPINHERE);
  // Needs no fields: the pin is looked up from the tapped object at each tap.
  ComponentRegistry::Register<RB_Touch>("RB_Touch");
  ComponentRegistry::Register<PB_Candy>("PB_Candy")
      .Field("isGood", &PB_Candy::isGood)
      .Field("isIcing", &PB_Candy::isIcing)
      .Field("sr", &PB_Candy::sr);
  ComponentRegistry::Register<PB_BigCandy>("PB_BigCandy")
      .Field("candy", &PB_BigCandy::candy)
      .Field("numberSpawn", &PB_BigCandy::numberSpawn)
      .Field("candies", &PB_BigCandy::candies)
      .Field("sr", &PB_BigCandy::sr)
      .Field("isGood", &PB_BigCandy::isGood);
  ComponentRegistry::Register<PB_Boomb>("PB_Boomb")
      .Field("explosion", &PB_Boomb::explosion)
      .Field("radius", &PB_Boomb::radius)
      .Field("forceDamage", &PB_Boomb::forceDamage)
      .Field("isTouchBall", &PB_Boomb::isTouchBall);
  ComponentRegistry::Register<PB_SelfDestroy>("PB_SelfDestroy").Field("seconds", &PB_SelfDestroy::seconds);
  ComponentRegistry::Register<PB_Dart>("PB_Dart").Field("rotateSpeed", &PB_Dart::rotateSpeed);
  // This name has no PB_ prefix, and data must spell it the same way.
  ComponentRegistry::Register<Spawn>("Spawn").Field("spawn", &Spawn::spawn);
}

}  // namespace Quorvale::PinPull

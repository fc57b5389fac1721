/*
 * Ties the names written in level templates to the component types and members they fill, so the
 * template loader can build a level's objects from text. One public function names the physics
 * layers, sets the rope end's collision rule, then registers the enums and three groups of
 * components: the level's frame, the hazards and the movers. The values loaded this way are later
 * picked up by the level reader in LevelTemplate.cpp, which turns them into the rules' layout.
 * Each string is therefore part of the template format: renaming one here means changing the
 * templates that use it.
 */
#include "games/monkey/LevelPartsRegistry.hpp"

#include "engine/data/ComponentRegistry.hpp"
#include "engine/physics/LayerNames.hpp"
#include "games/monkey/Car.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/LevelParts.hpp"

namespace Quorvale::Monkey {
using namespace engine;
using namespace Parts;

namespace {
using R = ComponentRegistry;

// The enumerators' numbers matter as well as their names, because the level reader casts them to
// int for the rules' records: a template's "RIGHT" becomes MOVETYPE::RIGHT and reaches the rules
// as 1.
void RegisterEnums() {
  R::RegisterEnum<MOVETYPE>({{"LEFT", MOVETYPE::LEFT}, {"RIGHT", MOVETYPE::RIGHT}});
  R::RegisterEnum<ROTATETYPE>({{"CLOCKWISE", ROTATETYPE::CLOCKWISE},
                               {"NOT_CLOCKWISE", ROTATETYPE::NOT_CLOCKWISE},
                               {"NONE", ROTATETYPE::NONE},
                               {"MOVE", ROTATETYPE::MOVE}});
  // StormGun's TYPE uses this one; it arrives in the LightningGun record as 0 for INDEX and 1 for
  // TIME.
  R::RegisterEnum<LOAI>({{"INDEX", LOAI::INDEX}, {"TIME", LOAI::TIME}});
}

// The level's frame: the controller, the rope and its end, pegs, rescued monkeys, sliding saws.
void RegisterFrameParts() {
  // These numbers do not pass through the level reader, which takes nothing from LevelManager.
  R::Register<LevelManager>("LevelManager")
      .Field("origin", &LevelManager::origin)
      .Field("TargetLevelThreeStar", &LevelManager::TargetLevelThreeStar)
      .Field("TargetLevelPass", &LevelManager::TargetLevelPass)
      .Field("Rescue2Person", &LevelManager::Rescue2Person)
      .Field("targetOrigin", &LevelManager::targetOrigin);
  // The level reader refuses a level whose rope, movementRink, car or one of the four bar markers
  // is unset. timeBtwClick goes into the level's tuning.
  R::Register<GameController>("GameController")
      .Field("timeBtwClick", &GameController::timeBtwClick)
      .Field("rope", &GameController::rope)
      .Field("movementRink", &GameController::movementRink)
      .Field("startPos", &GameController::startPos)
      .Field("spawnPos", &GameController::spawnPos)
      .Field("barBeginMonkeyLeft", &GameController::barBeginMonkeyLeft)
      .Field("barBeginMonkeyRight", &GameController::barBeginMonkeyRight)
      .Field("barEndMonkeyLeft", &GameController::barEndMonkeyLeft)
      .Field("barEndMonkeyRight", &GameController::barEndMonkeyRight)
      .Field("car", &GameController::car);
  R::Register<Car>("Car").Field("timeBtw", &Car::timeBtw);
  // ReadTemplateText looks up the name "RopeSystem" to tell whether the level parts are
  // registered, so renaming it would make every read register them again. ObjectMask decides which
  // polygons count as obstacles, and rinkMovement must be the same component the controller points
  // to.
  R::Register<RopeSystem>("RopeSystem")
      .Field("ObjectMask", &RopeSystem::ObjectMask)
      .Field("startPos", &RopeSystem::startPos)
      .Field("rinkMovement", &RopeSystem::rinkMovement);
  // speed and radius become the rope end's tuning; targetLayer picks the level's target.
  R::Register<RinkMovement>("RinkMovement")
      .Field("speed", &RinkMovement::speed)
      .Field("radius", &RinkMovement::radius)
      .Field("targetLayer", &RinkMovement::targetLayer);
  // Carrying this component is what makes an object a peg; its size comes from the circle collider
  // beside it.
  R::Register<Hock>("Hock").Field("ropeLayer", &Hock::ropeLayer);
  // An object with this component is read as a trapped monkey only when it also lies on
  // kEnemyLayer.
  R::Register<RescueMovement>("RescueMovement").Field("speed", &RescueMovement::speed);
  // `to` is written in the space of the saw's parent, as the saw's own placed position is.
  R::Register<SlideSaw>("SlideSaw")
      .Field("to", &SlideSaw::to)
      .Field("period", &SlideSaw::period)
      .Field("phase", &SlideSaw::phase);
}

// Bowl and BlackHole are written with Parts:: because the rules' records have the same names in
// Quorvale::Monkey, and the using directive above would make the bare names ambiguous.
void RegisterHazardParts() {
  // Serves both placed bombs and cannon balls. isBombCanon keeps a ball out of the list of placed
  // bombs; its blast radius is then reached through the cannon that fires it.
  R::Register<Boomb>("Boomb")
      .Field("radiusEffectBomb", &Boomb::radiusEffectBomb)
      .Field("whatIsRescue", &Boomb::whatIsRescue)
      .Field("isBombCanon", &Boomb::isBombCanon);
  R::Register<LazerGun>("LazerGun").Field("whatIsObject", &LazerGun::whatIsObject);
  // Has no fields: the flame's length and width come from the box collider on its object.
  R::Register<Flame>("Flame");
  R::Register<Pikalong>("Pikalong")
      .Field("indexShoot", &Pikalong::indexShoot)
      .Field("durationShoot", &Pikalong::durationShoot)
      .Field("durationRest", &Pikalong::durationRest)
      .Field("flame", &Pikalong::flame);
  // The arrow's speed reaches the rules through the Bowl that points to it.
  R::Register<Arrow>("Arrow").Field("speed", &Arrow::speed);
  R::Register<Parts::Bowl>("Bowl")
      .Field("timeBtwShoot", &Parts::Bowl::timeBtwShoot)
      .Field("index", &Parts::Bowl::index)
      .Field("posShoot", &Parts::Bowl::posShoot)
      .Field("arrow", &Parts::Bowl::arrow);
  R::Register<ShootPhao>("ShootPhao")
      .Field("force", &ShootPhao::force)
      .Field("pos", &ShootPhao::pos)
      .Field("phaoBomb", &ShootPhao::phaoBomb);
  // A cannon is a chain of references: Phao to ShootPhao, then to the ball object and its Boomb. A
  // break in it makes the level unreadable.
  R::Register<Phao>("Phao").Field("durationBtwShoot", &Phao::durationBtwShoot).Field("phao", &Phao::phao);
  R::Register<BoombPhao>("BoombPhao").Field("boomb", &BoombPhao::boomb);
  R::Register<TornadoMovement>("TornadoMovement")
      .Field("movementSpeed", &TornadoMovement::movementSpeed)
      .Field("timeStay", &TornadoMovement::timeStay);
  // `hole` is where the hole leads; when it is unset the reader uses the hole's own position.
  R::Register<TheHole>("TheHole").Field("hole", &TheHole::hole);
  R::Register<Parts::BlackHole>("BlackHole")
      .Field("radius", &Parts::BlackHole::radius)
      .Field("monkey", &Parts::BlackHole::monkey);
  R::Register<MayHutKhi>("MayHutKhi").Field("hole", &MayHutKhi::hole);
}

// The moving obstacles, the balloons and the small animations.
void RegisterMoverParts() {
  // The three positions are in the space of the blade's parent, and the blade is the object `Saw`
  // refers to.
  R::Register<Parts::MoveSaw>("MoveSaw")
      .Field("leftPosition", &Parts::MoveSaw::leftPosition)
      .Field("rightPosition", &Parts::MoveSaw::rightPosition)
      .Field("startPosition", &Parts::MoveSaw::startPosition)
      .Field("speed", &Parts::MoveSaw::speed)
      .Field("TYPE", &Parts::MoveSaw::TYPE)
      .Field("rotate", &Parts::MoveSaw::rotate)
      .Field("Saw", &Parts::MoveSaw::Saw);
  R::Register<Parts::SawBar>("SawBar")
      .Field("isClockWise", &Parts::SawBar::isClockWise)
      .Field("speedRotate", &Parts::SawBar::speedRotate)
      .Field("isHalf", &Parts::SawBar::isHalf);
  R::Register<Rotate>("Rotate").Field("rotateType", &Rotate::rotateType).Field("speed", &Rotate::speed);
  // The markers are read for single coordinates: x from Left and Right, y from Up.
  R::Register<ElipCycle>("ElipCycle")
      .Field("saw", &ElipCycle::saw)
      .Field("Left", &ElipCycle::Left)
      .Field("Right", &ElipCycle::Right)
      .Field("Up", &ElipCycle::Up)
      .Field("Down", &ElipCycle::Down)
      .Field("speedCycle", &ElipCycle::speedCycle)
      .Field("TYPE", &ElipCycle::type);  // "type" names the component in a template
  // Holds only the motion; the arm's length and the blade's radius are measured from the child
  // that has a circle collider.
  R::Register<Parts::Pendulum>("Pendulum")
      .Field("moveSpeed", &Parts::Pendulum::moveSpeed)
      .Field("leftAngle", &Parts::Pendulum::leftAngle)
      .Field("rightAngle", &Parts::Pendulum::rightAngle);
  R::Register<SpringSwing>("SpringSwing")
      .Field("indexShoot", &SpringSwing::indexShoot)
      .Field("durationRest", &SpringSwing::durationRest)
      .Field("distance", &SpringSwing::distance);
  // The balloon counts only if rescuePerson is the trapped monkey placed directly under it.
  R::Register<BongBayKhi>("BongBayKhi").Field("rescuePerson", &BongBayKhi::rescuePerson);
  // The rules receive only the number of `frames`, not their names.
  R::Register<StormGun>("StormGun")
      .Field("TYPE", &StormGun::type)  // "type" names the component in a template
      .Field("indexShoot", &StormGun::indexShoot)
      .Field("timeDelay", &StormGun::timeDelay)
      .Field("durationShoot", &StormGun::durationShoot)
      .Field("durationRest", &StormGun::durationRest)
      .Field("fps", &StormGun::fps)
      .Field("frames", &StormGun::frames)
      .Field("objectLayer", &StormGun::objectLayer);
  R::Register<TalonGun>("TalonGun")
      .Field("listRotate", &TalonGun::listRotate)
      .Field("durationRest", &TalonGun::durationRest);
  R::Register<ShootIndex>("ShootIndex");
  R::Register<Scale>("Scale");
  R::Register<ScaleLoop>("ScaleLoop").Field("scale", &ScaleLoop::scale).Field("duration", &ScaleLoop::duration);
  R::Register<ThePunch>("ThePunch")
      .Field("pivot", &ThePunch::pivot)
      .Field("radius", &ThePunch::radius)
      .Field("pivotRadius", &ThePunch::pivotRadius);
}
}  // namespace

// Enums go in ahead of the components whose fields use them.
void RegisterLevelParts() {
  // "Enemy" is the shooter's layer too.
  LayerNames::Register("monkey", {{kEnemyLayer, "Enemy"},
                                  {kRescueLayer, "Rescue"},
                                  {kRescue2Layer, "Rescue2"},
                                  {kObstacleLayer, "Obstacle"},
                                  {kTargetLayer, "Target"},
                                  {kRopeLayer, "Rope"},
                                  {kRopeEndLayer, "RopeEnd"}});
  // Layer 17, the rope's end, is left colliding with layer 14 alone.
  ApplyLayerRules();
  RegisterEnums();
  RegisterFrameParts();
  RegisterHazardParts();
  RegisterMoverParts();
}

}  // namespace Quorvale::Monkey

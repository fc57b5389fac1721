// The component types level templates may name, as "Gunwick.<Class>".
#include "engine/data/ComponentRegistry.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Props.hpp"
#include "games/shooter/GW_Ragdoll.hpp"
#include "games/shooter/Gunwick.hpp"

namespace Quorvale::Gunwick {

void RegisterGunwickComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::RegisterEnum<CHARACTER>({{"ENEMY", CHARACTER::ENEMY}, {"HOSTAGE", CHARACTER::HOSTAGE}});
  ComponentRegistry::Register<LevelManager>("Gunwick.LevelManager")
      .Field("gameController", &LevelManager::gameController);
  ComponentRegistry::Register<GameController>("Gunwick.GameController")
      .Field("maxBullet", &GameController::maxBullet)
      .Field("star", &GameController::star);
  ComponentRegistry::Register<PivotGun>("Gunwick.PivotGun")
      .Field("Player", &PivotGun::Player)
      .Field("gun", &PivotGun::gun);
  ComponentRegistry::Register<Gun>("Gunwick.Gun")
      .Field("lr", &Gun::lr)
      .Field("startPos", &Gun::startPos)
      .Field("cursor", &Gun::cursor)
      .Field("gunSprite", &Gun::gunSprite);
  ComponentRegistry::Register<Ragdoll>("Gunwick.Ragdoll")
      .Field("character", &Ragdoll::character)
      .Field("bodyParts", &Ragdoll::bodyParts)
      .Field("skin", &Ragdoll::skin)
      .Field("head", &Ragdoll::head)
      .Field("body", &Ragdoll::body)
      .Field("leftLeg", &Ragdoll::leftLeg)
      .Field("rightLeg", &Ragdoll::rightLeg)
      .Field("leftArm", &Ragdoll::leftArm)
      .Field("rightArm", &Ragdoll::rightArm)
      .Field("faceDie", &Ragdoll::faceDie);
  ComponentRegistry::Register<Ragdoll_Bone>("Gunwick.Ragdoll_Bone")
      .Field("target", &Ragdoll_Bone::target)
      .Field("force", &Ragdoll_Bone::force)
      .Field("ragdollParent", &Ragdoll_Bone::ragdollParent);
  ComponentRegistry::Register<Ragdoll_Collider>("Gunwick.Ragdoll_Collider")
      .Field("ragdollParent", &Ragdoll_Collider::ragdollParent);
  ComponentRegistry::Register<EnemyScript>("Gunwick.EnemyScript").Field("ragdoll", &EnemyScript::ragdoll);
  ComponentRegistry::Register<PlayerScript>("Gunwick.PlayerScript").Field("anim", &PlayerScript::anim);
  ComponentRegistry::Register<NormalBox>("Gunwick.NormalBox").Field("destroyEffect", &NormalBox::destroyEffect);
  ComponentRegistry::Register<BoxTNT>("Gunwick.BoxTNT")
      .Field("exploseObject", &BoxTNT::exploseObject)
      .Field("IsButton", &BoxTNT::IsButton);
  ComponentRegistry::Register<StealBox>("Gunwick.StealBox");
  ComponentRegistry::Register<TNTEnable>("Gunwick.TNTEnable");
  ComponentRegistry::Register<Blast>("Gunwick.Blast").Field("radius", &Blast::radius).Field("impulse", &Blast::impulse);
  ComponentRegistry::Register<Pike>("Gunwick.Pike");
  ComponentRegistry::Register<Sound>("Gunwick.Sound");
}

}  // namespace Quorvale::Gunwick

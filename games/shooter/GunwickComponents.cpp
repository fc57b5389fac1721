// The component types level templates may name, as "Gunwick.<Class>".
#include "engine/data/ComponentRegistry.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Platform.hpp"
#include "games/shooter/GW_Props.hpp"
#include "games/shooter/GW_Ragdoll.hpp"
#include "games/shooter/GW_Rope.hpp"
#include "games/shooter/GW_Sound.hpp"
#include "games/shooter/GW_Switch.hpp"
#include "games/shooter/Gunwick.hpp"

namespace Quorvale::Gunwick {

// Each string is the name a template writes, and the member pointer beside it supplies the field
// to fill. Renaming a member in C++ leaves templates working as long as its string stays; changing
// a string breaks the templates that use it. Members not listed here are set by code or keep their
// defaults.
void RegisterGunwickComponents() {
  using engine::ComponentRegistry;
  // Gives the enum's values the names a template can write for Ragdoll's character field.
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
  // The look and the parts come from the template. The death flag, the hit count and the sounds
  // are not offered as fields, so a body starts with isDead false and shot at 0.
  ComponentRegistry::Register<Ragdoll>("Gunwick.Ragdoll")
      .Field("character", &Ragdoll::character)
      .Field("bodyParts", &Ragdoll::bodyParts)
      .Field("skin", &Ragdoll::skin)
      .Field("head", &Ragdoll::head)
      .Field("body", &Ragdoll::body)
      .Field("leftArm", &Ragdoll::leftArm)
      .Field("leftHand", &Ragdoll::leftHand)
      .Field("rightArm", &Ragdoll::rightArm)
      .Field("rightHand", &Ragdoll::rightHand)
      .Field("leftLeg", &Ragdoll::leftLeg)
      .Field("leftFoot", &Ragdoll::leftFoot)
      .Field("rightLeg", &Ragdoll::rightLeg)
      .Field("rightFoot", &Ragdoll::rightFoot)
      .Field("faceDie", &Ragdoll::faceDie);
  // targetRot and rb2d are left out, so a template cannot set a bone's rest angle or its body
  // directly.
  ComponentRegistry::Register<Ragdoll_Bone>("Gunwick.Ragdoll_Bone")
      .Field("target", &Ragdoll_Bone::target)
      .Field("force", &Ragdoll_Bone::force)
      .Field("ragdollParent", &Ragdoll_Bone::ragdollParent);
  ComponentRegistry::Register<Ragdoll_Collider>("Gunwick.Ragdoll_Collider")
      .Field("ragdollParent", &Ragdoll_Collider::ragdollParent);
  ComponentRegistry::Register<EnemyScript>("Gunwick.EnemyScript").Field("ragdoll", &EnemyScript::ragdoll);
  // The pose state is not offered, so a figure starts with the empty state.
  ComponentRegistry::Register<PlayerScript>("Gunwick.PlayerScript").Field("anim", &PlayerScript::anim);
  ComponentRegistry::Register<NormalBox>("Gunwick.NormalBox").Field("destroyEffect", &NormalBox::destroyEffect);
  ComponentRegistry::Register<BoxTNT>("Gunwick.BoxTNT")
      .Field("exploseObject", &BoxTNT::exploseObject)
      .Field("IsButton", &BoxTNT::IsButton);
  ComponentRegistry::Register<StealBox>("Gunwick.StealBox");
  ComponentRegistry::Register<TNTEnable>("Gunwick.TNTEnable");
  ComponentRegistry::Register<Blast>("Gunwick.Blast").Field("radius", &Blast::radius).Field("impulse", &Blast::impulse);
  ComponentRegistry::Register<Pike>("Gunwick.Pike");
  // No fields: the source and the clips are assigned in code, as the blood splash's builder does.
  ComponentRegistry::Register<Sound>("Gunwick.Sound");
  ComponentRegistry::Register<Platform>("Gunwick.Platform")
      .Field("platform", &Platform::platform)
      .Field("platformPos", &Platform::platformPos)
      .Field("speed", &Platform::speed);
  ComponentRegistry::Register<PlatformCollider>("Gunwick.PlatformCollider").Field("parent", &PlatformCollider::parent);
  // No fields: the joint to the rope is made at run time, when Rope places its last link.
  ComponentRegistry::Register<Weight>("Gunwick.Weight");
  // The link count is left out because Rope works it out from the distances between hook, nails
  // and hinge, and from the link's own joint.
  ComponentRegistry::Register<Rope>("Gunwick.Rope")
      .Field("hook", &Rope::hook)
      .Field("linkPrefab", &Rope::linkPrefab)
      .Field("lr", &Rope::lr)
      .Field("weight", &Rope::weight)
      .Field("hingePos", &Rope::hingePos)
      .Field("nails", &Rope::nails);
  // buttonOn has a default picture, so a template needs to name it only for a different look. The
  // pressed flag is not offered, so switches start unpressed.
  ComponentRegistry::Register<Bullet_ButtonObject>("Gunwick.Bullet_ButtonObject")
      .Field("spriteRenderer", &Bullet_ButtonObject::spriteRenderer)
      .Field("buttonOn", &Bullet_ButtonObject::buttonOn)
      .Field("IbtnObjectEffect", &Bullet_ButtonObject::IbtnObjectEffect);
  // This and the two types below are the effects a switch can find through IbtnObjectEffect; they
  // must sit on the object that field names.
  ComponentRegistry::Register<Bullet_AppearObject>("Gunwick.Bullet_AppearObject")
      .Field("stealBox", &Bullet_AppearObject::stealBox)
      .Field("strokeObject", &Bullet_AppearObject::strokeObject);
  ComponentRegistry::Register<Bullet_DisapearObject>("Gunwick.Bullet_DisapearObject")
      .Field("glass", &Bullet_DisapearObject::glass);
  ComponentRegistry::Register<Bullet_BombEffetObject>("Gunwick.Bullet_BombEffetObject")
      .Field("tnt", &Bullet_BombEffetObject::tnt);
}

}  // namespace Quorvale::Gunwick

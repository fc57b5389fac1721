/*
 * Builds small scenes by hand for tests: a controller with its pig and mouth, the sound and screen
 * managers, and single candies, boxes and pins. Each builder creates scene objects, adds their
 * components and then sets public fields to link them. MakeShell and MakeLevel do not depend on
 * each other; both return structs of plain pointers, which own nothing and are good only while the
 * scene objects live. MakeCandy can hang its object under a level's root, while blocks and pins
 * are made without a parent.
 */
#pragma once
// Builders for level pieces in code, as the level templates lay them out.
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/pinpull/PB_Boomb.hpp"
#include "games/pinpull/PB_Candy.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_PigController.hpp"
#include "games/pinpull/PB_PigMouth.hpp"
#include "games/pinpull/PB_ProgressCollect.hpp"
#include "games/pinpull/PB_Screens.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_StickBarrier.hpp"
#include "games/pinpull/PB_UIController.hpp"

namespace pinpulltest {

namespace pp = Quorvale::PinPull;

struct Level {
  engine::SceneObject* root = nullptr;
  pp::PB_GameController* gc = nullptr;
  pp::PB_PigController* pig = nullptr;
  pp::PB_PigMouth* mouth = nullptr;
  engine::Collider2D* mouthCollider = nullptr;
  pp::PB_ProgressCollect* progress = nullptr;
};

// The game's managers that live beside the levels: sounds and screens.
struct Shell {
  pp::PB_SoundManager* sound = nullptr;
  pp::PB_UIController* ui = nullptr;
  pp::PB_Win* win = nullptr;
  pp::PB_Lose* lose = nullptr;
};

// Both screens hang under the UI object and are switched off only once their component is added.
// The UI controller gets its two pointers last, so it cannot open either screen before this
// returns.
inline Shell MakeShell() {
  Shell s;
  s.sound = &engine::SceneObject::Create("Sound").AddComponent<pp::PB_SoundManager>();
  auto& uiObj = engine::SceneObject::Create("UI");
  s.ui = &uiObj.AddComponent<pp::PB_UIController>();
  auto& winObj = engine::SceneObject::Create("Win", uiObj);
  s.win = &winObj.AddComponent<pp::PB_Win>();
  winObj.SetActive(false);
  auto& loseObj = engine::SceneObject::Create("Lose", uiObj);
  s.lose = &loseObj.AddComponent<pp::PB_Lose>();
  loseObj.SetActive(false);
  s.ui->winUI = s.win;
  s.ui->loseUI = s.lose;
  return s;
}

// Controller, pig with its progress display, and a mouth trigger at (0, -4).
inline Level MakeLevel(int gemsOrigin) {
  Level l;
  l.root = &engine::SceneObject::Create("Level");
  l.gc = &l.root->AddComponent<pp::PB_GameController>();
  // Set after AddComponent, so code that runs while the component is being added sees the field's
  // default and not this value.
  l.gc->gemsOrigin = gemsOrigin;
  auto& pigObj = engine::SceneObject::Create("Pig", *l.root);
  l.pig = &pigObj.AddComponent<pp::PB_PigController>();
  l.progress = &engine::SceneObject::Create("Progress", *l.root).AddComponent<pp::PB_ProgressCollect>();
  l.pig->progress = l.progress;
  l.gc->pig = l.pig;
  auto& mouthObj = engine::SceneObject::Create("Mouth", pigObj);
  mouthObj.transform().SetPosition({0, -4, 0});
  auto& box = mouthObj.AddComponent<engine::BoxCollider2D>();
  // Centred on (0, -4), the box covers x from -1 to 1 and y from -4.5 to -3.5.
  box.SetSize({2, 1});
  // A trigger reports an overlap without blocking, so a candy falls into the mouth instead of
  // coming to rest on it.
  box.SetIsTrigger(true);
  l.mouthCollider = &box;
  l.mouth = &mouthObj.AddComponent<pp::PB_PigMouth>();
  l.mouth->pigController = l.pig;
  return l;
}

// A small candy: body + solid circle (tag "Candy") and a trigger child (tag "Candy_Trigger").
inline pp::PB_Candy& MakeCandy(engine::SceneObject* parent, engine::Vec2 at, bool good, bool ice = false,
                               bool dynamic = true) {
  auto& o = parent ? engine::SceneObject::Create("Candy", *parent) : engine::SceneObject::Create("Candy");
  o.SetTag("Candy");
  o.transform().SetPosition({at.x, at.y, 0});
  auto& rb = o.AddComponent<engine::Rigidbody2D>();
  // A kinematic candy is not moved by gravity or contacts, so it stays where the test puts it.
  if (!dynamic) rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
  o.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
  auto& trig = engine::SceneObject::Create("Trigger", o);
  trig.SetTag("Candy_Trigger");
  auto& tc = trig.AddComponent<engine::CircleCollider2D>();
  // Slightly wider than the solid circle, so that touching candies overlap: at rest their centres
  // are 0.5 apart, and 0.3 + 0.25 = 0.55 reaches the neighbour's solid circle.
  tc.SetRadius(0.3f);
  tc.SetIsTrigger(true);
  auto& sr = o.AddComponent<engine::SpriteRenderer>();
  auto& c = o.AddComponent<pp::PB_Candy>();
  c.isGood = good;
  c.isIcing = ice;
  c.sr = &sr;
  return c;
}

// A static box with a tag (ice, acid, gum, floors).
inline engine::SceneObject& MakeBlock(const std::string& tag, engine::Vec2 at, engine::Vec2 size,
                                      bool trigger = false) {
  auto& o = engine::SceneObject::Create(tag);
  // The tag serves as the object's name too. No Rigidbody2D is added, which keeps the box static.
  o.SetTag(tag);
  o.transform().SetPosition({at.x, at.y, 0});
  auto& b = o.AddComponent<engine::BoxCollider2D>();
  b.SetSize(size);
  b.SetIsTrigger(trigger);
  return o;
}

// A kinematic OUT pin along x with its body collider tagged "Stick_Barrie".
inline pp::PB_StickBarrier& MakePin(engine::Vec2 at, float length, bool mustPinHere = false) {
  auto& o = engine::SceneObject::Create("Pin");
  o.SetTag("Stick_Barrie");
  o.transform().SetPosition({at.x, at.y, 0});
  // Kinematic, so the pin holds up what lies on it without sinking under the weight or falling
  // itself.
  o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
  // The box is centred on the pin: length 4 at x = 1 covers x from -1 to 3.
  o.AddComponent<engine::BoxCollider2D>().SetSize({length, 0.2f});
  o.AddComponent<pp::RB_Touch>();
  auto& pin = o.AddComponent<pp::PB_StickBarrier>();
  pin.MUSTPINHERE = mustPinHere;
  return pin;
}

}  // namespace pinpulltest

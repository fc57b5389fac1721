#pragma once
// One tube: the ball objects that show its stack, its look, the tap on it and its side of the
// level-1 tutorial. What the tube holds is the rules' board's; the tube reads it from there.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Button.hpp"
#include "games/ballsort/SortBall_Data.hpp"

namespace engine {
class SpriteRenderer;
class SceneObject;
class Text;
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_BallAgent;
class SortBallBoard;

class SortBall_TubeAgent : public engine::Behaviour {
 public:
  int ID = 0;  // the tube's index on the board
  // The rules' board of the running level, set when the tube is laid out.
  const SortBallBoard* board = nullptr;
  // Set with the board by the manager that lays the tube out: the skin its balls wear, the object
  // they are placed under, and what a tap on the tube does.
  const std::string* ballSkin = nullptr;
  engine::Transform* ballParent = nullptr;
  std::function<void(SortBall_TubeAgent&)> tapped;
  engine::SpriteRenderer* tubeSprite = nullptr;
  engine::SceneObject* pivotObject = nullptr;
  engine::SceneObject* WinParticle = nullptr;
  engine::SceneObject* handTutorial = nullptr;
  engine::Text* tutorialText = nullptr;  // shared with the interface; placed above the armed tube
  engine::BoxCollider2D* collider = nullptr;

  float height = 1.8f;
  float timeMoveToOtherTupe = 0.1f;
  float timeDropBallToTupe = 0.1f;
  float offsetBtwBall = 1.3f;

  bool isInTutorial = false;
  bool CanTapTube = false;
  std::function<void()> callback;

  std::vector<SortBall_BallAgent*> ballsInTube;  // the objects drawn in it, bottom first, top last
  engine::Vec2 size{1.4f, 1.8f};
  int maxBall = 0;
  std::string skin = "Default";
  engine::Vec2 pivotPos{};

  void Init(int ballNumber);
  void SetBall(int ballId);
  void AddBall(int ballId) { SetBall(ballId); }
  void AddBall(SortBall_BallAgent& ball);  // placed at once on the slot above the top
  void MoveToPos(engine::Vec3 position);
  void Delete() { ballsInTube.clear(); }
  void SetSkin(const SortBall_Data::Tube& tube);

  float GetHeight() const { return height * static_cast<float>(maxBall); }
  float GetWidth() const { return size.x; }
  int GetMaxBall() const { return maxBall; }
  // The board's colour on top (-1 for an empty tube), whether it holds a ball, and whether it is
  // complete; all three false or -1 while the tube is on no board.
  int GetIdOnTop() const;
  bool IsNotEmpty() const;
  bool IsTubeWin() const;
  SortBall_BallAgent* PopABallOnTop();
  void PlayParticle();
  // The y of slot i (0 = bottom) of this tube.
  float SlotY(int slot) const { return pivotPos.y + offsetBtwBall * static_cast<float>(slot); }

  void OnMouseDownEffect();

  void SetTutorial(bool isTutorial);
  // Listens (once) on the tutorial's tap event for the steps that name this tube.
  void ListenToTutorial(engine::Event<int, std::string, std::function<void()>>& tapEvent);
  void HandleTutorialEvent(int id, const std::string& text, std::function<void()> cb);
  void ShowHand(bool show);

  // The tutorial event forgets its listeners at each level generation.
  void ForgetTutorialListener() { tutorialListener_ = 0; }

 private:
  void Bump();
  bool OnBoard() const;
  int tutorialListener_ = 0;
  bool showsText_ = false;
};

}  // namespace Quorvale::SortBall

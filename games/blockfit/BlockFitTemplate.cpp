/*
 * Builds the block-fit screen in code as a tree of scene objects and wires its components to one
 * another. RegisterBlockFit files the static resets, the sprite borders and the builder under the
 * template path; BuildBlockFit later fills the root it is given. It does not call the builders of
 * squares, shapes, tiles and break effects itself, but hands them to the board and the pool as
 * prefabs. Components and button handlers keep plain pointers into the same tree, so those objects
 * have to live as long as their users.
 */
#include "games/blockfit/BlockFitTemplate.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIParticleSystem.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/EndGameComponent.hpp"
#include "games/blockfit/InventoryStored.hpp"
#include "games/blockfit/JewelAnimationButton.hpp"
#include "games/blockfit/JewelSound.hpp"
#include "games/blockfit/PoolingSystem.hpp"
#include "games/blockfit/ScreenFit.hpp"
#include "games/blockfit/Shape.hpp"
#include "games/blockfit/ShapeTile.hpp"
#include "games/blockfit/SquareBoard.hpp"
#include "games/blockfit/UIController.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

namespace {

const char* const kArt = "BlockPuzzle/art/";
std::string Art(const std::string& name) { return kArt + name; }

struct TileColour {
  const char* name;
  const char* hex;
};
// The name completes the sprite name, so "blue" loads "tile_blue", and the hex value is the colour
// stored beside that sprite. A new row needs art of the matching name.
constexpr TileColour kTileColours[] = {{"blue", "#3C9BFF"},   {"green", "#4FD05E"}, {"orange", "#FFA23A"},
                                       {"purple", "#A765FF"}, {"red", "#FF5A66"},   {"yellow", "#FFD83A"},
                                       {"cyan", "#3FE0E0"}};

// Raycasts are off unless the caller asks for them, so decorative layers do not catch touches
// meant for what lies under them.
Image& Stretch(SceneObject& parent, const std::string& name, const std::string& sprite, bool raycast = false) {
  auto& img = UiKit::FillImage(parent, name, sprite);
  img.raycastTarget = raycast;
  return img;
}

Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                   std::function<void()> onClick) {
  return UiKit::Button<JewelAnimationButton>(parent, name, sprite, {0.5f, 0.5f}, pos, size, std::move(onClick));
}

SquareBoard& BuildSquare(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Square", parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.sizeDelta = {91, 91};
  auto& img = o.AddComponent<Image>();
  img.SetSprite(Art("square"));
  img.raycastTarget = false;
  auto& sq = o.AddComponent<SquareBoard>();
  sq.square = &img;
  sq.rectTransform = &rt;
  // Read back from the image, so SetSprite has to come first; the square keeps this sprite beside
  // the preview one.
  sq.normalSp = img.sprite;
  sq.shadowSp = Sprites::Load(Art("preview"));
  auto& shadow = Stretch(o, "Shadow", Art("preview"));
  shadow.object().SetActive(false);
  sq.shadow = &shadow;
  return sq;
}

// Of the tile's four pictures only "Image" accepts raycasts. The shadow, highlight and gray layers
// are reached through the tile's own pointers.
ShapeTile& BuildTile(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Tile", parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.sizeDelta = {91, 91};
  auto& tile = o.AddComponent<ShapeTile>();
  tile.rectTransform = &rt;
  auto& shadow = UiKit::Image(o, "Shadow", Art("tile_shadow"), {0.5f, 0.5f}, {4, -6}, {91, 91});
  shadow.raycastTarget = false;
  tile.shadow = &shadow.object();
  tile.image = &Stretch(o, "Image", Art("tile_blue"), true);
  auto& high = Stretch(o, "HighLight", Art("tile_yellow"));
  high.color = Color(1, 1, 1, 0.85f);
  // The highlight is hidden by switching its object off, while the gray layer below stays active
  // with alpha 0. Code that reveals them has to use the matching means.
  high.object().SetActive(false);
  tile.highLight = &high;
  auto& gray = Stretch(o, "Gray", Art("tile_gray"));
  gray.color.a = 0.f;
  tile.grayTile = &gray;
  // The tile receives these two square operations as callables, in this order.
  tile.squareWays = {SquareBoard::Settle, SquareBoard::Unlink};
  // Runs last, when the image and the overlay pointers have been assigned.
  tile.SetImage(tile.image->sprite);
  return tile;
}

Shape& BuildShape(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Shape", parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.sizeDelta = {400, 400};
  // A finger-sized grip around the half-size shape in its slot.
  auto& hit = UiKit::Image(o, "Hit", "", {0.5f, 0.5f}, {0, 0}, {640, 640}, Color(1, 1, 1, 0));
  // At half size the 640-unit grip measures 320, the side of an inventory slot. Its colour has
  // alpha 0, so it is invisible yet still a raycast target.
  hit.raycastTarget = true;
  auto& shape = o.AddComponent<Shape>();
  shape.rectTransform = &rt;
  // Fills two parallel lists: entry i of sprites and entry i of spriteColors come from the same
  // row, so index 0 is blue in both and index 6 is cyan.
  for (const TileColour& c : kTileColours) {
    shape.sprites.push_back(Sprites::Load(Art(std::string("tile_") + c.name)));
    shape.spriteColors.push_back(Color::Hex(c.hex));
  }
  return shape;
}

// Shards and sparks bursting from a broken tile, in canvas units, tinted by the tile's colour.
void BuildBreak(SceneObject& root) {
  root.AddComponent<RectTransform>().sizeDelta = {100, 100};
  auto& shards = root.AddComponent<UIParticleSystem>();
  // Neither particle system starts by itself; whoever takes the effect has to play both the root
  // and its "Sparks" child.
  shards.playOnAwake = false;
  shards.duration = 0.1f;
  // With no continuous rate, the burst at time 0 is the only source of shards.
  shards.rateOverTime = 0;
  shards.bursts = {{0.f, 10, 14}};
  shards.shape = ParticleShape::Circle;
  shards.radius = 30.f;
  shards.startSpeed = {250.f, 650.f};
  shards.startSize = {16.f, 34.f};
  shards.startLifetime = {0.35f, 0.6f};
  shards.startRotation = {0.f, 90.f};
  shards.startAngularVelocity = {-360.f, 360.f};
  shards.gravityModifier = 1.f;
  shards.gravity = {0, -2600};
  shards.drag = 1.5f;
  shards.sizeOverLifetime = true;
  shards.sizeFrom = 1.f;
  shards.sizeTo = 0.3f;
  shards.colorOverLifetime = true;
  // Both end colours are white and only alpha falls from 1 to 0, so the fade adds no hue of its
  // own.
  shards.colorFrom = Color::White();
  shards.colorTo = Color(1, 1, 1, 0);
  shards.SetSprite(Art("shard"));
  auto& sparkObj = SceneObject::Create("Sparks", root);
  sparkObj.AddComponent<RectTransform>().sizeDelta = {100, 100};
  auto& sparks = sparkObj.AddComponent<UIParticleSystem>();
  sparks.playOnAwake = false;
  sparks.duration = 0.1f;
  sparks.rateOverTime = 0;
  sparks.bursts = {{0.f, 5, 7}};
  sparks.shape = ParticleShape::Circle;
  sparks.startSpeed = {120.f, 300.f};
  sparks.startSize = {24.f, 44.f};
  sparks.startLifetime = {0.25f, 0.45f};
  sparks.sizeOverLifetime = true;
  sparks.sizeFrom = 1.f;
  sparks.sizeTo = 0.f;
  sparks.startColor = Color(1, 1, 0.85f);
  sparks.SetSprite(Art("spark"));
}

// The popup object stays active all the time. Its Idle state hides the text through alpha 0, and
// the one-second Anim state shows it and then returns to Idle by itself.
void BuildScorePopup(SceneObject& root, UIController& ui) {
  SceneObject& o = UiKit::Rect(root, "ScorePopup", {0.5f, 0.5f}, {0, 80}, {600, 200});
  auto& text = UiKit::Label(o, "ScorePopupText", "+100", 130, {0.5f, 0.5f}, {0, 0}, {600, 200}, Color::Hex("#FFE14D"));
  text.outlineColor = Color::Hex("#8A4B00");
  auto& anim = o.AddComponent<Animator>();
  AnimationClip idle;
  idle.name = "Idle";
  anim.AddState(idle.Curve(AnimProperty::Alpha, {{0, 0}}, "ScorePopupText"));
  AnimationClip pop;
  pop.name = "Anim";
  // The scale overshoots from 0.4 to 1.2 at 0.15 s and settles at 1 by 0.3 s. Meanwhile the popup
  // climbs 140 units from its resting height of 80, and the text stays opaque until 0.7 s before
  // fading out.
  anim.AddState(pop.Curve(AnimProperty::Scale, {{0, 0.4f}, {0.15f, 1.2f}, {0.3f, 1.f}, {1.f, 1.f}})
                    .Curve(AnimProperty::PositionY, {{0, 80}, {1.f, 220}})
                    .Curve(AnimProperty::Alpha, {{0, 1}, {0.7f, 1}, {1.f, 0}}, "ScorePopupText"))
      .next = "Idle";
  anim.SetDefaultState("Idle");
  anim.AddTransition("Idle", "Anim", "Anim");
  // The transition from Anim to itself lets a new score restart a popup that is still playing;
  // without it only Idle would lead into Anim.
  anim.AddTransition("Anim", "Anim", "Anim");
  ui.animScore = &anim;
  ui.animScoreText = &text;
}

void BuildHeader(SceneObject& root, UIController& ui) {
  SceneObject& header = UiKit::Rect(root, "Header", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  // The handlers copy this pointer. The controller sits on the root above the buttons, so it has
  // to outlast them.
  UIController* c = &ui;
  GameButton(header, "BtnHome", Art("btn_home"), {-430, 835}, {150, 150}, [c] { c->Home(); });
  GameButton(header, "BtnReplay", Art("btn_replay"), {-250, 835}, {150, 150}, [c] { c->ReplayGame(); });
  GameButton(header, "BtnShare", Art("btn_share"), {250, 835}, {150, 150}, [c] { c->Share(); });
  GameButton(header, "BtnRate", Art("btn_rate"), {430, 835}, {150, 150}, [c] { c->Rate(); });
  UiKit::Image(header, "Crown", Art("crown"), {0.5f, 0.5f}, {-70, 840}, {80, 64}).raycastTarget = false;
  ui.scoreBest = &UiKit::Label(header, "Best", "0", 60, {0.5f, 0.5f}, {40, 838}, {180, 80}, Color::Hex("#FFD23F"),
                               TextAnchor::MiddleLeft);
  auto& plate = UiKit::Image(header, "ScorePlate", Art("score_plate"), {0.5f, 0.5f}, {0, 640}, {460, 170});
  plate.raycastTarget = false;
  ui.score = &UiKit::Label(plate.object(), "Score", "0", 110, {0.5f, 0.5f}, {0, 6}, {440, 150});
  ui.score->outlineColor = Color(0, 0, 0, 0.35f);
}

// Builds the end panel, fills the component's pointers and returns it hidden; the caller stores it
// in the UI controller and connects it to the inventory's showEnd.
EndGameComponent& BuildEndPanel(SceneObject& root) {
  SceneObject& popup = UiKit::Fill(root, "EndGame");
  UiKit::Dim(popup, "Dim", 0.65f);
  auto& end = popup.AddComponent<EndGameComponent>();
  // Its top edge below the score plate's number, which would show cut past it.
  auto& panel = UiKit::Image(popup, "Content", Art("panel"), {0.5f, 0.5f}, {0, 20}, {900, 1060});
  // Slicing relies on the 70-unit borders that RegisterBlockFit sets for this same art path.
  panel.type = Image::Type::Sliced;
  panel.raycastTarget = true;
  end.content = &panel.object();
  SceneObject& p = panel.object();
  UiKit::Label(p, "Title", "No more space!", 84, {0.5f, 1}, {0, -130}, {820, 120}, Color::Hex("#FFE14D")).outlineColor =
      Color(0.2f, 0.1f, 0.4f, 0.8f);
  SceneObject& texts = UiKit::Rect(p, "Texts", {0.5f, 0.5f}, {0, 40}, {800, 500});
  end.textParent = &texts;
  // Clear of the score's line box below it, which a 150-unit font makes taller than its digits.
  UiKit::Label(texts, "ScoreCaption", "SCORE", 56, {0.5f, 0.5f}, {0, 210}, {600, 80}, Color::Hex("#C8D0FF"));
  end.scoreCurrent = &UiKit::Label(texts, "EndScore", "0", 150, {0.5f, 0.5f}, {0, 70}, {700, 180});
  end.scoreCurrent->outlineColor = Color(0, 0, 0, 0.4f);
  UiKit::Image(texts, "Crown", Art("crown"), {0.5f, 0.5f}, {-215, -100}, {90, 72}).raycastTarget = false;
  UiKit::Label(texts, "BestCaption", "BEST", 56, {0.5f, 0.5f}, {-70, -100}, {180, 80}, Color::Hex("#FFD23F"),
               TextAnchor::MiddleLeft);
  end.scoreBest = &UiKit::Label(texts, "EndBest", "0", 72, {0.5f, 0.5f}, {170, -100}, {260, 90}, Color::Hex("#FFD23F"),
                                TextAnchor::MiddleLeft);
  EndGameComponent* e = &end;
  auto& replay = GameButton(p, "EndReplay", Art("button_green"), {80, -330}, {520, 170}, [e] { e->Replay(); });
  UiKit::Label(replay.object(), "Caption", "Play again", 64, {0.5f, 0.5f}, {0, 8}, {480, 120}).outlineColor =
      Color(0, 0.3f, 0, 0.5f);
  auto& home = GameButton(p, "EndHome", Art("btn_home"), {-290, -330}, {170, 170}, [e] { e->Home(); });
  // Home comes first here although replay was created first, so the list does not follow child
  // order.
  end.Zumbrin_Buttons = {&home.transform(), &replay.transform()};
  popup.SetActive(false);
  return end;
}

}  // namespace

void BuildBlockFit(SceneObject& root) {
  root.SetName("JewelGame");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 10;
  root.AddComponent<ScreenFit>();
  auto& ui = root.AddComponent<UIController>();

  // The first three children are numbered because their order counts: anything created on the root
  // before the board would move it away from index 2.
  Stretch(root, "Background", Art("background"));  // 0
  BuildHeader(root, ui);                           // 1

  SceneObject& boardObj = UiKit::Rect(root, "Board", {0.5f, 0.5f}, {0, 0}, {1000, 1000});  // 2: the third child
  auto& board = boardObj.AddComponent<BoardManager>();
  board.boardGameRectTransform = boardObj.GetComponent<RectTransform>();
  UiKit::Image(boardObj, "Frame", Art("board"), {0.5f, 0.5f}, {0, 0}, {1040, 1040}).raycastTarget = false;
  board.parentBoard =
      UiKit::Rect(boardObj, "Squares", {0.5f, 0.5f}, {0, 0}, {1000, 1000}).GetComponent<RectTransform>();
  board.effectLayer = UiKit::Fill(boardObj, "Effects").GetComponent<RectTransform>();
  // A builder function serves as the prefab: it takes a parent and returns the finished square.
  board.squarePrefab = BuildSquare;
  // Board and controller point at each other, so both links have to be set.
  board.ui = &ui;
  ui.boardManager = &board;

  SceneObject& inv = UiKit::Rect(root, "Inventory", {0.5f, 0.5f}, {0, -700}, {1080, 340});
  auto& inventory = inv.AddComponent<InventoryStored>();
  for (int i = 0; i < 3; ++i) {
    // The slots are centred at -340, 0 and 340. At 320 wide they leave gaps of 20 and span -500 to
    // 500, within the 1080-wide strip.
    SceneObject& slot = UiKit::Rect(inv, "Slot" + std::to_string(i), {0.5f, 0.5f}, {-340.f + 340.f * i, 0}, {320, 320});
    inventory.inventories.push_back(slot.GetComponent<RectTransform>());
  }
  board.inventoryStored = &inventory;
  // Assigned whole before showEnd is set further down; assigning it afterwards would overwrite
  // that callback.
  inventory.table = board.Table();

  auto& hand = UiKit::Image(root, "Hand", Art("hand"), {0.5f, 0.5f}, {0, -700}, {130, 170});
  hand.raycastTarget = false;
  // On the 130 by 170 image this is 41.6 units across and 161.5 up, so moving handTutorial places
  // the fingertip, not the middle of the picture, on the target.
  hand.rectTransform().pivot = {0.32f, 0.95f};  // the fingertip
  hand.object().SetActive(false);
  board.handTutorial = &hand.rectTransform();

  // Centred on the same point as the score plate and larger than it, 960 by 190 against 460 by
  // 170, so it takes the plate's place while shown.
  auto& tut = UiKit::Image(root, "TutorialOb", Art("tutorial_panel"), {0.5f, 0.5f}, {0, 640}, {960, 190});
  tut.type = Image::Type::Sliced;
  tut.raycastTarget = false;
  ui.TutorialOb = &tut.object();
  ui.TutorialText =
      &UiKit::Label(tut.object(), "TutorialText", "", 46, {0.5f, 0.5f}, {0, 4}, {880, 160}, Color::Hex("#2C3590"));
  tut.object().SetActive(false);

  BuildScorePopup(root, ui);
  ui.endGameComponent = &BuildEndPanel(root);
  Ref<EndGameComponent> end(ui.endGameComponent);
  // The callback captures a Ref rather than a raw pointer and tests it at the time of the call, so
  // an empty one makes it do nothing.
  inventory.table.showEnd = [end] {
    if (end) end->OnShow();
  };

  SceneObject& poolObj = UiKit::Rect(root, "Pool", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& pool = poolObj.AddComponent<PoolingSystem>();
  // The pool gets functions too. BuildShape and BuildTile create their own object under a parent,
  // while BuildBreak furnishes a root it is given.
  pool.shapePrefab = BuildShape;
  pool.tilePrefab = BuildTile;
  pool.effectBreak = BuildBreak;

  SceneObject& soundObj = SceneObject::Create("Sound", root);
  auto& source = soundObj.AddComponent<AudioSource>();
  source.playOnAwake = false;
  auto& sound = soundObj.AddComponent<JewelSound>();
  sound.audioS = &source;
  // Comes after audioS is set, so the component already has its source when the clips load.
  sound.LoadClips();
}

// Clears state that outlives a single screen: the board's statics and the pool and sound
// instances. A new static in this game needs its reset added here.
void ResetStatics() {
  BoardManager::ResetStatics();
  PoolingSystem::ResetInstance();
  JewelSound::ResetInstance();
}

void RegisterBlockFit() {
  engine::StaticResets::Add("blockfit", ResetStatics);
  // The borders are keyed by art path, so these strings have to match the ones used for the two
  // sliced images, the end panel and the tutorial panel.
  Sprites::SetBorder(Art("panel"), 70, 70, 70, 70);
  Sprites::SetBorder(Art("tutorial_panel"), 60, 60, 60, 60);
  // Only the function is handed over; registering builds no objects.
  Templates::Register(kTemplatePath, BuildBlockFit);
}

}  // namespace Quorvale::BlockFit

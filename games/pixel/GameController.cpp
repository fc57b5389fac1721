/*
 * Runs the colouring of one picture from first tap to finish, and keeps the save file, the
 * catalogue of pictures and the power-ups around it. Awake loads the save and the catalogue, and
 * StartLevel makes one picture active, fetches its textures and resets the view. A tap travels
 * from the scroll area through ColorPixel to Paint, which changes progress, texture and counter
 * together; completion and the next colour are settled afterwards. The win flag and fillEpoch_ let
 * delayed work notice that the board it began on is no longer current.
 */
#include "games/pixel/GameController.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/PaintSounds.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "games/pixel/Popup.hpp"
#include "games/pixel/TextureController.hpp"
#include "games/pixel/rules/CategoryList.hpp"
#include "games/pixel/rules/SaveFile.hpp"
#include "games/pixel/rules/TextureUtilities.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
Color ToColor(const Rgb& c, float a = 1) { return Color(c.r, c.g, c.b, a); }
}  // namespace

std::string GameController::SaveFilePath() { return (Paths::DataDir() / "save.json").string(); }

void GameController::Awake() {
  SingletonComponent::Awake();
  Log::Info("Save file location: " + SaveFilePath());
  Load();
  Utils::LoadPowerUp(bombCost, magicWandCost, bombCost, magicWandCost);
  bombPowerUpButton.UpdatePower(bombCost);
  wandPowerUpButton.UpdatePower(magicWandCost);
  CreatePictureContentObjects();
  CreateMagnifyingGlass();
  BindScrollArea();
}

// Each callback holds a Ref and tests it, so a scroll area that outlives this controller calls
// into nothing.
void GameController::BindScrollArea() {
  if (!pictureScrollArea) return;
  Ref<GameController> self(this);
  pictureScrollArea->OnClick = [self](Vec2 p) {
    if (self) self->ColorPixel(p);
  };
  pictureScrollArea->OnZoom = [self](Vec2 scale) {
    if (self) self->OnPictureAreaZoomed(scale);
  };
  pictureScrollArea->OnMove = [self](Vec2) {
    if (self) self->UpdateNumbers();
  };
  pictureScrollArea->OnDragStart = [self](Vec2 p) {
    if (self) self->OnPictureAreaDragStart(p);
  };
  pictureScrollArea->OnDragged = [self](Vec2 p) {
    if (self) self->OnPictureAreaDragged(p);
  };
  pictureScrollArea->OnDragEnd = [self] {
    if (self) self->OnPictureAreaDragEnd();
  };
}

void GameController::Start() {
  // The menus' picture lists open pictures; without them (a template of the colouring screen alone)
  // the first picture opens at once.
  if (menusOpenPictures) return;
  // Empty categories are passed over, so this opens the first picture of the first category that
  // has one.
  for (const CategoryInfo& c : CategoryInfos)
    if (!c.PictureInfos.empty()) {
      StartLevel(c.PictureInfos.front());
      return;
    }
  Log::Error("[GameController] Start: no picture to open");
}

void GameController::OnDestroy() {
  Save();
  // The new epoch makes a row fill or a reward still under way give up.
  ++fillEpoch_;
  SingletonComponent::OnDestroy();
}

void GameController::OnApplicationPause(bool paused) {
  // A paused mobile app can be ended without OnDestroy running, so the progress is written now.
  if (paused) Save();
}

void GameController::Save() {
  if (!Paths::WriteFileAtomic(SaveFilePath(), SaveText(PlayedPictureInfos, CurrencyAmount)))
    Log::Error("[GameController] Save: could not write " + SaveFilePath());
}

// There are three outcomes. A missing file is a first run with startingCurrency; a file that
// cannot be read or parsed is set aside and the game also starts clean; a good one waits in save
// until the pictures it refers to have been loaded.
void GameController::Load() {
  namespace fs = std::filesystem;
  std::optional<SaveData> save;
  const fs::path path = SaveFilePath();
  std::error_code ec;
  // A save that has not reached the disk yet is newer than the file.
  const std::optional<std::string> kept = Paths::KeptBytes(path);
  std::string body = kept ? *kept : std::string(), why;
  // Something else in its place (a FIFO, a folder, a huge file) is not read, and is kept like a bad save.
  const FileRead read = kept ? FileRead::Ok : ReadRegularFile(path, FileCaps::kPlayer, body, why);
  if (read == FileRead::Missing) {
    Store::SetInt("PlayerPaint1", 1);
    CurrencyAmount = startingCurrency;
  } else {
    // A failed read is dressed as a failed parse, so both take the same path below.
    SaveParse parsed = read == FileRead::Ok ? ParseSaveText(body) : SaveParse{std::nullopt, "save.json " + why, {}};
    if (!parsed.data) {
      // Kept aside rather than overwritten at the next save; the game starts clean.
      const auto stamp =
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
      // The Unix time in the name tells this bad save apart from ones set aside earlier.
      const fs::path aside = path.string() + ".bad-" + std::to_string(stamp);
      fs::rename(path, aside, ec);
      Log::Error("[GameController] Load: " + parsed.error + "; kept as " + aside.string());
      CurrencyAmount = startingCurrency;
    } else {
      for (const std::string& why : parsed.warnings) Log::Error("[GameController] Load: " + path.string() + ": " + why);
      save = std::move(parsed.data);
      CurrencyAmount = save->currencyAmount;
    }
  }

  // Categories and pictures: an entry that cannot be read is logged with its path and left out.
  const auto catsText = Paths::ReadResourceText("paint/categories.json");
  if (!catsText) Log::Error("[GameController] Load: paint/categories.json is missing");
  const CategoryParse cats = ParseCategories(catsText ? *catsText : std::string_view());
  for (const std::string& why : cats.errors) Log::Error("[GameController] Load: paint/categories.json: " + why);
  for (const CategoryEntry& c : cats.categories) {
    CategoryInfo info;
    info.displayName = c.displayName;
    info.onSprite = c.onSprite;
    info.offSprite = c.offSprite;
    for (const std::string& file : c.pictureFiles) {
      auto text = Paths::ReadResourceText(file);
      if (!text) {
        Log::Error("[GameController] Load: picture file missing: " + file);
        continue;
      }
      auto rec = std::make_unique<PictureInformation>(*text, file);
      if (!rec->Load()) {
        Log::Error(rec->LoadError() + " (" + file + ")");
        continue;
      }
      // A picture may be listed in several categories. The first record with an Id is kept and
      // later listings point to it, so they share one progress; the duplicate record is freed as
      // this iteration ends.
      auto same = std::find_if(PictureInfos.begin(), PictureInfos.end(),
                               [&](PictureInformation* p) { return p->Id() == rec->Id(); });
      if (same != PictureInfos.end()) {
        info.PictureInfos.push_back(*same);
        continue;
      }
      // The records list owns the pictures, while PictureInfos and the categories hold plain
      // pointers. Those stay valid when the list grows, because the unique_ptr moves and the
      // picture does not.
      PictureInfos.push_back(rec.get());
      info.PictureInfos.push_back(rec.get());
      records.push_back(std::move(rec));
    }
    CategoryInfos.push_back(std::move(info));
  }
  // This waits until the catalogue is loaded, because RestorePlayed matches the save's entries
  // against existing pictures. The list all is a copy, so adding the player's own pictures to it
  // leaves PictureInfos as it is.
  if (save) {
    // The player's own pictures are found only through their save entries.
    std::vector<PictureInformation*> all = PictureInfos;
    for (PictureInformation* p : LoadUserPictures()) all.push_back(p);
    std::vector<std::pair<std::string, std::string>> dropped;
    PlayedPictureInfos = RestorePlayed(*save, all, &dropped);
    for (const auto& [id, why] : dropped)
      Log::Error("[GameController] Load: progress of \"" + id + "\" dropped: " + why);
  }
}

// Sets the count together with the bar and the text that show it. The bar takes a fraction, 30 of
// 120 cells giving 0.25; a picture without numbered cells gives 0 instead of a division by zero.
void GameController::SetColored(int value) {
  colored_ = value;
  if (sliderProgress)
    sliderProgress->fillAmount = NumberOfPixels > 0 ? static_cast<float>(colored_) / NumberOfPixels : 0.f;
  if (numberOfColoredText) numberOfColoredText->SetText(std::to_string(colored_));
}

// Takes the board back to a neutral state before another picture is laid out. The progress of the
// pictures is not touched.
void GameController::Clear() {
  // The new epoch stops a fill that is running, and dropping fillRow_ makes the weak pointers held
  // by scheduled rows expire.
  ++fillEpoch_;
  fillRow_.reset();
  if (pictureScrollArea) {
    pictureScrollArea->CancelAllPointers();
    pictureScrollArea->ResetObj();
    // CheckCompleted disables the area on a win, so it has to be enabled again here.
    pictureScrollArea->SetEnabled(true);
  }
  OnPictureAreaDragEnd();
  ClearGridLines();
  for (auto& s : swatches_)
    if (s.object) {
      s.object->SetActive(false);
      engine::Destroy(*s.object);
    }
  swatches_.clear();
  selectedPowerUp = PowerUp::None;
  bombPowerUpButton.SetSelected(false);
  wandPowerUpButton.SetSelected(false);
  if (confetti) confetti->SetActive(false);
  if (nextButton) nextButton->SetActive(false);
}

void GameController::StartLevel(PictureInformation* picture) {
  // Nothing changes before the picture has loaded, so a failure leaves the current board in place.
  if (!picture || !picture->Load()) {
    Log::Error("[GameController] StartLevel: the picture cannot be opened");
    return;
  }
  // Save writes this list, so a picture has to be in it for its progress to be kept; the search
  // keeps a reopened one from being listed twice.
  if (std::find(PlayedPictureInfos.begin(), PlayedPictureInfos.end(), picture) == PlayedPictureInfos.end())
    PlayedPictureInfos.push_back(picture);
  ActivePictureInfo = picture;
  Clear();
  win = false;
  const int w = picture->XCells(), h = picture->YCells();
  const auto& cols = picture->File().colors;
  picture->Progress();  // made now when it does not exist yet
  std::vector<std::shared_ptr<Texture2D>> textures;
  // Without a TextureController in the scene a temporary one does the work; the shared pointers
  // keep its textures after it is gone.
  if (TextureController* tc = TextureController::Exists() ? TextureController::Instance() : nullptr)
    textures = tc->LoadGameTextures(*picture, grayscaleColorAlpha, selectionColorAlpha, incorrectColorAlpha);
  else
    textures =
        TextureController().LoadGameTextures(*picture, grayscaleColorAlpha, selectionColorAlpha, incorrectColorAlpha);
  // The order is fixed: the mask, which may be null, then grey, then coloured, and from index 3 on
  // the selection textures. The list must hold at least the first three.
  mask = textures[0];
  grey = textures[1];
  colored = textures[2];
  selections_.assign(textures.begin() + 3, textures.end());
  pictureContentMask->enabled = mask != nullptr;
  pictureMaskImage->sprite = mask ? Sprites::FromTexture(mask, "paint_mask") : nullptr;
  grayscaleImage->sprite = Sprites::FromTexture(grey, "paint_grey");
  coloredImage->sprite = Sprites::FromTexture(colored, "paint_colored");
  selectionImage->color = Color(1, 1, 1, selectionColorAlpha);
  // The magnifier uses the board's own sprites, so a cell painted on the board shows there without
  // a second texture.
  if (magnifyingColoredImage) {
    magnifyingColoredImage->sprite = coloredImage->sprite;
    magnifyingPictureMask->enabled = mask != nullptr;
    magnifyingPictureMaskImage->sprite = pictureMaskImage->sprite;
    magnifyingSelectionImage->color = selectionImage->color;
  }
  NumberOfPixels = picture->NumberedCells();
  if (numberOfPixelsText) numberOfPixelsText->SetText(std::to_string(NumberOfPixels));
  // A resumed picture starts with its painted cells counted: 120 numbered cells with 90 left give
  // 30.
  SetColored(NumberOfPixels - picture->GetColorsLeft());
  (void)w;
  (void)h;
  SetupPalette();
  Fit();
  // The last colour is the fallback when all are complete; otherwise the loop picks the first
  // unfinished one.
  int first = static_cast<int>(cols.size()) - 1;
  for (int i = 0; i < static_cast<int>(cols.size()); ++i)
    if (!picture->IsColorComplete(i)) {
      first = i;
      break;
    }
  SelectColor(first);
  GM_Firebase::Firebase_OnPlayingGame("Paint_Color", 0);
}

int GameController::NumberAt(int x, int y) const { return ActivePictureInfo->NumberAt(x, y); }

// Chooses the opening scale as the smallest of three: what fits the view inside its padding, what
// holds a cell to maxStartingCellSize, and 1. Zoom is then counted from that scale, so 1 means the
// opening view.
void GameController::Fit() {
  const int w = ActivePictureInfo->XCells(), h = ActivePictureInfo->YCells();
  const float contentW = maxCellSize * w, contentH = maxCellSize * h;
  const Vec2 view = pictureScrollArea->RectT().size();
  // For example, 50 cells of 120 make 6000 units; a view of 1040 with a padding of 20 gives 1000 /
  // 6000 = 1/6, so a cell would open at 20.
  const float fit = std::min({(view.x - 2 * edgePadding) / contentW, (view.y - 2 * edgePadding) / contentH, 1.f});
  const float start = std::min({maxStartingCellSize * w / contentW, maxStartingCellSize * h / contentH, 1.f});
  fitScale = std::min(fit, start);
  // The area's content is the picture at its opening size; the zoom scales it.
  pictureContainer->sizeDelta = {contentW * fitScale, contentH * fitScale};
  pictureContentArea->anchorMin = pictureContentArea->anchorMax = {0.5f, 0.5f};
  // The content keeps its full size and is shrunk by its scale, so grid lines and cells can be
  // laid out in maxCellSize units whatever the zoom.
  pictureContentArea->sizeDelta = {contentW, contentH};
  pictureContentArea->anchoredPosition = {0, 0};
  pictureContentArea->transform().SetLocalScale(fitScale);
  pictureScrollArea->ResetObj();
  CurrentZoom = 1;
  // This comes to 1 / fitScale, the zoom at which a cell reaches maxCellSize: a fitScale of 1/6
  // gives 6. As fitScale is at most 1, MaxZoom is not below 1, which the clamp in ZoomAt needs.
  MaxZoom = maxCellSize * w / (contentW * fitScale);
  pictureScrollArea->SetMinZoom(1);
  pictureScrollArea->SetMaxZoom(MaxZoom);
  pictureScrollArea->KeepInScrollArea();
  SetupGridLines(w, h, maxCellSize);
  SetupMagnifyingGlass(contentW, contentH);
  OnPictureAreaZoomed({1, 1});
}

// A cell of 120 at a fitScale of 1/6 and a zoom of 3 measures 60. The scroll area's own zoom is
// preferred, with CurrentZoom as the fallback when there is no area.
float GameController::CellOnScreen() const {
  const float zoom = pictureScrollArea ? pictureScrollArea->CurrentZoom().x : CurrentZoom;
  return maxCellSize * fitScale * zoom;
}

void GameController::ZoomAt(Vec2 screen, float factor) {
  if (!ActivePictureInfo || win || !pictureScrollArea) return;
  // The factor is relative to the present zoom: at 4, with a MaxZoom of 6, a factor of 2 stops at
  // 6.
  pictureScrollArea->ZoomTo(screen, std::clamp(pictureScrollArea->CurrentZoom().x * factor, 1.f, MaxZoom));
  OnPictureAreaZoomed(pictureScrollArea->CurrentZoom());
}

float GameController::NumbersZoom() const {
  // Numbers fade in from minCellSizeForNumbers and are full from 1.25 of the way to maxCellSize (see UpdateNumbers).
  const float full = minCellSizeForNumbers + (maxCellSize - minCellSizeForNumbers) / 1.25f;
  const float opening = maxCellSize * fitScale;
  // With numbers starting at 20 and a maxCellSize of 120, full is 20 + 100 / 1.25 = 100; a cell
  // that opens at 20 then needs a zoom of 5. Before Fit has set a scale, opening may be 0 and the
  // answer is 1.
  return opening > 0 ? std::clamp(full / opening, 1.f, std::max(1.f, MaxZoom)) : 1.f;
}

void GameController::ZoomToNumbers(bool in) {
  if (!ActivePictureInfo || win || !pictureScrollArea) return;
  const engine::Rect view = pictureScrollArea->RectT().ScreenRect();
  const Vec2 centre{view.x + view.width / 2, view.y + view.height / 2};
  const float now = pictureScrollArea->CurrentZoom().x;
  // Zooming in keeps a closer zoom the player already has; zooming out goes back to 1, the opening
  // view.
  pictureScrollArea->ZoomTo(centre, in ? std::max(now, NumbersZoom()) : 1.f);
  OnPictureAreaZoomed(pictureScrollArea->CurrentZoom());
}

bool GameController::CellFromScreen(Vec2 screen, int& x, int& y) const {
  if (!ActivePictureInfo || !pictureContentArea) return false;
  Vec2 local;
  if (!pictureContentArea->ScreenPointToLocalPoint(screen, local)) return false;
  const Vec2 size = pictureContentArea->size();
  // Adding half the size moves the origin from the centre to the lower left corner, where cell (0,
  // 0) lies.
  local = {local.x + size.x / 2, local.y + size.y / 2};
  if (local.x < 0 || local.y < 0 || local.x > size.x || local.y > size.y) return false;
  // For 50 cells over 6000 units, 725 falls in column 6. The far edge passes the test above and
  // would give 50, which the clamp turns into column 49.
  x = std::clamp(static_cast<int>(std::floor(local.x / size.x * ActivePictureInfo->XCells())), 0,
                 ActivePictureInfo->XCells() - 1);
  y = std::clamp(static_cast<int>(std::floor(local.y / size.y * ActivePictureInfo->YCells())), 0,
                 ActivePictureInfo->YCells() - 1);
  return true;
}

void GameController::ColorPixel(Vec2 screen) {
  if (win || selectedColorIndex < 0) return;
  int x, y;
  // Points off the picture and blank cells return here, before an armed power-up is charged.
  if (!CellFromScreen(screen, x, y) || ActivePictureInfo->NumberAt(x, y) == -1) return;
  const PaintTap tap{x, y, selectedColorIndex, selectedPowerUp, bombRadius};
  // An armed power-up is spent on any numbered cell, whatever is left there to paint.
  if (selectedPowerUp == PowerUp::Wand) {
    // The count drops before it is stored, so 3 is saved as 2. It can be 0 here when an
    // advertisement's reward armed the wand, and then it stays 0.
    if (magicWandCost > 0) Store::SetInt("WAND_KEY", --magicWandCost);
    wandPowerUpButton.UpdatePower(magicWandCost);
    Paint(tap, false);
    PaintSounds::WandSoundPlay();
  } else if (selectedPowerUp == PowerUp::Bomb) {
    if (bombCost > 0) Store::SetInt("BOMB_KEY", --bombCost);
    bombPowerUpButton.UpdatePower(bombCost);
    PaintSounds::BoombSoundPlay();
    Paint(tap, false);
  } else {
    Paint(tap, true);
  }
  UpdateCompletedMarks();
  // Completion is checked before the palette moves on, because UpdatePaletteList does nothing once
  // win is set. Disarming comes last, so one power-up serves one tap.
  CheckCompleted();
  UpdatePaletteList();
  SetSelectedPowerUp(PowerUp::None);
}

// The colour comes from the cell's own number, not from the selected colour. The cell must be
// numbered, as -1 would index outside the palette; the change shows after the Apply in Paint.
void GameController::SetTexel(int x, int y) {
  colored->SetPixel(x, y, ToColor(ActivePictureInfo->File().colors[ActivePictureInfo->NumberAt(x, y)]));
}

// Paints one cell as a plain tap with the given colour, leaving the selection alone and spending
// no power-up. FillFullColor uses it without sound.
bool GameController::ColorCell(int x, int y, int colorIndex, bool sound) {
  return Paint({x, y, colorIndex, PowerUp::None, 0}, sound);
}

// Interpret turns the tap into a move or into nothing; Apply records the move and returns the
// cells it painted. Texels and counter follow that list, so the count stays right only if a cell
// appears there when newly painted, and once. False means that nothing was painted.
bool GameController::Paint(const PaintTap& tap, bool sound) {
  if (!ActivePictureInfo) return false;
  const std::optional<PaintMove> move = ActivePictureInfo->Interpret(tap);
  if (!move) return false;
  const std::vector<Cell> painted = ActivePictureInfo->Apply(*move);
  if (painted.empty()) return false;
  // The loop grows the smallest box around the painted cells: (3, 4) and (7, 2) give x 3 to 7 and
  // y 2 to 4, so Apply gets 5 by 3.
  int x0 = painted[0].x, y0 = painted[0].y, x1 = x0, y1 = y0;
  for (Cell c : painted) {
    SetTexel(c.x, c.y);
    SetColored(colored_ + 1);
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  }
  ActivePictureInfo->reloadGrayscale = true;  // the list's thumbnail is drawn anew once
  if (sound) PaintSounds::PixelColoredSound();
  // Only the cells painted: the frame draws again where they show, not the whole board.
  colored->Apply(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
  return true;
}

void GameController::UpdatePaletteList() {
  if (win || !ActivePictureInfo) return;
  const int n = static_cast<int>(ActivePictureInfo->File().colors.size());
  int i = selectedColorIndex < 0 ? 0 : selectedColorIndex;
  // Walks round the palette from the selected colour: with 5 colours, of which 3 and 4 are
  // complete, a selection of 3 moves on to 0. The step limit ends the walk when all are complete,
  // back where it began.
  for (int step = 0; step < n && ActivePictureInfo->IsColorComplete(i); ++step) i = (i + 1) % n;
  if (i != selectedColorIndex) SelectColor(i);
}

void GameController::CheckCompleted() {
  if (!ActivePictureInfo || win || !ActivePictureInfo->IsLevelComplete()) return;
  // Set before the rest, so a second call returns at once; taps, zooming and the row fill test the
  // same flag.
  win = true;
  if (confetti) confetti->SetActive(true);
  if (pictureScrollArea) {
    pictureScrollArea->CancelAllPointers();
    pictureScrollArea->SetEnabled(false);
    pictureContainer->anchoredPosition = {0, 0};
    Tweens::Scale(pictureContainer->transform(), Vec3(1, 1, 1), 0.3f).SetEase(Ease::InOutBounce);
  }
  CurrentZoom = 1;
  OnPictureAreaDragEnd();
  if (grayscaleImage) grayscaleImage->color = Color(1, 1, 1, 1);
  if (gridLineContainer) gridLineContainer->alpha = 0;
  PaintSounds::WinSoundPlay();
  UpdateNumbers();
  // Worked out before completed is set below, so finishing the same picture again earns nothing.
  const int award = ActivePictureInfo->File().awardOnComplete && !ActivePictureInfo->completed
                        ? ActivePictureInfo->File().awardAmount
                        : 0;
  if (award > 0) AddCurrency(award);
  ActivePictureInfo->completed = true;
  // StartLevel makes new progress through Progress() if the picture is opened again.
  ActivePictureInfo->ClearProgress();
  Ref<GameController> self(this);
  PictureInformation* finished = ActivePictureInfo;
  // Within these three seconds the player may restart this picture or open another. StartLevel
  // clears win and changes the active picture, so the test inside then holds the popup back.
  Tweens::DelayedCall(*this, 3.f, [self, award, finished] {
    if (!self) return;
    if (self->confetti) self->confetti->SetActive(false);
    if (!self->win || self->ActivePictureInfo != finished) return;
    if (PopupController::Exists())
      PopupController::Instance()->Show("level_complete_popup", {self->colored, award});
    else if (self->nextButton)
      self->nextButton->SetActive(true);
  });
}

void GameController::SetSelectedPowerUp(PowerUp p) {
  selectedPowerUp = p;
  if ((p == PowerUp::Wand && magicWandCost < 1) || (p == PowerUp::Bomb && bombCost < 1)) {
    // With no uses left only an advertisement's reward selects it.
    selectedPowerUp = PowerUp::None;
    Ref<GameController> self(this);
    const bool shown = ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd(
                                                     {*this,
                                                      [self, p] {
                                                        if (!self) return;
                                                        // The reward sets the fields directly. Calling
                                                        // SetSelectedPowerUp again would find the count
                                                        // still below 1 and ask for another advertisement.
                                                        self->selectedPowerUp = p;
                                                        self->bombPowerUpButton.SetSelected(p == PowerUp::Bomb);
                                                        self->wandPowerUpButton.SetSelected(p == PowerUp::Wand);
                                                        if (self->pictureScrollArea)
                                                          self->pictureScrollArea->SetPowerUpMode(true);
                                                      }},
                                                     true, false);
    (void)shown;
  }
  // These lines follow selectedPowerUp and not p: while an advertisement is pending it is None, so
  // both buttons show as unselected.
  bombPowerUpButton.SetSelected(selectedPowerUp == PowerUp::Bomb);
  wandPowerUpButton.SetSelected(selectedPowerUp == PowerUp::Wand);
  if (pictureScrollArea) pictureScrollArea->SetPowerUpMode(selectedPowerUp != PowerUp::None);
}

// Pressing the armed button again disarms it without spending a use; pressing the other one
// switches over.
void GameController::OnBombSelected() {
  PaintSounds::SoundClickButton();
  SetSelectedPowerUp(selectedPowerUp == PowerUp::Bomb ? PowerUp::None : PowerUp::Bomb);
}

void GameController::OnMagicWandSelected() {
  PaintSounds::SoundClickButton();
  SetSelectedPowerUp(selectedPowerUp == PowerUp::Wand ? PowerUp::None : PowerUp::Wand);
}

// Asks for a rewarded advertisement, then paints the numbered cells still open, one row for each
// delayed call from the bottom row up.
void GameController::FillFullColor() {
  PaintSounds::SoundClickButton();
  if (!ActivePictureInfo || win) return;
  Ref<GameController> self(this);
  // Epoch and picture are noted before the advertisement opens. If the board is cleared or left
  // meanwhile, the reward finds them changed and does nothing.
  const int epoch = fillEpoch_;
  PictureInformation* picture = ActivePictureInfo;
  auto reward = [self, epoch, picture] {
    if (!self || self->fillEpoch_ != epoch || self->ActivePictureInfo != picture) return;
    // This is the pause between two rows: 5 seconds over 2500 numbered cells give 0.002 s.
    const float wait = self->NumberOfPixels > 0 ? self->TimeFillWithOption / self->NumberOfPixels : 0.f;
    // One row at a time; stops when the picture completes, is cleared or left.
    auto row = std::make_shared<std::function<void(int)>>();
    // The function reaches itself through a weak pointer; a captured shared_ptr would form a cycle
    // that keeps it alive for good.
    std::weak_ptr<std::function<void(int)>> weak = row;
    *row = [self, epoch, picture, wait, weak](int y) {
      // Tested again for each row, because between two rows the player can finish the picture or
      // open another.
      if (!self || self->fillEpoch_ != epoch || self->ActivePictureInfo != picture || self->win) return;
      if (!picture->HasProgress()) return;
      for (int x = 0; x < picture->XCells(); ++x) {
        const int n = picture->NumberAt(x, y);
        // Each cell gets its own number as the colour, and painted cells are passed over. Marks
        // and completion wait for the last row.
        if (n >= 0 && !picture->IsPainted(x, y)) self->ColorCell(x, y, n, false);
      }
      if (y + 1 >= picture->YCells()) {
        self->UpdateCompletedMarks();
        self->CheckCompleted();
        return;
      }
      Tweens::DelayedCall(*self, wait, [weak, y] {
        if (auto r = weak.lock(); r && *r) (*r)(y + 1);
      });
    };
    // The local row ends with this call, so fillRow_ must own the function for the scheduled rows
    // to find it.
    self->fillRow_ = row;
    (*row)(0);
  };
  if (!ADSManager::Instance() || !ADSManager::Instance()->OpenRewardedAd({*this, reward}, true, false)) {
    if (Toast::Instance()) Toast::Instance()->Show("You cannot get a reward video!");
  }
}

// Having exactly the price is enough. With fewer coins, or a picture that will not load, nothing
// is charged and the picture stays as it was.
void GameController::UnlockLevel(PictureInformation* picture) {
  if (!picture || !picture->Load() || GM_Utils::coin < picture->File().unlockAmount) return;
  GM_Utils::COIN(GM_Utils::coin - picture->File().unlockAmount);
  picture->unlocked = true;
}

void GameController::AddCurrency(int amount) { GM_Utils::AddCoins(amount); }

void GameController::OpenNext() {
  if (!ActivePictureInfo) return;
  PaintSounds::SoundClickButton();
  auto it = std::find(PictureInfos.begin(), PictureInfos.end(), ActivePictureInfo);
  // The next picture that is free or bought.
  for (size_t k = 1; k <= PictureInfos.size(); ++k) {
    // The search wraps: from index 9 of 10 pictures, k = 1 gives 0. The last k comes back to the
    // current picture, which is opened again when no other qualifies.
    const size_t i = (static_cast<size_t>(it - PictureInfos.begin()) + k) % PictureInfos.size();
    if (PictureInfos[i]->Load() && !PictureInfos[i]->IsLocked()) {
      StartLevel(PictureInfos[i]);
      return;
    }
  }
}

void GameController::OnBackHome() {
  PaintSounds::SoundClickButton();
  // Stops a row fill or an awaited reward before control goes to the hub.
  ++fillEpoch_;
  HubServices::ReturnToHub();
}

}  // namespace Quorvale::PixelArt

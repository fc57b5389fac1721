#pragma once
// The colouring controller: the pictures and the played list with their save file, and the picture
// being coloured: its textures, the fit into the view, taps and drags that paint by number, the bomb,
// the wand, the fill-all for an advertisement, the completion with its award, and home.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "games/pixel/Utils.hpp"
#include "games/pixel/rules/PictureInformation.hpp"

namespace engine {
class Image;
class Text;
class RectTransform;
class SceneObject;
class Texture2D;
class Button;
class CanvasGroup;
class Mask;
class ScrollRect;
}  // namespace engine

namespace Quorvale::PixelArt {

class ColorNumbersText;
class PictureScrollArea;

struct CategoryInfo {
  std::string displayName, onSprite, offSprite;
  std::vector<PictureInformation*> PictureInfos;
};

struct PowerUpButton {
  engine::Image* background = nullptr;
  engine::Text* costText = nullptr;
  engine::SceneObject* costIcon = nullptr;
  engine::SceneObject* adIcon = nullptr;
  void UpdatePower(int value);
  void SetSelected(bool selected);
};

struct ColorListItem {
  engine::SceneObject* object = nullptr;
  engine::Image* colorImage = nullptr;
  engine::Text* colorNumberText = nullptr;
  engine::SceneObject* completedCheckmark = nullptr;
  engine::SceneObject* selectedIndicator = nullptr;
};

class GameController : public engine::SingletonComponent<GameController> {
 public:
  // Settings.
  int startingCurrency = 100;
  // The menus' picture lists open the pictures (set by the template that builds them); without
  // them the first picture opens when the controller starts.
  bool menusOpenPictures = false;
  int bombCost = 10;
  int magicWandCost = 10;
  int bombRadius = 5;
  float maxCellSize = 120;
  float maxStartingCellSize = 40;
  float minCellSizeForNumbers = 40;
  float edgePadding = 25;
  float TimeFillWithOption = 3;
  float grayscaleColorAlpha = 0.4f, selectionColorAlpha = 0.15f, incorrectColorAlpha = 0.3f;
  int numbersTextFontSize = 65;
  int numbersTextLetterSpacing = 0;
  engine::Color numbersTextColor = engine::Color(0, 0, 0, 1);
  float gridLineWidth = 6;
  engine::Color gridLineColor = engine::Color(0, 0, 0, 1);
  bool enableMagnifyingGlass = true;
  float magnifyingGlassYOffset = 100;

  // Layout, set by the template.
  PictureScrollArea* pictureScrollArea = nullptr;
  engine::RectTransform* pictureContainer = nullptr;  // the area's content: scaled by the zoom
  engine::RectTransform* magnifyingGlass = nullptr;
  engine::RectTransform* magnifyingGlassContainer = nullptr;
  engine::SceneObject* colorPaletteList = nullptr;
  // The row that scrolls sideways under the palette bar, and the content that holds the swatches.
  engine::ScrollRect* paletteScroll = nullptr;
  engine::RectTransform* paletteContent = nullptr;
  engine::Image* sliderProgress = nullptr;
  engine::Text* numberOfPixelsText = nullptr;
  engine::Text* numberOfColoredText = nullptr;
  engine::SceneObject* confetti = nullptr;
  engine::SceneObject* nextButton = nullptr;
  PowerUpButton bombPowerUpButton, wandPowerUpButton;

  // Made when the controller wakes: the picture's layers, bottom to top.
  engine::RectTransform* pictureContentArea = nullptr;
  engine::Mask* pictureContentMask = nullptr;
  engine::Image* pictureMaskImage = nullptr;
  engine::Image* grayscaleImage = nullptr;
  engine::Image* selectionImage = nullptr;
  engine::CanvasGroup* gridLineContainer = nullptr;
  engine::Image* coloredImage = nullptr;
  ColorNumbersText* colorNumbersText = nullptr;
  // The magnifier's copy of them (no grey layer).
  engine::RectTransform* magnifyingPictureContent = nullptr;
  engine::Mask* magnifyingPictureMask = nullptr;
  engine::Image* magnifyingPictureMaskImage = nullptr;
  engine::Image* magnifyingSelectionImage = nullptr;
  engine::RectTransform* magnifyingGlassGridLineContainer = nullptr;
  engine::Image* magnifyingColoredImage = nullptr;
  ColorNumbersText* magnifyingColorNumbersText = nullptr;
  std::vector<engine::SceneObject*> magnifyingGlassGridLines;

  // State.
  std::vector<std::unique_ptr<PictureInformation>> records;
  std::vector<PictureInformation*> PictureInfos;
  std::vector<PictureInformation*> PlayedPictureInfos;
  std::vector<CategoryInfo> CategoryInfos;
  PictureInformation* ActivePictureInfo = nullptr;
  int selectedColorIndex = -1;
  PowerUp selectedPowerUp = PowerUp::None;
  int NumberOfPixels = 0;
  int CurrencyAmount = 0;
  bool win = false;
  float CurrentZoom = 1, MaxZoom = 1, fitScale = 1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static std::string SaveFilePath();
  void Save();
  void Load();

  int COLORED() const { return colored_; }
  void SetColored(int value);
  void StartLevel(PictureInformation* picture);
  void SelectColor(int colorIndex);
  // Screen position to a cell; false outside the picture.
  bool CellFromScreen(engine::Vec2 screen, int& x, int& y) const;
  void ColorPixel(engine::Vec2 screen);
  bool ColorCell(int x, int y, int colorIndex, bool sound);
  // A tap the picture interprets, then applies; the painted cells shown. True when any was painted.
  bool Paint(const PaintTap& tap, bool sound);
  void SetSelectedPowerUp(PowerUp p);
  void OnBombSelected();
  void OnMagicWandSelected();
  void FillFullColor();
  void UnlockLevel(PictureInformation* picture);
  void DeleteLevelProgress(PictureInformation* picture);
  // A picture of the player's own, from its file text: kept with the records; none when it is bad.
  PictureInformation* AddUserPicture(const std::string& contents, const std::string& path = "");
  // The player's picture files, each read whole (a bad one logged with its path and left out).
  std::vector<PictureInformation*> LoadUserPictures();
  void AddCurrency(int amount);
  void OnBackHome();
  void OpenNext();
  // Zoom by a factor about a screen point, within 1..MaxZoom.
  void ZoomAt(engine::Vec2 screen, float factor);
  // The zoom button: in, about the view's centre, far enough that the numbers show in full (never
  // out from a closer zoom); out, back to the whole picture.
  void ZoomToNumbers(bool in);
  // The zoom at which the numbers are fully shown, within 1..MaxZoom.
  float NumbersZoom() const;
  // The view: layers, grid lines, the numbers' window and the magnifier.
  void CreatePictureContentObjects();
  void CreateMagnifyingGlass();
  void SetupGridLines(int xCells, int yCells, float cellSize);
  void UpdateNumbers();
  // The range of cells the view shows (inclusive; y from the bottom); false while the picture has no size.
  bool CellsInView(int& startX, int& startY, int& endX, int& endY) const;
  // Only the grid lines that bound a cell in view are active.
  void ShowGridLinesInView();
  void UpdateNumbers(ColorNumbersText& numbers, int startX, int startY, int endX, int endY);
  void SetupMagnifyingGlass(float contentWidth, float contentHeight);
  void UpdateMagnifyingGlass(engine::Vec2 screenPosition);
  void OnPictureAreaZoomed(engine::Vec2 scale);
  void OnPictureAreaDragStart(engine::Vec2 screen);
  void OnPictureAreaDragged(engine::Vec2 screen);
  void OnPictureAreaDragEnd();
  int gridLineCount() const { return static_cast<int>(gridLinesInUse_.size()); }
  // On-screen side of one cell, in interface units.
  float CellOnScreen() const;
  std::shared_ptr<engine::Texture2D> ColoredTexture() const { return colored; }

 private:
  void Clear();
  void SetupPalette();
  void UpdatePaletteList();
  void UpdateCompletedMarks();
  // Moves the palette row as little as it takes for swatch i to be whole inside its view.
  void ShowSwatch(int i);
  void CheckCompleted();
  void RefreshSelection();
  void SetTexel(int x, int y);
  engine::SceneObject& TakeGridLine(engine::RectTransform& parent);
  void SetupGridLine(engine::SceneObject& line, float pos, bool vertical);
  void ClearGridLines();
  void BindScrollArea();
  void Fit();
  int NumberAt(int x, int y) const;

  int colored_ = 0;
  int fillEpoch_ = 0;
  std::shared_ptr<engine::Texture2D> mask, grey, colored;
  std::vector<std::shared_ptr<engine::Texture2D>> selections_;  // one per palette colour
  std::vector<ColorListItem> swatches_;
  std::vector<engine::SceneObject*> gridLinePool_, gridLinesInUse_;
  std::shared_ptr<std::function<void(int)>> fillRow_;  // the running fill-all, one row a step
};

// A swatch's number is light when the swatch is further than 6 from white by the game's colour distance.
bool LightSwatchText(const Rgb& swatch);

}  // namespace Quorvale::PixelArt

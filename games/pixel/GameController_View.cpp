// The view of the picture: its layers (mask, grey, selection, grid lines, colours, numbers), the grid
// lines from a pool, the window of cells whose numbers show and how strongly, the fades while zooming,
// and the magnifier that follows a painting finger.
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/ColorNumbersText.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {

RectTransform& Stretched(SceneObject& parent, const std::string& name) {
  SceneObject& o = SceneObject::Create(name, parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.Stretch();
  return rt;
}

Image& LayerImage(SceneObject& parent, const std::string& name) {
  auto& img = Stretched(parent, name).object().AddComponent<Image>();
  img.raycastTarget = false;
  return img;
}

// The overlay has zero size and hangs from the top left corner of the picture. Offsets set by
// UpdateNumbers therefore count right as positive x and down as negative y.
ColorNumbersText& NumbersOverlay(SceneObject& parent, int fontSize, Color color, int letterSpacing) {
  SceneObject& o = SceneObject::Create("numbers", parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
  rt.sizeDelta = {0, 0};
  auto& t = o.AddComponent<ColorNumbersText>();
  t.fontSize = fontSize;
  t.color = color;
  t.LetterSpacing = static_cast<float>(letterSpacing);
  return t;
}

}  // namespace

// Without a pictureContainer nothing is built and the layer pointers stay as they were, which is
// why the other methods test them before use. The layers become children of the content in the
// order they are created, grey first and numbers last, so a new layer has to be created at its
// proper place in that order.
void GameController::CreatePictureContentObjects() {
  if (!pictureContainer) return;
  SceneObject& content = SceneObject::Create("picture_content", pictureContainer->object());
  pictureContentArea = &content.AddComponent<RectTransform>();
  grayscaleImage = &LayerImage(content, "grayscale_texture");
  selectionImage = &LayerImage(content, "selection_texture");
  RectTransform& grid = Stretched(content, "grid_lines");
  // One CanvasGroup fades all the lines together through its alpha, so OnPictureAreaZoomed never
  // has to touch single lines.
  gridLineContainer = &grid.object().AddComponent<CanvasGroup>();
  gridLineContainer->blocksRaycasts = false;
  // The layers' textures are clear on blank cells already: only the grid lines need the mask, and the
  // mask's cost is one pass of what it holds per opaque rectangle.
  pictureMaskImage = &grid.object().AddComponent<Image>();
  pictureMaskImage->raycastTarget = false;
  pictureContentMask = &grid.object().AddComponent<Mask>();
  pictureContentMask->showMaskGraphic = false;
  coloredImage = &LayerImage(content, "colored_texture");
  colorNumbersText = &NumbersOverlay(content, numbersTextFontSize, numbersTextColor, numbersTextLetterSpacing);
}

// The magnifier has its own smaller set of layers, without a grey one. Its grid lines are not made
// here: UpdateMagnifyingGlass takes them from the pool as the finger moves. The grid container has
// no CanvasGroup either, so these lines do not fade with the zoom.
void GameController::CreateMagnifyingGlass() {
  if (!enableMagnifyingGlass || !magnifyingGlassContainer) return;
  SceneObject& content = SceneObject::Create("picture_content", magnifyingGlassContainer->object());
  magnifyingPictureContent = &content.AddComponent<RectTransform>();
  magnifyingSelectionImage = &LayerImage(content, "selection_texture");
  magnifyingGlassGridLineContainer = &Stretched(content, "grid_lines");
  magnifyingPictureMaskImage = &magnifyingGlassGridLineContainer->object().AddComponent<Image>();
  magnifyingPictureMaskImage->raycastTarget = false;
  magnifyingPictureMask = &magnifyingGlassGridLineContainer->object().AddComponent<Mask>();
  magnifyingPictureMask->showMaskGraphic = false;
  magnifyingColoredImage = &LayerImage(content, "colored_texture");
  magnifyingColorNumbersText =
      &NumbersOverlay(content, numbersTextFontSize, numbersTextColor, numbersTextLetterSpacing);
  // The glass starts hidden, and OnPictureAreaDragStart turns it on.
  if (magnifyingGlass) magnifyingGlass->object().SetActive(false);
}

// The picture and the magnifier share one pool, so a reused line is first moved under its new
// parent. The caller must store the line in gridLinesInUse_ or magnifyingGlassGridLines, because
// ClearGridLines returns only lines found there. It must also call SetupGridLine, since a pooled
// line still has its last place and direction.
SceneObject& GameController::TakeGridLine(RectTransform& parent) {
  SceneObject* line = nullptr;
  if (!gridLinePool_.empty()) {
    line = gridLinePool_.back();
    gridLinePool_.pop_back();
    line->transform().SetParent(&parent.transform(), false);
  } else {
    line = &SceneObject::Create("grid_line", parent.object());
    line->AddComponent<RectTransform>().sizeDelta = {0, 0};
    auto& img = line->AddComponent<Image>();
    // The colour is set only when a line is made, so lines already in the pool keep the colour
    // they were created with.
    img.color = gridLineColor;
    img.raycastTarget = false;
  }
  line->SetActive(true);
  return *line;
}

// pos is the left edge of a vertical line or the lower edge of a horizontal one, counted from the
// parent's lower left corner. The anchors span the whole parent along the line, so a zero in
// sizeDelta means full length. Every value is written in both branches because a pooled line may
// have run the other way before.
void GameController::SetupGridLine(SceneObject& line, float pos, bool vertical) {
  auto* rt = line.GetComponent<RectTransform>();
  if (vertical) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->anchoredPosition = {pos, 0};
    rt->sizeDelta = {gridLineWidth, 0};
  } else {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, pos};
    rt->sizeDelta = {0, gridLineWidth};
  }
}

// Each line goes back to the pool and both lists are emptied, so no line is in use and in the pool
// at once. The alpha of zero keeps the grid unseen until the next OnPictureAreaZoomed sets it.
void GameController::ClearGridLines() {
  for (SceneObject* l : gridLinesInUse_) {
    l->SetActive(false);
    gridLinePool_.push_back(l);
  }
  gridLinesInUse_.clear();
  for (SceneObject* l : magnifyingGlassGridLines) {
    l->SetActive(false);
    gridLinePool_.push_back(l);
  }
  magnifyingGlassGridLines.clear();
  if (gridLineContainer) gridLineContainer->alpha = 0;
}

void GameController::SetupGridLines(int xCells, int yCells, float cellSize) {
  if (!gridLineContainer) return;
  auto* parent = gridLineContainer->object().GetComponent<RectTransform>();
  for (int i = 0; i <= xCells; ++i) {
    SceneObject& l = TakeGridLine(*parent);
    SetupGridLine(l, static_cast<float>(i) * cellSize - gridLineWidth / 2, true);
    gridLinesInUse_.push_back(&l);
  }
  for (int j = 0; j <= yCells; ++j) {
    SceneObject& l = TakeGridLine(*parent);
    SetupGridLine(l, static_cast<float>(j) * cellSize - gridLineWidth / 2, false);
    gridLinesInUse_.push_back(&l);
  }
}

// The window includes both ends, so an end below its start means no cells. The overlay is put on
// the centre of the window's top left cell; rows count from the bottom, so endY is the top row.
// With cells of 100, 20 rows, startX 3 and endY 14, the position is (350, -550).
void GameController::UpdateNumbers(ColorNumbersText& numbers, int startX, int startY, int endX, int endY) {
  numbers.StartX = startX;
  numbers.StartY = startY;
  numbers.EndX = endX;
  numbers.EndY = endY;
  numbers.CellSize = maxCellSize;
  const int yCells = ActivePictureInfo ? ActivePictureInfo->YCells() : 0;
  if (auto* rt = numbers.object().GetComponent<RectTransform>())
    rt->anchoredPosition = {maxCellSize * static_cast<float>(startX) + maxCellSize / 2,
                            -(maxCellSize * static_cast<float>(yCells - 1 - endY) + maxCellSize / 2)};
}

// The caller must have checked the picture, its content area and the scroll area for null. The
// part of the picture beyond each side of the view is taken as a share of the picture's size,
// which makes the result independent of zoom. With 20 columns over a width of 1000 and 130 hidden
// on the left, 2.6 rounds down to 2, so the partly hidden cell still counts.
bool GameController::CellsInView(int& startX, int& startY, int& endX, int& endY) const {
  const int xCells = ActivePictureInfo->XCells(), yCells = ActivePictureInfo->YCells();
  const auto pc = pictureContentArea->GetWorldCorners();  // lower left, upper left, upper right, lower right
  const auto ac = pictureScrollArea->RectT().GetWorldCorners();
  const Vec2 A = pc[0], B = pc[2], C = ac[0], D = ac[2];
  const float left = std::max(0.f, C.x - A.x), right = std::max(0.f, B.x - D.x);
  const float top = std::max(0.f, B.y - D.y), bottom = std::max(0.f, C.y - A.y);
  const float w = B.x - A.x, h = B.y - A.y;
  // A picture without size would lead to a division by zero. On false the four results are left
  // unset, so callers must not read them.
  if (w <= 0 || h <= 0) return false;
  // The clamps keep the indices valid even when the picture lies wholly outside the view.
  startX = std::clamp(static_cast<int>(std::floor(left / w * xCells)), 0, xCells - 1);
  startY = std::clamp(static_cast<int>(std::floor(bottom / h * yCells)), 0, yCells - 1);
  endX = std::clamp(xCells - 1 - static_cast<int>(std::floor(right / w * xCells)), 0, xCells - 1);
  endY = std::clamp(yCells - 1 - static_cast<int>(std::floor(top / h * yCells)), 0, yCells - 1);
  return true;
}

void GameController::ShowGridLinesInView() {
  int startX, startY, endX, endY;
  if (!CellsInView(startX, startY, endX, endY)) return;
  // Lines 0..xCells (left edges, then the right one), then 0..yCells from the bottom: only those that
  // bound a cell in view are drawn, so that a zoomed-in picture costs what the screen shows.
  const int xLines = ActivePictureInfo->XCells() + 1;
  for (int i = 0; i < static_cast<int>(gridLinesInUse_.size()); ++i) {
    const bool vertical = i < xLines;
    const int at = vertical ? i : i - xLines;
    const bool shown = vertical ? (at >= startX && at <= endX + 1) : (at >= startY && at <= endY + 1);
    // SetActive is called only on a change, since most lines keep their state from one small move
    // to the next.
    if (gridLinesInUse_[static_cast<size_t>(i)]->activeSelf() != shown)
      gridLinesInUse_[static_cast<size_t>(i)]->SetActive(shown);
  }
}

// The grid lines are refreshed before the size test, so they follow the view even while the
// numbers are hidden.
void GameController::UpdateNumbers() {
  if (!colorNumbersText || !ActivePictureInfo || !pictureContentArea || !pictureScrollArea) return;
  colorNumbersText->PictureInfo = ActivePictureInfo;
  ShowGridLinesInView();
  const float c = CellOnScreen();
  Color col = numbersTextColor;
  if (win || c < minCellSizeForNumbers) {
    // After a win, or with cells too small to read, the window from 0 to -1 holds no cells and the
    // alpha goes to zero as well.
    UpdateNumbers(*colorNumbersText, 0, 0, -1, -1);
    col.a = 0;
    colorNumbersText->color = col;
    return;
  }
  int startX, startY, endX, endY;
  if (!CellsInView(startX, startY, endX, endY)) return;
  UpdateNumbers(*colorNumbersText, startX, startY, endX, endY);
  // Faint at the smallest readable size, full from 1.25 of the way to the largest cell.
  col.a = std::clamp((c - minCellSizeForNumbers) / ((maxCellSize - minCellSizeForNumbers) / 1.25f), 0.f, 1.f);
  // With a smallest size of 20 and a largest of 70, the divisor is 50 / 1.25 = 40. A cell of 40
  // then gets an alpha of 0.5, and full strength is reached at 60.
  colorNumbersText->color = col;
}

void GameController::OnPictureAreaZoomed(Vec2 scale) {
  // The area's own zoom: the zoom button's refresh passes the starting scale, not the current one.
  CurrentZoom = pictureScrollArea ? pictureScrollArea->CurrentZoom().x : scale.x;
  UpdateNumbers();
  const float range = MaxZoom - 1;
  // The grey picture and the grid fade in opposite directions. With MaxZoom 5 and a zoom of 2, t
  // is 1 - 1/4 = 0.75, so grey shows at 0.75 and the grid at 0.25. A MaxZoom of 1 leaves no range
  // to divide by, and t becomes 0.
  const float t = range > 0 ? std::clamp(1 - (CurrentZoom - 1) / range, 0.f, 1.f) : 0.f;
  if (grayscaleImage) grayscaleImage->color = Color(1, 1, 1, t);
  if (gridLineContainer) gridLineContainer->alpha = 1 - t;
}

// Both anchors sit at the centre of the glass, which makes sizeDelta the real size and lets
// UpdateMagnifyingGlass centre any point by negating its coordinates. That method reads the cell
// size back from this sizeDelta, so this setup has to come first.
void GameController::SetupMagnifyingGlass(float contentWidth, float contentHeight) {
  if (!magnifyingPictureContent) return;
  magnifyingPictureContent->anchorMin = magnifyingPictureContent->anchorMax = {0.5f, 0.5f};
  magnifyingPictureContent->anchoredPosition = {0, 0};
  magnifyingPictureContent->sizeDelta = {contentWidth, contentHeight};
  if (magnifyingColorNumbersText) {
    magnifyingColorNumbersText->PictureInfo = ActivePictureInfo;
    magnifyingColorNumbersText->color = numbersTextColor;
  }
}

void GameController::UpdateMagnifyingGlass(Vec2 screen) {
  if (!enableMagnifyingGlass || !magnifyingGlass || !magnifyingPictureContent || !ActivePictureInfo) return;
  try {
    Vec2 local;
    // The same local point is used for the picture and for the magnified copy, so both contents
    // must have the same size and pivot.
    if (!pictureContentArea->ScreenPointToLocalPoint(screen, local)) return;
    // Over the finger, raised by the offset.
    RectTransform* parent =
        magnifyingGlass->transform().parent() ? magnifyingGlass->transform().parent()->rect() : nullptr;
    Vec2 at;
    if (parent && parent->ScreenPointToLocalPoint(screen, at))
      magnifyingGlass->anchoredPosition = {at.x, at.y + magnifyingGlassYOffset};
    // The touched point at the centre, at full cell size.
    magnifyingPictureContent->anchoredPosition = {-local.x, -local.y};
    const Vec2 size = magnifyingPictureContent->sizeDelta;
    // Adding half the size moves the origin from the centre to the lower left corner, where cells
    // are counted from. For a content of 1000 with cells of 50, local (-200, 100) becomes (300,
    // 600). A glass of 240 then covers 180 to 420 across, columns 3 to 8, and 480 to 720 upwards,
    // rows 9 to 14.
    const Vec2 p{local.x + size.x / 2, local.y + size.y / 2};
    const Vec2 glass = magnifyingGlass->size();
    const int xCells = ActivePictureInfo->XCells(), yCells = ActivePictureInfo->YCells();
    const float side = size.x / static_cast<float>(xCells);
    auto cx = [&](float x) { return std::clamp(static_cast<int>(std::floor(x / side)), 0, xCells - 1); };
    auto cy = [&](float y) { return std::clamp(static_cast<int>(std::floor(y / side)), 0, yCells - 1); };
    const int startX = cx(p.x - glass.x / 2), endX = cx(p.x + glass.x / 2);
    const int endY = cy(p.y + glass.y / 2), startY = cy(p.y - glass.y / 2);
    if (magnifyingColorNumbersText) UpdateNumbers(*magnifyingColorNumbersText, startX, startY, endX, endY);
    // Its grid lines: the boundaries of the window, reusing the lines it has and taking more when needed.
    size_t used = 0;
    // Lines stay in the magnifier's list between moves, and the pool is asked only when the list
    // runs out. SetActive is needed because an earlier, smaller window may have switched the line
    // off.
    auto line = [&](float pos, bool vertical) {
      if (used == magnifyingGlassGridLines.size())
        magnifyingGlassGridLines.push_back(&TakeGridLine(*magnifyingGlassGridLineContainer));
      SceneObject& l = *magnifyingGlassGridLines[used++];
      l.SetActive(true);
      SetupGridLine(l, pos, vertical);
    };
    for (int x = startX; x <= endX + 1; ++x) line(static_cast<float>(x) * side - gridLineWidth / 2, true);
    for (int y = startY; y <= endY + 1; ++y) line(static_cast<float>(y) * side - gridLineWidth / 2, false);
    // Lines left over from a larger window are hidden but kept: if 14 were used before and 12 now,
    // the last two go off.
    for (size_t i = used; i < magnifyingGlassGridLines.size(); ++i) magnifyingGlassGridLines[i]->SetActive(false);
  } catch (const std::exception& ex) {
    GM_Firebase::LogException(std::string("UpdateMagnifyingGlass: ") + ex.what());
  }
}

// The touch paints first, and win is read afterwards, so the glass depends on the state after this
// cell.
void GameController::OnPictureAreaDragStart(Vec2 screen) {
  ColorPixel(screen);
  if (!enableMagnifyingGlass || !magnifyingGlass || win) return;
  magnifyingGlass->object().SetActive(true);
  magnifyingGlass->transform().SetLocalScale(0.f);
  Tweens::Scale(magnifyingGlass->transform(), Vec3(1, 1, 1), 0.3f).SetEase(Ease::OutElastic);
  // Placing the glass at once keeps it from growing at the spot where the last drag ended.
  UpdateMagnifyingGlass(screen);
}

void GameController::OnPictureAreaDragged(Vec2 screen) {
  ColorPixel(screen);
  // The active state set at the drag's start decides this, so a drag that began without the glass
  // only paints.
  if (magnifyingGlass && magnifyingGlass->object().activeSelf()) UpdateMagnifyingGlass(screen);
}

void GameController::OnPictureAreaDragEnd() {
  if (magnifyingGlass) magnifyingGlass->object().SetActive(false);
}

}  // namespace Quorvale::PixelArt

#pragma once
// Where the board's cells go in the world and how large the camera's view becomes for a board.
#include <algorithm>

namespace Quorvale::ChainsNumber {

struct CN_Vec2 {
  float x = 0, y = 0;
};

struct CN_Layout {
  static constexpr float kMinCamera = 13.799999f;
  static constexpr float kMaxCamera = 36.8f;

  // The cell pitch in world units from the per-object setting in hundredths.
  static float Unit(int sizeOfPoint) { return static_cast<float>(sizeOfPoint) / 100.f; }
  // The board's offset: the board is centred across and a little above the middle.
  static CN_Vec2 Offset(int col, int row, float unit) {
    return {(-static_cast<float>(col) * 0.5f + 0.5f) * unit, (-static_cast<float>(row) * 0.5f + 0.7f) * unit};
  }
  // Row 0 of the file is the top row.
  static CN_Vec2 CellPosition(int x, int y, int col, int row, float unit) {
    const CN_Vec2 o = Offset(col, row, unit);
    return {static_cast<float>(x) * unit + o.x, static_cast<float>(row - 1 - y) * unit + o.y};
  }
  // Wide enough for every column on a portrait screen, clamped.
  static float CameraSize(int col, float screenWidth, float screenHeight, float unit) {
    if (screenWidth <= 0) return kMinCamera;
    const float size = static_cast<float>(col) * screenHeight / screenWidth * 0.55f * unit;
    return std::clamp(size, kMinCamera, kMaxCamera);
  }
  // The least view (half its height) in which the board's rows, cells and a gap included, lie inside
  // the band between `bottom` and `top`: screen heights from the bottom, 0 to 1, of the bottom buttons'
  // upper edge and of the top bar's lower edge. The board sits at +0.2 units of pitch from the centre.
  static float CameraSizeForRows(int row, float unit, float bottom, float top) {
    const float reach = (static_cast<float>(row) * 0.5f + kRowGap) * unit;
    float size = 0;
    if (top > 0.5f) size = std::max(size, (reach + 0.2f * unit) / (2.f * top - 1.f));
    if (bottom < 0.5f) size = std::max(size, (reach - 0.2f * unit) / (1.f - 2.f * bottom));
    return size;
  }
  static constexpr float kRowGap = 0.7f;  // half a cell, and a gap, of pitch beyond the rows' centres
};

}  // namespace Quorvale::ChainsNumber

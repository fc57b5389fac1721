#pragma once
// Where the tubes of a board stand: the camera size and one world position per tube, from the
// tube count, the capacity and the screen's aspect. Pure arithmetic, so the board components and
// the level generator agree on what a board looks like.
#include <vector>

namespace Quorvale::SortBall {

struct SortBallPoint {
  float x = 0.f;
  float y = 0.f;
};

class SortBallLayout {
 public:
  static constexpr float kPaddingTop = 0.7f;   // default `padding_top`
  static constexpr float kHeighOfTube = 1.4f;  // default `heighOfTube`

  // The tube's look the on-screen check assumes: a tube's position is the centre of its bottom
  // ball slot, it is drawn `height` (1.8) per slot tall, and a lifted ball stands one drawn tube
  // height above that slot.
  static constexpr float kTubeHalfWidth = 0.7f;
  static constexpr float kBallRadius = 0.6f;
  static constexpr float kBelowBottomBall = 0.9f;
  static constexpr float kTubeHeightPerSlot = 1.8f;
  // Portrait screens the boards must fit, from 20:9 phones to 3:4 tablets. Narrow screens bound
  // the width, screens at or above 9:16 the height (their camera stops growing there).
  static constexpr float kNarrowestAspect = 0.45f;
  static constexpr float kWidestAspect = 0.75f;

  float cameraSize = 0.f;  // orthographic size: half the visible height, world units
  int perRow = 0;
  std::vector<SortBallPoint> positions;  // one per tube, in list order
  std::vector<int> rowSizes;             // tubes per row, top row first

  // `GetMin()`: 10.8 / (2 * aspect) up to an aspect (width / height) of 0.5625, else 9.6.
  static float BaseSize(float aspect);
  static SortBallLayout Compute(int tubes, int capacity, float aspect, float paddingTop = kPaddingTop,
                                float heighOfTube = kHeighOfTube);

  // Every tube, and a ball lifted from any of them, lies inside the camera's view.
  bool FitsScreen(int capacity, float aspect) const;
  // Fits every screen from kNarrowestAspect to kWidestAspect with the default settings.
  static bool FitsAllScreens(int tubes, int capacity);
};

}  // namespace Quorvale::SortBall

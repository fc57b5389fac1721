#include <gtest/gtest.h>

#include <vector>

#include "games/ballsort/rules/SortBallLayout.hpp"

namespace Quorvale::SortBall {
namespace {

constexpr float kTolerance = 1e-4f;

struct Row {
  int tubes;
  float y;
};

struct LayoutCase {
  int tubes;
  int capacity;
  float aspect;
  float cameraSize;
  std::vector<Row> rows;
};

TEST(SortBallLayout, PlacesRowsAsTheTableGives) {
  const float phone = 1080.f / 1920.f;
  const LayoutCase cases[] = {
      {1, 4, phone, 9.6f, {{1, -2.2857f}}},
      {3, 4, phone, 9.6f, {{3, -2.2857f}}},
      {5, 4, phone, 9.6f, {{5, -2.2857f}}},
      {6, 4, phone, 9.6f, {{5, 1.3333f}, {1, -4.9667f}}},
      {7, 4, phone, 9.6f, {{5, 1.3333f}, {2, -4.9667f}}},
      {8, 4, phone, 13.6f, {{6, 1.3333f}, {2, -4.9667f}}},
      {12, 4, phone, 13.6f, {{7, 1.3333f}, {5, -4.9667f}}},
      {13, 4, phone, 13.6f, {{7, 1.3333f}, {6, -4.9667f}}},
      {14, 4, phone, 13.6f, {{8, 1.3333f}, {6, -4.9667f}}},
      // The zoom-out is capped at 15; the row gap follows the capacity.
      {10, 6, phone, 15.f, {{6, 2.f}, {4, -7.1f}}},
      {9, 3, phone, 12.6f, {{6, 1.f}, {3, -3.9f}}},
      // A taller screen starts from a larger base size.
      {4, 4, 0.5f, 10.8f, {{4, -2.5714f}}},
      {8, 6, 0.5f, 15.f, {{6, 2.f}, {2, -7.1f}}},
  };
  for (const LayoutCase& c : cases) {
    SortBallLayout layout = SortBallLayout::Compute(c.tubes, c.capacity, c.aspect);
    SCOPED_TRACE(testing::Message() << c.tubes << " tubes of " << c.capacity << ", aspect " << c.aspect);
    EXPECT_NEAR(layout.cameraSize, c.cameraSize, kTolerance);
    ASSERT_EQ(layout.rowSizes.size(), c.rows.size());
    ASSERT_EQ(layout.positions.size(), static_cast<size_t>(c.tubes));
    size_t tube = 0;
    for (size_t r = 0; r < c.rows.size(); ++r) {
      ASSERT_EQ(layout.rowSizes[r], c.rows[r].tubes);
      const int k = c.rows[r].tubes;
      for (int j = 0; j < k; ++j, ++tube) {
        EXPECT_NEAR(layout.positions[tube].x, static_cast<float>(2 * j + 1 - k), kTolerance) << "tube " << tube;
        EXPECT_NEAR(layout.positions[tube].y, c.rows[r].y, kTolerance) << "tube " << tube;
      }
    }
  }
}

TEST(SortBallLayout, BaseSizeFollowsTheScreenAspect) {
  EXPECT_NEAR(SortBallLayout::BaseSize(1080.f / 1920.f), 9.6f, kTolerance);
  EXPECT_NEAR(SortBallLayout::BaseSize(1080.f / 2160.f), 10.8f, kTolerance);
  EXPECT_NEAR(SortBallLayout::BaseSize(1200.f / 1920.f), 9.6f, kTolerance);
}

TEST(SortBallLayout, FourTubesOfFourStandInOneCentredRow) {
  SortBallLayout layout = SortBallLayout::Compute(4, 4, 1080.f / 1920.f);
  const float xs[] = {-3.f, -1.f, 1.f, 3.f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(layout.positions[i].x, xs[i]);
    EXPECT_NEAR(layout.positions[i].y, -2.2857f, kTolerance);
  }
}

TEST(SortBallLayout, GrowingFromSevenToEightTubesWidensTheRowsAndZoomsOut) {
  const float phone = 1080.f / 1920.f;
  SortBallLayout seven = SortBallLayout::Compute(7, 5, phone);
  SortBallLayout eight = SortBallLayout::Compute(8, 5, phone);
  EXPECT_EQ(seven.rowSizes, (std::vector<int>{5, 2}));
  EXPECT_EQ(eight.rowSizes, (std::vector<int>{6, 2}));
  EXPECT_NEAR(seven.cameraSize, 9.6f, kTolerance);
  EXPECT_NEAR(eight.cameraSize, 14.6f, kTolerance);
}

struct FitCase {
  int tubes;
  int capacity;
  bool fits;
};

TEST(SortBallLayout, KnowsWhichBoardsFitEveryScreen) {
  const FitCase cases[] = {
      {4, 6, true},  // one row has room for the tallest tubes
      {5, 4, true},   {6, 4, true},
      {6, 5, false},                  // two rows without the zoom-out: the top row's lifted ball leaves the screen
      {7, 5, false},  {8, 6, true},   // eight and more zoom out
      {8, 7, false},                  // ... but only up to a camera size of 15
      {12, 6, true},  {13, 3, true},  // seven to a row is the widest a 20:9 phone shows
      {13, 2, false},                 // short tubes zoom out too little for seven
      {14, 4, false},                 // eight to a row is too wide for a 20:9 phone at any zoom
  };
  for (const FitCase& c : cases)
    EXPECT_EQ(SortBallLayout::FitsAllScreens(c.tubes, c.capacity), c.fits) << c.tubes << " tubes of " << c.capacity;
}

}  // namespace
}  // namespace Quorvale::SortBall

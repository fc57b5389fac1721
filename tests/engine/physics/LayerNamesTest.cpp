// The program's one table of layer names: what games register, what is refused, and how the physics
// world sees it.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/physics/LayerNames.hpp"
#include "engine/physics/Physics2D.hpp"

namespace physicstest {
namespace {

using engine::LayerNames;
using engine::Log;
using engine::Physics2D;

class LayerNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LayerNames::Reset();
    Physics2D::Reset();
    Log::StartCapture();
  }
  void TearDown() override {
    Log::StopCapture();
    LayerNames::Reset();
    Physics2D::Reset();
  }
};

TEST_F(LayerNamesTest, GamesShareALayerByNameAndTheWorldSeesItAfterAReset) {
  EXPECT_TRUE(LayerNames::Register("shooter", {{9, "Enemy"}}).empty());
  // A second game naming the same layer alike is that same layer, not a conflict.
  EXPECT_TRUE(LayerNames::Register("monkey", {{9, "Enemy"}, {12, "Rescue"}, {13, "Rope"}}).empty());
  EXPECT_TRUE(LayerNames::Conflicts().empty());
  Physics2D::Reset();  // a scene's fresh world keeps the program's names
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 9);
  EXPECT_EQ(Physics2D::NameToLayer("Rope"), 13);
  EXPECT_EQ(Physics2D::LayerToName(12), "Rescue");
  EXPECT_EQ(Physics2D::GetMask({"Enemy", "Rope", "UI"}), (1 << 9) | (1 << 13) | (1 << 5));
  EXPECT_EQ(Physics2D::LayerToName(20), "");

  // A world's own rename lasts until that world is reset.
  Physics2D::SetLayerName(12, "Local");
  EXPECT_EQ(Physics2D::NameToLayer("Local"), 12);
  EXPECT_EQ(Physics2D::NameToLayer("Rescue"), -1);
  Physics2D::Reset();
  EXPECT_EQ(Physics2D::NameToLayer("Rescue"), 12);
  EXPECT_EQ(Physics2D::NameToLayer("Local"), -1);
}

TEST_F(LayerNamesTest, DisagreementsAreRefusedNamingBothOwners) {
  ASSERT_TRUE(LayerNames::Register("shooter", {{9, "Enemy"}}).empty());
  struct Case {
    int layer;
    const char* name;
    const char* expected;  // the refusal, after "layer names: "
  };
  const Case cases[] = {
      {9, "Foe", "monkey names layer 9 \"Foe\", but shooter named it \"Enemy\""},
      {10, "Enemy", "monkey gives \"Enemy\" layer 10, but shooter gave it layer 9"},
      {5, "Rescue", "monkey names layer 5 \"Rescue\", but engine named it \"UI\""},
      {14, "Water", "monkey gives \"Water\" layer 14, but engine gave it layer 4"},
      {32, "Far", "monkey names layer 32 \"Far\", but layers are 0 to 31"},
      {-1, "Below", "monkey names layer -1 \"Below\", but layers are 0 to 31"},
      {15, "", "monkey gives layer 15 an empty name"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> refused = LayerNames::Register("monkey", {{c.layer, c.name}});
    ASSERT_EQ(refused.size(), 1u) << c.expected;
    EXPECT_EQ(refused[0], std::string("layer names: ") + c.expected);
    EXPECT_TRUE(Log::Contains(c.expected)) << c.expected;
  }
  EXPECT_EQ(LayerNames::Conflicts().size(), std::size(cases));
  // What was refused was not taken; the table is as the first owner left it.
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 9);
  EXPECT_EQ(Physics2D::LayerToName(10), "");
  EXPECT_EQ(Physics2D::LayerToName(5), "UI");
  EXPECT_EQ(Physics2D::NameToLayer("Foe"), -1);

  // One bad entry does not stop the good ones of the same call.
  auto refused = LayerNames::Register("glassdrop", {{8, "Ball"}, {9, "Ball"}, {11, "Carrier"}});
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("glassdrop names layer 9 \"Ball\", but shooter named it \"Enemy\""), std::string::npos);
  EXPECT_EQ(Physics2D::NameToLayer("Ball"), 8);
  EXPECT_EQ(Physics2D::NameToLayer("Carrier"), 11);
}

}  // namespace
}  // namespace physicstest

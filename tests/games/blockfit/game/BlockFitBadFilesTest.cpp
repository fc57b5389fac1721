// Files the game cannot use: each is named in a logged error; a bad tutorial gives a returning
// player's start, a bad catalogue goes back to the hub with nothing built and nothing stored.
#include <fstream>

#include "engine/core/Log.hpp"
#include "tests/games/blockfit/game/BlockFitGameFixture.hpp"

namespace blockfittest {
namespace {

namespace fs = std::filesystem;

// Works on a copy of the resources, so tests can spoil or delete files while the shipped ones stay
// as they are.
class BlockFitBadFiles : public BlockFitGameFixture {
 protected:
  void SetUp() override {
    BlockFitGameFixture::SetUp();
    // A resource folder of the game's own files, some of them then spoilt.
    res_ = temp_->path() / "res";
    const fs::path real = HUB_TEST_RESOURCES;
    for (const char* dir : {"BlockPuzzle", "fonts", "sounds/blockfit"}) {
      fs::create_directories(res_ / dir);
      // Overwriting matters when SetUp() runs again over the same folder: a file spoilt earlier
      // gets its real content back, and a removed one returns.
      fs::copy(real / dir, res_ / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Must come before Start(), or the game would read the real files instead of the spoilt
    // copies.
    engine::Paths::SetResourceDir(res_);
  }
  void Write(const std::string& path, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed when the statement ends and the game
    // can read the whole text at once.
    std::ofstream(res_ / path, std::ios::binary | std::ios::trunc) << text;
  }
  fs::path res_;
};

TEST_F(BlockFitBadFiles, ABadTutorialIsNamedAndTheGameStartsWithoutIt) {
  struct Case {
    const char* name;
    const char* file;  // spoilt, or removed when `text` is null
    const char* text;
    const char* named;
  };
  const char* shortMap = R"({"layers": [{"data": [0, 0, 0]}]})";
  const char* typedMap = R"({"height": "ten", "layers": []})";
  for (Case c :
       {Case{"map missing", "BlockPuzzle/Tutorial/tutorial1.json", nullptr, "BlockPuzzle/Tutorial/tutorial1"},
        Case{"map mistyped", "BlockPuzzle/Tutorial/tutorial1.json", typedMap, "BlockPuzzle/Tutorial/tutorial1"},
        Case{"map short of 100 values", "BlockPuzzle/Tutorial/tutorial1.json", shortMap,
             "BlockPuzzle/Tutorial/tutorial1"},
        Case{"record not JSON", "BlockPuzzle/Tutorial/Tutorial.json", "{", "BlockPuzzle/Tutorial/Tutorial"}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh start inside one test. The framework also calls SetUp() and
    // TearDown() around the body, so both must bear repeated calls.
    SetUp();
    if (c.text)
      Write(c.file, c.text);
    else
      fs::remove(res_ / c.file);
    // Capture begins before Start() because the errors are logged while the game opens.
    engine::Log::StartCapture();
    Start(std::nullopt);  // a first run
    auto lines = engine::Log::StopCapture();
    bool named = false;
    for (const auto& l : lines)
      named = named || (l.level == engine::LogLevel::Error && l.text.find(c.named) != std::string::npos);
    EXPECT_TRUE(named);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Store::GetInt("Block Puz", -1), 0) << "the first run is still marked";
    EXPECT_EQ(Find("Hand"), nullptr);
    EXPECT_EQ(Find("TutorialOb"), nullptr);
    EXPECT_EQ(BlockFitDriver::Waiting().size(), 3u) << "a returning player's deal";
    EXPECT_EQ(BlockFitDriver::Board().board.TakenCount(), 0);
    TearDown();
  }
}

TEST_F(BlockFitBadFiles, ABadCatalogueGoesBackToTheHubWithNothingBuilt) {
  // A list without shapes, text that isn't JSON, and a shape 9 wide with no rows.
  for (const char* text : {"{\"datas\": []}", "not json", "{\"datas\": [{\"W\": 9, \"H\": 1, \"board\": []}]}"}) {
    SCOPED_TRACE(text);
    SetUp();
    Write("BlockPuzzle/Shapes.json", text);
    int homes = 0;
    // Set after SetUp() and before Start(). The lambda refers to a local of this pass, which lives
    // until after TearDown().
    Quorvale::HubServices::action = [&homes] { ++homes; };
    engine::Log::StartCapture();
    Start(std::nullopt);
    EXPECT_TRUE(engine::Log::Contains("BlockPuzzle/Shapes"));
    engine::Log::StopCapture();
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(Find("Square_0_0"), nullptr);
    EXPECT_EQ(Find("Slot0/Shape"), nullptr);
    // Asks for the key itself, since a first run that goes ahead stores 0 there.
    EXPECT_FALSE(engine::Store::HasKey("Block Puz")) << "nothing stored";
    TearDown();
  }
}

}  // namespace
}  // namespace blockfittest

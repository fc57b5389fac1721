// The flag table: strict values, a message that names the flag, and --help listing every flag.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/device/MediaServices.hpp"

namespace {

namespace fs = std::filesystem;

// Runs made-up command lines through the engine's option parser inside the test process and judges
// the outcome, the text written to stderr and the options filled in. A helper turns a list of
// words into an argument vector and hands all three back together, and the tests are mostly tables
// fed through it. The camera, permission and share flags also write to process-wide settings,
// which outlast a parse. The test of those flags therefore depends on the order of its steps and
// resets the settings at its end.
struct Parsed {
  bool ok = false;
  engine::AppOptions options;
  std::string message;
};

// The words come by value because argv needs writable characters that stay put during the call. A
// test can pass its own config to add flags; the default is an empty one.
Parsed Parse(std::vector<std::string> words, const engine::AppConfig& config = {}) {
  // Goes in before the data() pointers are taken: an insert afterwards could move the strings and
  // leave argv pointing at dead memory.
  words.insert(words.begin(), "hub");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  Parsed p;
  // GoogleTest allows one stderr capture at a time, so this start must be paired with the
  // GetCapturedStderr below, which also ends the capture.
  testing::internal::CaptureStderr();
  p.ok = engine::ParseOptions(static_cast<int>(argv.size()), argv.data(), config, p.options);
  p.message = testing::internal::GetCapturedStderr();
  return p;
}

// Shared by two tests that search differently: the first accepts the flag anywhere in the message,
// the device test wants it at the very start. For a stray word, the word itself stands in for the
// flag.
struct Refused {
  std::vector<std::string> args;
  std::string flag;  // the message must name it
};

TEST(CommandLineTest, BadValuesAreRefusedNamingTheFlag) {
  std::string dir = fs::temp_directory_path().string();
  // Values sit just past a limit or end in junk: 18446744073709551616 is 2^64, one more than 64
  // bits hold, and "0.02s" starts as a good number. A flag that needs a value must not swallow the
  // next flag, hence "--data-dir --headless". /dev/null exists but is not a folder, while
  // --timings is refused for being given one.
  const std::vector<Refused> cases = {
      {{"--size", "540x960junk"}, "--size"},
      {{"--size", "540x"}, "--size"},
      {{"--size", "x960"}, "--size"},
      {{"--size", "-540x960"}, "--size"},
      {{"--size", "10x10"}, "--size"},
      {{"--size", "99999999999x960"}, "--size"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--frames", "1e3"}, "--frames"},
      {{"--frames", "-5"}, "--frames"},
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--dt", "1e-30"}, "--dt"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "inf"}, "--dt"},
      {{"--dt", "2"}, "--dt"},
      {{"--dt", "0.02s"}, "--dt"},
      {{"--resources", "/no/such/folder"}, "--resources"},
      {{"--resources", "/dev/null"}, "--resources"},
      {{"--timings", dir}, "--timings"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", "--headless"}, "--data-dir"},
      {{"--check-template"}, "--check-template"},
      {{"--no-such-flag"}, "--no-such-flag"},
      {{"--headless", "stray"}, "stray"},
  };
  for (const Refused& c : cases) {
    Parsed p = Parse(c.args);
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    // EXPECT rather than ASSERT, so one wrong case does not hide those after it.
    EXPECT_FALSE(p.ok) << shown;
    EXPECT_NE(p.message.find(c.flag), std::string::npos) << shown << "-> " << p.message;
  }
}

TEST(CommandLineTest, GoodValuesAreRead) {
  // The seed is 2^64 - 1, the largest that fits and one below the refused value above. Zero frames
  // is a legal count although -5 is not.
  Parsed p = Parse({"--size", "720x1280", "--seed", "18446744073709551615", "--frames", "0", "--dt", "0.02",
                    "--resources", fs::temp_directory_path().string(), "--data-dir", "d"});
  ASSERT_TRUE(p.ok) << p.message;
  EXPECT_EQ(p.options.width, 720);
  EXPECT_EQ(p.options.height, 1280);
  EXPECT_TRUE(p.options.seedSet);
  EXPECT_EQ(p.options.seed, 18446744073709551615ull);
  EXPECT_EQ(p.options.frames, 0);
  EXPECT_FLOAT_EQ(p.options.dt, 0.02f);
  EXPECT_EQ(p.options.dataDir, "d");
  EXPECT_FALSE(p.options.headless);
}

TEST(CommandLineTest, NumbersArePlainDecimals) {
  // Spellings that C's own number parsing would take in whole or in part: "0x1p-6" is 1/64 =
  // 0.015625, and " 0.02" has only a leading space. They are refused for their form, so swapping
  // in strtof alone would break this test.
  for (const char* dt : {"1e-2", "-0", "+0.02", ".02", "0.02.", "0x1p-6", " 0.02"}) {
    Parsed p = Parse({"--dt", dt});
    EXPECT_FALSE(p.ok) << dt;
    EXPECT_NE(p.message.find("--dt"), std::string::npos) << dt << " -> " << p.message;
  }
  Parsed p = Parse({"--dt", "0.0166667"});
  ASSERT_TRUE(p.ok) << p.message;
  EXPECT_FLOAT_EQ(p.options.dt, 0.0166667f);
}

// The device stand-ins' settings: each key once, no empty item, share targets only by known names and
// all or none only alone. A refused value names its flag and leaves the stand-in as it was.
TEST(CommandLineTest, DeviceFlagsAreReadStrictly) {
  using engine::CameraCapture;
  using engine::Permissions;
  using engine::ShareTargets;
  // A folder that exists, so the repeated "folder=" case fails for the repeat and not for a
  // missing path.
  const std::string dir = fs::temp_directory_path().string();
  // Many cases begin with items that are good alone. Applying items while reading them would show:
  // "storage=0,photos=1,storage=1" would switch photos on before reaching the repeat.
  // "twitter+Twitter" is a repeat because target names ignore case, yet "All" is refused since all
  // and none do not.
  const std::vector<Refused> cases = {
      {{"--camera", "devices=1,devices=2"}, "--camera"},
      {{"--camera", "rotation=90,devices=1,rotation=0"}, "--camera"},
      {{"--camera", "devices=1,,rotation=0"}, "--camera"},
      {{"--camera", ",,,,"}, "--camera"},
      {{"--camera", "folder=" + dir + ",folder=" + dir}, "--camera"},
      {{"--camera", "=1"}, "--camera"},
      {{"--permissions", "camera=0,camera=1"}, "--permissions"},
      {{"--permissions", "storage=0,photos=1,storage=1"}, "--permissions"},
      {{"--permissions", "camera=0,"}, "--permissions"},
      {{"--permissions", ",,,,"}, "--permissions"},
      {{"--share-apps", "ALL"}, "--share-apps"},
      {{"--share-apps", "NONE"}, "--share-apps"},
      {{"--share-apps", "All"}, "--share-apps"},
      {{"--share-apps", "all+none"}, "--share-apps"},
      {{"--share-apps", "twitter+all"}, "--share-apps"},
      {{"--share-apps", "none+instagram"}, "--share-apps"},
      {{"--share-apps", "myspace"}, "--share-apps"},
      {{"--share-apps", "twitter+anything"}, "--share-apps"},
      {{"--share-apps", "twitter+twitter"}, "--share-apps"},
      {{"--share-apps", "twitter+Twitter"}, "--share-apps"},
      {{"--share-apps", "+twitter"}, "--share-apps"},
  };
  // Sets the state each refusal must leave alone. The numbers differ from those in the bad cases:
  // three devices against 1 or 2, rotation 90 against a final 0.
  ASSERT_TRUE(Parse({"--camera", "devices=3,rotation=90", "--permissions", "photos=0", "--share-apps", "twitter"}).ok);
  for (const Refused& c : cases) {
    Parsed p = Parse(c.args);
    EXPECT_FALSE(p.ok) << c.args[0] << " " << c.args[1];
    // rfind with start position 0 can match only at the beginning, so the message must open with
    // "--camera: " or its like.
    EXPECT_EQ(p.message.rfind(c.flag + ": ", 0), 0u) << c.args[1] << " -> " << p.message;
    EXPECT_EQ(CameraCapture::devices().size(), 3u) << c.args[1];
    EXPECT_EQ(CameraCapture::rotationSetting(), 90) << c.args[1];
    EXPECT_TRUE(Permissions::Has(Permissions::Kind::Camera)) << c.args[1];
    EXPECT_FALSE(Permissions::Has(Permissions::Kind::Photos)) << c.args[1];
    EXPECT_TRUE(ShareTargets::Installed("twitter")) << c.args[1];
    EXPECT_FALSE(ShareTargets::Installed("instagram")) << c.args[1];
  }

  struct Good {
    std::vector<std::string> args;
    bool twitter, instagram;
  };
  // Each accepted list replaces the one before: "none" clears what "all" set, and "instagram"
  // alone leaves twitter out.
  const std::vector<Good> good = {
      {{"--share-apps", "all"}, true, true},
      {{"--share-apps", "none"}, false, false},
      {{"--share-apps", "instagram"}, false, true},
      {{"--share-apps", "Twitter+instagram"}, true, true},
  };
  for (const Good& g : good) {
    Parsed p = Parse(g.args);
    ASSERT_TRUE(p.ok) << g.args[1] << " -> " << p.message;
    EXPECT_EQ(ShareTargets::Installed("twitter"), g.twitter) << g.args[1];
    EXPECT_EQ(ShareTargets::Installed("instagram"), g.instagram) << g.args[1];
  }
  // Turns the earlier settings round: no devices instead of three, camera refused and photos
  // granted again.
  Parsed p =
      Parse({"--camera", "devices=0,rotation=359,folder=" + dir, "--permissions", "camera=0,storage=1,photos=1"});
  ASSERT_TRUE(p.ok) << p.message;
  EXPECT_TRUE(CameraCapture::devices().empty());
  EXPECT_EQ(CameraCapture::rotationSetting(), 359);
  EXPECT_EQ(CameraCapture::folderSetting(), dir);
  EXPECT_FALSE(Permissions::Has(Permissions::Kind::Camera));
  EXPECT_TRUE(Permissions::Has(Permissions::Kind::Photos));
  // These settings belong to the process, not to the parsed options, so they would otherwise carry
  // over into later tests.
  CameraCapture::Reset();
  Permissions::Reset();
  ShareTargets::Reset();
}

TEST(CommandLineTest, HeadlessIsDecidedOnceFromTheFlags) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
  };
  // A script implies headless, but --window takes that back.
  const std::vector<Case> cases = {
      {{}, false},
      {{"--headless"}, true},
      {{"--script", "s.txt"}, true},
      {{"--script", "s.txt", "--window"}, false},
      // Checking files opens neither a window nor a sound device.
      {{"--check-template", "a", "b"}, true},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    ASSERT_TRUE(p.ok) << p.message;
    EXPECT_EQ(p.options.headless, c.headless) << (c.args.empty() ? "" : c.args[0]);
  }
  // The template list runs up to the next flag: a and b are collected, then --frames is read as
  // usual with its 3.
  Parsed p = Parse({"--check-template", "a", "b", "--frames", "3"});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.options.checkTemplates, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.options.frames, 3);
}

TEST(CommandLineTest, TheProgramsOwnFlagsJoinTheTable) {
  engine::AppConfig config;
  std::string seen;
  // The handler reports success by an empty string and failure by the reason. It holds `seen` by
  // reference, so this config must not be parsed with after the test's locals are gone.
  config.extraFlags.push_back({"--ads", "SPEC", "advertisements", [&seen](engine::AppOptions&, const std::string& v) {
                                 seen = v;
                                 return v == "bad" ? std::string("cannot read bad") : std::string();
                               }});
  EXPECT_TRUE(Parse({"--ads", "fill=1"}, config).ok);
  EXPECT_EQ(seen, "fill=1");
  Parsed bad = Parse({"--ads", "bad"}, config);
  EXPECT_FALSE(bad.ok);
  // The handler returned only "cannot read bad"; the flag's name in front comes from the parser.
  EXPECT_NE(bad.message.find("--ads: cannot read bad"), std::string::npos) << bad.message;

  std::string help = engine::FlagsHelp("hub", config);
  // The two spaces before and the one after pin a whole entry, so a flag whose name merely begins
  // another's cannot pass for it. Flags without a value have no value word.
  for (const engine::AppFlag& f : engine::EngineFlags())
    EXPECT_NE(help.find("  " + f.name + (f.value.empty() ? "" : " " + f.value) + " "), std::string::npos) << f.name;
  EXPECT_NE(help.find("  --ads SPEC "), std::string::npos);
  EXPECT_EQ(Parse({"--help"}).options.help, engine::AppOptions::Help::Flags);
  EXPECT_EQ(Parse({"-h"}).options.help, engine::AppOptions::Help::Flags);
  EXPECT_EQ(Parse({"--help-script"}).options.help, engine::AppOptions::Help::Script);
}

}  // namespace

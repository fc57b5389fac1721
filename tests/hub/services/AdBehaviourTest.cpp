// `--ads SPEC` read strictly: every setting a plain decimal in range or a known word, each key once,
// no empty item; `fail=all` and `fail=none` only alone. A refused text names what is wrong.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hub/services/AdService.hpp"

namespace {
using Quorvale::AdBehaviour;
using Quorvale::AdKind;

// Each refused spec must both yield no value and leave a reason in the error string. The checks
// are non-fatal, so one run reports every row that fails.
TEST(AdBehaviourTest, BadSpecsAreRefusedNamingTheSetting) {
  struct Case {
    std::string spec, named;  // the reason must hold `named`
  };
  // Many rows hold a value that would be in range but is written in a refused form: `1e-1` equals
  // 0.1, and `-0` equals the accepted `0`. Others are plain decimals just out of range:
  // `duration=3601` fails where 3600 passes, and `delay=0.001` fails although both 0 and 0.01
  // pass.
  const std::vector<Case> cases = {
      {"fill=-0", "fill"},
      {"fill=-0.5", "fill"},
      {"fill=+0.5", "fill"},
      {"fill=1.5", "fill"},
      {"fill=1e-1", "fill"},
      {"fill=.5", "fill"},
      {"fill=5.", "fill"},
      {"fill= 0.5", "fill"},
      {"fill=0x1", "fill"},
      {"fill=nan", "fill"},
      {"fill=", "fill"},
      {",,,,", "empty"},
      {"fill=1,", "empty"},
      {",fill=1", "empty"},
      {"fill=1,,delay=0", "empty"},
      {"fill=0.5,fill=0.7", "fill"},
      {"delay=1,close=auto,delay=2", "delay"},
      {"fill", "fill"},
      {"=1", "=1"},
      {"duration=1e-45", "duration"},
      {"duration=0", "duration"},
      {"duration=0.001", "duration"},
      {"duration=3601", "duration"},
      {"duration=inf", "duration"},
      {"delay=0.001", "delay"},
      {"delay=-1", "delay"},
      {"delay=99999999", "delay"},
      {"skip=1e3", "skip"},
      {"skip=0.009", "skip"},
      {"fail=all+none", "fail"},
      {"fail=all+banner", "fail"},
      {"fail=rewarded+none", "fail"},
      {"fail=ALL", "ALL"},
      {"fail=None", "None"},
      {"fail=", "fail"},
      {"fail=rewarded+", "fail"},
      {"fail=banner+banner", "banner"},
      {"fail=interstitial+full", "interstitial"},
      {"fail=popup", "popup"},
      {"close=Auto", "close"},
      {"colour=red", "colour"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AdBehaviour::Parse(c.spec, &error).has_value()) << c.spec;
    // The search is case-sensitive, so for `fail=ALL` the reason must quote the word as typed, and
    // for `=1` it must quote the item that has no key.
    EXPECT_NE(error.find(c.named), std::string::npos) << c.spec << " -> " << error;
  }
}

TEST(AdBehaviourTest, GoodSpecsAreReadWhole) {
  struct Case {
    std::string spec;
    double fill;
    float delay, duration, skip;
    std::set<AdKind> fail;
  };
  // Settings a spec leaves out are compared with a default-constructed object, so changing a
  // default needs no edit in this table.
  const AdBehaviour d;
  const std::set<AdKind> every = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen};
  // The rows also fix the inclusive ends, such as 0.01 and 3600 for duration. `full` stands for
  // Interstitial and `open` for AppOpen; the kinds land in a set, so their order in the spec
  // doesn't matter.
  const std::vector<Case> cases = {
      {"", d.fill, d.delay, d.duration, d.skipAfter, {}},
      {"fill=0", 0, d.delay, d.duration, d.skipAfter, {}},
      {"fill=1,delay=0,skip=0", 1, 0, d.duration, 0, {}},
      {"fill=0.25,delay=0.01,duration=3600,skip=2", 0.25, 0.01f, 3600, 2, {}},
      {"duration=0.01,delay=3600", d.fill, 3600, 0.01f, d.skipAfter, {}},
      {"fail=all", d.fill, d.delay, d.duration, d.skipAfter, every},
      {"fail=none", d.fill, d.delay, d.duration, d.skipAfter, {}},
      {"fail=rewarded+banner", d.fill, d.delay, d.duration, d.skipAfter, {AdKind::Rewarded, AdKind::Banner}},
      {"fail=full+open", d.fill, d.delay, d.duration, d.skipAfter, {AdKind::Interstitial, AdKind::AppOpen}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto b = AdBehaviour::Parse(c.spec, &error);
    // Fatal, because the lines below dereference the result; the first refused spec ends the test
    // and leaves later rows unchecked.
    ASSERT_TRUE(b.has_value()) << c.spec << " -> " << error;
    EXPECT_DOUBLE_EQ(b->fill, c.fill) << c.spec;
    EXPECT_FLOAT_EQ(b->delay, c.delay) << c.spec;
    EXPECT_FLOAT_EQ(b->duration, c.duration) << c.spec;
    EXPECT_FLOAT_EQ(b->skipAfter, c.skip) << c.spec;
    EXPECT_EQ(b->fail, c.fail) << c.spec;
  }
  // Called without an error pointer, which shows that the second argument is optional.
  auto manual = AdBehaviour::Parse("close=manual");
  ASSERT_TRUE(manual);
  EXPECT_FALSE(manual->autoClose);
  EXPECT_TRUE(manual->closeSet);
}

}  // namespace

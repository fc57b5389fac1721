#pragma once
// The closing check of every game's repeat test: no two levels share a canonical form
// (tools/common/LevelRepeats.hpp); a failure names the groups, "3 / 16, 18 / 26".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/common/LevelRepeats.hpp"

namespace levelrepeats {

// `forms`: each level's number and form; `what` names the levels in the message ("stages").
inline void ExpectNone(const std::vector<std::pair<int, std::string>>& forms, const std::string& what = "levels") {
  const auto groups = FindRepeats(forms);
  EXPECT_TRUE(groups.empty()) << RepeatCount(groups) << " " << what << " repeat another: " << Describe(groups);
}

}  // namespace levelrepeats

/*
 * Checks that reset callbacks run in the order their keys were first added, and that a repeated
 * key swaps the callback in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StaticResets.hpp"

namespace {

TEST(StaticResets, RunsEveryResetOnceInOrderAndAKeyReplacesItsEntry) {
  engine::StaticResets::Clear();
  std::vector<std::string> ran;
  engine::StaticResets::Add("a", [&] { ran.push_back("a1"); });
  engine::StaticResets::Add("b", [&] { ran.push_back("b"); });
  engine::StaticResets::Add("a", [&] { ran.push_back("a2"); });  // registering again must not run twice
  engine::StaticResets::RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"a2", "b"}));
  EXPECT_TRUE(engine::StaticResets::Has("b"));
  EXPECT_FALSE(engine::StaticResets::Has("c"));
  // The callbacks hold ran by reference and must not outlive it.
  engine::StaticResets::Clear();
}

}  // namespace

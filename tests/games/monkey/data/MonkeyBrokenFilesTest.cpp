// Broken level records and templates are refused with a reason before anything is built from them.
#include <gtest/gtest.h>

#include "games/monkey/LevelTemplate.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

// A failed read is only a non-fatal expectation, so the text is still returned and the calling
// test goes on to its remaining cases.
std::string Fixture(const std::string& name) {
  bool ok = false;
  std::string text = ReadText(std::string(HUB_TEST_SOURCE_DIR) + "/fixtures/" + name, &ok);
  EXPECT_TRUE(ok) << name;
  return text;
}

// Why the pair cannot be played, or empty.
std::string Refusal(const std::string& record, const std::string& layout) {
  // The record goes first because the layout is checked against the level read from it; each early
  // return also keeps an absent value from being dereferenced.
  const auto l = ReadLevel(record);
  if (!l.value) return "record: " + l.error;
  if (std::string e = Validate(*l.value, kBackgrounds); !e.empty()) return "record: " + e;
  // The name passed here is the one the expected reasons quote, as in "Level 1.json: not valid
  // JSON".
  const auto t = ReadTemplateText(layout, "Level 1.json");
  if (!t.value) return "template: " + t.error;
  // This result carries no "record: " or "template: " prefix, and when it is empty the pair has
  // passed all four checks.
  return Validate(t.value->layout, *l.value);
}

TEST(MonkeyBrokenFiles, EachFixtureIsRefusedWithItsReason) {
  const std::string goodRecord = ReadText(RecordPath(HUB_TEST_RESOURCES, 1));
  const std::string goodTemplate = ReadText(TemplatePath(HUB_TEST_RESOURCES, 1));
  // Each case swaps one half of this pair for a fixture, so the pair itself must pass or a refusal
  // could come from the unchanged half.
  ASSERT_EQ(Refusal(goodRecord, goodTemplate), "");
  struct Case {
    std::string record, layout, reason;
  } cases[] = {
      {Fixture("record_no_target.json"), goodTemplate, "rescueTarget"},
      {Fixture("record_unlisted_background.json"), goodTemplate, "background"},
      {Fixture("record_truncated.json"), goodTemplate, "not a JSON object"},
      {goodRecord, Fixture("template_two_trapped.json"), "trapped"},
      {goodRecord, Fixture("template_end_inside_block.json"), "covers a rope point"},
      {goodRecord, Fixture("template_saw_without_radius.json"), "the saw 'Saw 1' has no circle collider"},
      // Strict: one field, entry or reference that fails refuses the whole template, named.
      {goodRecord, Fixture("template_unknown_part.json"),
       "Level 1.json: Level 1/Rockets: components[0] Rockets: unknown component type 'Rockets'"},
      {goodRecord, Fixture("template_bad_field.json"), "RinkMovement.speed: expected a number"},
      {goodRecord, Fixture("template_dangling_reference.json"), "GameController.rope"},
      {goodRecord, Fixture("template_truncated.json"), "Level 1.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::string why = Refusal(c.record, c.layout);
    // The reason need only be part of the message; an accepted pair gives an empty string, which
    // contains none of these reasons and so fails.
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace Quorvale::Monkey

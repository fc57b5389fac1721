/*
 * Reads the tile catalogue from JSON and translates openings between letters and side arrays.
 * Parse accepts a catalogue only as a whole: kinds in type order, then four start and four finish
 * templates, each opening on the side of its own index. That order is what lets Kind use a type
 * directly as an index and lets EndTemplateIndex answer with a side.
 */
#include "games/rollball/rules/RB_TileCatalogue.hpp"

#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::RollBall {

namespace {
// A letter's position is its side index, so this order must stay in step with Openings: L 0, U 1,
// R 2, D 3.
constexpr std::string_view kSides = "LURD";
}

// "LR" gives {1, 0, 1, 0}. Empty text is valid and means closed on every side, a repeated letter
// changes nothing, and lower case is refused.
std::optional<Openings> RB_TileCatalogue::ParseOpenings(std::string_view text) {
  Openings open{0, 0, 0, 0};
  for (char c : text) {
    const size_t side = kSides.find(c);
    if (side == std::string_view::npos) return std::nullopt;
    open[side] = 1;
  }
  return open;
}

// Letters come out in side order whatever order they were read in: "RL" parsed and written again
// is "LR".
std::string RB_TileCatalogue::OpeningText(const Openings& open) {
  std::string text;
  for (size_t i = 0; i < 4; ++i)
    if (open[i]) text += kSides[i];
  return text;
}

// Types 2 to 6 have no template and give -1; type 9 gives 9 - 7 = 2, the template that opens to
// the right.
int RB_TileCatalogue::EndTemplateIndex(int type) {
  if (type == 1) return 0;
  if (type >= 7 && type <= 10) return type - 7;
  return -1;
}

// The pointer leads into kinds, so it holds only while the catalogue lives and that vector is not
// changed. The negative test must precede the cast, which would wrap.
const RB_TileKind* RB_TileCatalogue::Kind(int type) const {
  if (type < 0 || static_cast<size_t>(type) >= kinds.size()) return nullptr;
  return &kinds[static_cast<size_t>(type)];
}

std::optional<RB_TileCatalogue> RB_TileCatalogue::Parse(std::string_view text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<RB_TileCatalogue> {
    if (error) *error = why;
    return std::nullopt;
  };
  nlohmann::json tree = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (tree.is_discarded() || !tree.is_object()) return fail("not a JSON object");
  // A missing key reads as an empty array and is then refused by the size checks below. The
  // references keep the returned temporaries alive.
  const auto& kinds = tree.value("kinds", nlohmann::json::array());
  const auto& start = tree.value("start", nlohmann::json::array());
  const auto& finish = tree.value("finish", nlohmann::json::array());
  if (!kinds.is_array() || kinds.empty()) return fail("no tile kinds");
  if (!start.is_array() || start.size() != 4 || !finish.is_array() || finish.size() != 4)
    return fail("start and finish need four templates each");
  RB_TileCatalogue c;
  try {
    for (const auto& k : kinds) {
      RB_TileKind kind;
      kind.type = engine::ReadNumberOr(k, "type", -1);
      // The type must equal the number of kinds read so far, so gaps, duplicates and a missing
      // type (-1) are all refused.
      if (kind.type != static_cast<int>(c.kinds.size())) return fail("kinds must be listed by type from 0");
      auto open = ParseOpenings(k.value("open", std::string()));
      if (!open) return fail("kind " + std::to_string(kind.type) + " has an opening outside LURD");
      kind.open = *open;
      kind.turn = k.value("turn", false);
      kind.arrows = k.value("arrows", false);
      kind.sprite = k.value("sprite", std::string());
      kind.lockedSprite = k.value("lockedSprite", std::string());
      kind.rotor = k.value("rotor", std::string());
      c.kinds.push_back(std::move(kind));
    }
    for (size_t i = 0; i < 4; ++i) {
      for (auto* ends : {&c.start, &c.finish}) {
        // The same pass checks both lists; the address in ends tells which JSON list belongs to
        // it.
        const auto& e = (ends == &c.start ? start : finish)[i];
        auto open = ParseOpenings(e.value("open", std::string()));
        // The one shape allowed for template i: for i = 2 it is {0, 0, 1, 0}, open to the right.
        Openings only{0, 0, 0, 0};
        only[i] = 1;
        if (!open || *open != only)
          return fail("start and finish template " + std::to_string(i) + " must open on side " +
                      std::string(1, kSides[i]) + " only");
        (*ends)[i].open = *open;
        (*ends)[i].sprite = e.value("sprite", std::string());
      }
    }
  } catch (const std::exception& e) {
    // A value of the wrong JSON type throws, and the half-filled catalogue is dropped with the
    // reason.
    return fail(e.what());
  }
  return c;
}

}  // namespace Quorvale::RollBall

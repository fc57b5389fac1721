/*
 * Keeps one row for the whole process: building the buttons replaces it with a fresh one, and a
 * tap changes it only through Interpret and then Apply.
 */
#include "tests/testgames/seamgame/Lamps.hpp"

#include <optional>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "hub/services/UiKit.hpp"

namespace seamgame {

namespace {
std::optional<LampRow>& Row() {
  static std::optional<LampRow> row;
  return row;
}
}  // namespace

void AddLamps(engine::SceneObject& canvas) {
  Row().emplace();
  // With the default three lamps the offsets are -220, 0 and 220.
  for (int i = 0; i < Row()->lamps(); ++i)
    Quorvale::UiKit::Button(canvas, "SeamLamp" + std::to_string(i), "hub/button_green", {0.5f, 0.75f},
                            {static_cast<float>(i - 1) * 220.f, 0}, {180, 180}, [i] {
                              if (auto move = Row()->Interpret(i)) Row()->Apply(*move);
                            });
}

const LampRow* ShownRow() { return Row() ? &*Row() : nullptr; }

void ResetLamps() { Row().reset(); }

}  // namespace seamgame

// SDL's events as the engine's input: y turned upwards, the left button only, no key repeats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/SdlEvents.hpp"

namespace {

using T = engine::PointerEvent::Type;
using engine::Key;

// Builds SDL events by hand and checks what the engine makes of them, with no window or device
// involved. Mouse, key and window events go through a free function that needs only the event and
// the window height. Finger events go through a map that remembers which fingers are down, so the
// calls in that test form one sequence and cannot be reordered.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// A nonzero repeat is how SDL marks the key-downs it sends while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

TEST(SdlEventsTest, EventsBecomeInput) {
  // Where `input` is false no event may come out, and the type, position and key of that row are
  // not compared.
  struct Case {
    std::string what;
    SDL_Event event;
    bool input;
    T type;
    engine::Vec2 at;
    Key key;
  };
  // The height is 960, so y = 60 from the top becomes 960 - 60 = 900 from the bottom, and 960
  // becomes 0. Android's back key and Escape give the same key.
  const std::vector<Case> cases = {
      {"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 60), true, T::Press, {10, 900}, Key::Other},
      {"left up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 960), true, T::Release, {0, 0}, Key::Other},
      {"right down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 60), false, T::Press, {}, Key::Other},
      {"motion", Motion(540, 0), true, T::Move, {540, 960}, Key::Other},
      {"escape", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), true, T::KeyDown, {}, Key::Escape},
      {"phone back", KeyEvent(SDL_KEYUP, SDLK_AC_BACK), true, T::KeyUp, {}, Key::Escape},
      {"space", KeyEvent(SDL_KEYDOWN, SDLK_SPACE), true, T::KeyDown, {}, Key::Space},
      {"left arrow", KeyEvent(SDL_KEYDOWN, SDLK_LEFT), true, T::KeyDown, {}, Key::Left},
      {"a letter", KeyEvent(SDL_KEYDOWN, SDLK_q), true, T::KeyDown, {}, Key::Other},
      {"a repeat", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), false, T::KeyDown, {}, Key::Other},
  };
  for (const Case& c : cases) {
    auto got = engine::ToInputEvent(c.event, 960);
    ASSERT_EQ(got.has_value(), c.input) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->type, c.type) << c.what;
    EXPECT_EQ(got->key, c.key) << c.what;
    // Key events carry no position to check.
    if (c.type == T::Press || c.type == T::Release || c.type == T::Move) {
      EXPECT_FLOAT_EQ(got->position.x, c.at.x) << c.what;
      EXPECT_FLOAT_EQ(got->position.y, c.at.y) << c.what;
    }
  }
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(engine::ToInputEvent(window, 960).has_value());
}

// Fingers: the first is the mouse's (SDL reports it as the mouse too), each further one a touch of its own.
TEST(SdlEventsTest, FurtherFingersBecomeTouchesById) {
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  // One map for the whole test: each call depends on the fingers noted by those before.
  engine::FingerMap map;
  EXPECT_FALSE(map.ToInputEvent(finger(SDL_FINGERDOWN, 70, 0.1f, 0.1f), 540, 960)) << "the mouse's finger";
  auto second = map.ToInputEvent(finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f), 540, 960);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->type, T::Press);
  EXPECT_EQ(second->pointerId, 1);
  // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270, and 0.25 from the top
  // is (1 - 0.25) * 960 = 720 from the bottom.
  EXPECT_FLOAT_EQ(second->position.x, 270);
  EXPECT_FLOAT_EQ(second->position.y, 720);
  auto third = map.ToInputEvent(finger(SDL_FINGERDOWN, 72, 0.5f, 0.5f), 540, 960);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->pointerId, 2);
  // The first finger stays ignored when it moves too; otherwise it would be reported twice, once
  // as the mouse.
  EXPECT_FALSE(map.ToInputEvent(finger(SDL_FINGERMOTION, 70, 0.2f, 0.2f), 540, 960));
  auto moved = map.ToInputEvent(finger(SDL_FINGERMOTION, 71, 0.6f, 0.25f), 540, 960);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->type, T::Move);
  EXPECT_EQ(moved->pointerId, 1);
  auto up = map.ToInputEvent(finger(SDL_FINGERUP, 71, 0.6f, 0.25f), 540, 960);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, T::Release);
  EXPECT_EQ(up->pointerId, 1);
  // Its id is free again; a finger never seen going down is nothing.
  auto again = map.ToInputEvent(finger(SDL_FINGERDOWN, 73, 0.5f, 0.5f), 540, 960);
  // Finger 72 still holds id 2, so the newcomer gets the freed 1 and not a 3.
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pointerId, 1);
  EXPECT_FALSE(map.ToInputEvent(finger(SDL_FINGERUP, 99, 0.5f, 0.5f), 540, 960));
  EXPECT_FALSE(map.ToInputEvent(Motion(1, 1), 540, 960)) << "the mouse is not a finger";
}

}  // namespace

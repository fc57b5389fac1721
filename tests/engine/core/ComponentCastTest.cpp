// engine::As answers as dynamic_cast does, for every kind of class a scene holds: plain components,
// behaviours, interfaces a class adds beside its base (where the part asked for lies elsewhere in the
// object), and an object asked while its destructor runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

using namespace engine;

struct Handler {
  virtual ~Handler() = default;
  int handled = 0;
  virtual void Handle() { ++handled; }
};
struct Other {
  virtual ~Other() = default;
  double pad[3] = {1, 2, 3};  // puts Handler further into the objects below
};
struct Plain : Component {};
struct Moving : Behaviour {};
struct Clicked : Behaviour, Other, Handler {};
struct ClickedAgain : Clicked {};

// Asks, from its destructor, what it is at that moment (a behaviour, no longer the derived class).
struct Dying : Behaviour {
  std::function<void(Component*)> ask;
  ~Dying() override { ask(this); }
};
struct DyingHandler : Dying, Handler {};

template <class T>
void ExpectSameAsDynamicCast(Component* c) {
  EXPECT_EQ(As<T>(c), dynamic_cast<T*>(c));
  EXPECT_EQ(As<T>(c), dynamic_cast<T*>(c)) << "asked again, from what is remembered";
}

TEST(ComponentCastTest, AnswersAsDynamicCastForEveryKindOfClassAndAgainFromWhatItRemembers) {
  Plain plain;
  Moving moving;
  Clicked clicked;
  ClickedAgain again;
  for (Component* c : std::initializer_list<Component*>{&plain, &moving, &clicked, &again}) {
    ExpectSameAsDynamicCast<Behaviour>(c);
    ExpectSameAsDynamicCast<Handler>(c);
    ExpectSameAsDynamicCast<Other>(c);
    ExpectSameAsDynamicCast<Clicked>(c);
    ExpectSameAsDynamicCast<Moving>(c);
  }
  // The interface lies away from the component's start, and differently in the two classes.
  Handler* h = As<Handler>(&again);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(static_cast<void*>(h), static_cast<void*>(static_cast<Component*>(&again)));
  h->Handle();
  EXPECT_EQ(again.handled, 1);
  EXPECT_EQ(As<Behaviour>(static_cast<Component*>(nullptr)), nullptr);
  const Component* constant = &clicked;
  EXPECT_EQ(As<const Handler>(constant), static_cast<const Handler*>(&clicked));
}

TEST(ComponentCastTest, AnObjectAskedWhileItIsTornDownIsAskedAsWhatItIsThen) {
  // Asked once whole, so that the answer for the whole class is remembered before the teardown.
  bool askedDuringTeardown = false;
  {
    DyingHandler whole;
    ASSERT_NE(As<Handler>(&whole), nullptr);
    whole.ask = [&](Component* c) {
      askedDuringTeardown = true;
      EXPECT_EQ(As<Handler>(c), dynamic_cast<Handler*>(c));
      EXPECT_EQ(As<Handler>(c), nullptr);
      EXPECT_NE(As<Behaviour>(c), nullptr);
    };
  }
  EXPECT_TRUE(askedDuringTeardown);
}

// More classes than the cast remembers slots for, so that some share a slot and take turns in it:
// each class still gets its own answer, however the asking alternates.
template <int N>
struct Numbered : Behaviour {};
template <int N>
struct NumberedHandler : Behaviour, Other, Handler {};

template <class T>
Component* Make() {
  return new T();
}

// Every plain class, then every handler, made through a table of plain `new`s: a make_unique and a
// unique_ptr of each of the 400 classes made this file cost the sanitizer tree about 65 processor-
// seconds to compile instead of 15.
template <int... N>
std::vector<std::unique_ptr<Component>> MakeNumbered(std::integer_sequence<int, N...>) {
  using Maker = Component* (*)();
  static constexpr Maker makers[] = {&Make<Numbered<N>>..., &Make<NumberedHandler<N>>...};
  std::vector<std::unique_ptr<Component>> out;
  for (Maker make : makers) out.emplace_back(make());
  return out;
}

TEST(ComponentCastTest, ClassesThatShareASlotEachKeepTheirOwnAnswer) {
  const auto all = MakeNumbered(std::make_integer_sequence<int, 200>{});
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Forwards, then backwards, then every other one first: a different neighbour each time.
      const std::size_t k = round == 0   ? i
                            : round == 1 ? all.size() - 1 - i
                                         : (i * 2) % all.size() + (i * 2) / all.size();
      Component* c = all[k].get();
      ASSERT_EQ(As<Handler>(c), dynamic_cast<Handler*>(c)) << "object " << k << ", round " << round;
      ASSERT_EQ(As<Other>(c), dynamic_cast<Other*>(c)) << "object " << k << ", round " << round;
      ASSERT_NE(As<Behaviour>(c), nullptr);
    }
}

}  // namespace

// Toggles (alone and in groups) and sliders, driven by taps and drags.
#include <string>
#include <vector>

#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// Each toggle's listener appends its index and new state to one shared log, so a test can check
// which notifications came and in what order.
class Toggles : public uitest::UiFixture {
 protected:
  // A toggle with a check mark child; toggle i sits at screen (270, 780 − 100 i).
  Toggle& MakeToggle(int i, bool on) {
    // Canvas units are half a pixel here: toggle 1 lies 600 − 200 = 400 units, or 200 pixels,
    // above the centre at y 480, which is the 680 that At(1) returns. A toggle is 60 pixels tall
    // and its neighbour is 100 away, so a tap hits just one.
    auto& bg = Panel("toggle" + std::to_string(i), nullptr, {120, 120}, {0, 600.f - 200.f * static_cast<float>(i)});
    auto& t = bg.object().AddComponent<Toggle>();
    auto& check = Panel("check", &bg.object(), {80, 80}, {0, 0}, Color(0, 1, 0));
    t.graphic = &check;
    // The starting state is set silently and before the listener is added, so the log is empty
    // when a test begins.
    t.SetIsOnWithoutNotify(on);
    t.onValueChanged.AddListener([this, i](bool v) { log.push_back(std::to_string(i) + (v ? ":on" : ":off")); });
    return t;
  }
  static Vec2 At(int i) { return {270, 780.f - 100.f * static_cast<float>(i)}; }
  std::vector<std::string> log;
};

TEST_F(Toggles, ClickFlipsTheValueAndShowsTheCheckMark) {
  auto& t = MakeToggle(0, false);
  Step();
  EXPECT_FALSE(t.graphic->enabled) << "hidden while off";
  Tap(At(0));
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(t.graphic->enabled);
  Tap(At(0));  // on the check mark, which hands the click to the toggle
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(t.graphic->enabled);
  // A tap is a press frame and a release frame, yet it must flip the value and notify once.
  EXPECT_EQ(log, (std::vector<std::string>{"0:on", "0:off"}));
}

TEST_F(Toggles, SettingTheSameValueOrWithoutNotifyIsSilent) {
  auto& t = MakeToggle(0, true);
  t.SetIsOn(true);
  // This does change the value, from on to off, so the empty log shows that the change itself was
  // silent. The toggle is then off, and a tap that got through below would turn it on.
  t.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t.isOn());
  EXPECT_TRUE(log.empty());
  t.interactable = false;
  Tap(At(0));
  EXPECT_FALSE(t.isOn()) << "not interactable";
  EXPECT_TRUE(log.empty());
}

TEST_F(Toggles, GroupKeepsExactlyOneOn) {
  auto& holder = SceneObject::Create("group");
  auto& group = holder.AddComponent<ToggleGroup>();
  // Toggle 0 is created on, so the group starts with one member on and has nothing to correct as
  // the others join.
  std::vector<Toggle*> ts{&MakeToggle(0, true), &MakeToggle(1, false), &MakeToggle(2, false)};
  for (Toggle* t : ts) t->SetGroup(&group);
  Step();
  Tap(At(1));
  // The order matters to listeners: the old toggle reports off before the new one reports on.
  EXPECT_EQ(log, (std::vector<std::string>{"0:off", "1:on"}));
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{ts[1]}));
  log.clear();
  Tap(At(1));
  EXPECT_TRUE(ts[1]->isOn()) << "the one that is on cannot be switched off";
  EXPECT_TRUE(log.empty());
  // Turning toggle 2 on silently must also turn toggle 1 off without a notification.
  ts[2]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(ts[1]->isOn()) << "still exclusive, silently";
  EXPECT_TRUE(log.empty());
  // With switching off allowed, the same kind of tap that was refused above now leaves the group
  // with none on.
  group.allowSwitchOff = true;
  Tap(At(2));
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"2:off"}));
}

TEST_F(Toggles, JoiningAGroupWithOneOnAndLeavingIt) {
  auto& holder = SceneObject::Create("group");
  auto& group = holder.AddComponent<ToggleGroup>();
  auto& first = MakeToggle(0, true);
  auto& second = MakeToggle(1, true);
  first.SetGroup(&group);
  // Both toggles are on when this runs, so joining itself has to settle the conflict, with no tap
  // involved.
  second.SetGroup(&group);
  EXPECT_FALSE(first.isOn()) << "the newcomer that is on wins";
  EXPECT_TRUE(second.isOn());
  // This empties the group although allowSwitchOff keeps its default, under which a tap cannot
  // switch off the active toggle.
  group.SetAllTogglesOff(false);
  EXPECT_FALSE(group.AnyTogglesOn());
  Destroy(second.object());
  // The list is read a frame after Destroy, so removal from the group need not be immediate.
  Step();
  EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{&first}));
}

// A slider 800 × 40 units in the middle: on screen x 70..470, y 470..490, with a fill area and a
// handle area stretched over it, and a 40-unit handle.
class Sliders : public uitest::UiFixture {
 protected:
  // The base SetUp must run first, because it creates the canvas that Panel builds under. The
  // closing Step runs a frame over the finished hierarchy before a test sends touches.
  void SetUp() override {
    UiFixture::SetUp();
    auto& bg = Panel("slider", nullptr, {800, 40}, {0, 0}, Color(0.3f, 0.3f, 0.3f));
    slider = &bg.object().AddComponent<Slider>();
    auto& fillArea = MakeRect("fill area", &bg.object());
    StretchFull(fillArea);
    fill = &Panel("fill", &fillArea.object(), {0, 0}, {0, 0}, Color(0, 0.6f, 1)).rectTransform();
    StretchFull(*fill);
    auto& handleArea = MakeRect("handle area", &bg.object());
    StretchFull(handleArea);
    handle = &Panel("handle", &handleArea.object(), {40, 40}).rectTransform();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    Step();
  }
  // Maps a fraction of the track to a screen point: 0 is x 70, 0.25 is x 170 and 1 is x 470.
  // Fractions above 1 land past the right end.
  static Vec2 AtFraction(float f) { return {70 + 400 * f, 480}; }
  Slider* slider = nullptr;
  RectTransform *fill = nullptr, *handle = nullptr;
  std::vector<float> heard;
};

TEST_F(Sliders, ValueStaysInRangeAndRoundsToWholeNumbers) {
  // Here set goes in, while value and normalized are expected back. The normalized value is (value
  // − min) / (max − min), taken after clamping and rounding: 12.6 in 10..20 rounds to 13 and gives
  // 0.3, not 0.26.
  struct Case {
    float min, max;
    bool whole;
    float set, value, normalized;
  };
  const Case cases[] = {
      {0, 1, false, 0.3f, 0.3f, 0.3f},      {0, 1, false, 1.5f, 1, 1},       {0, 1, false, -2, 0, 0},
      {10, 20, false, 12.5f, 12.5f, 0.25f}, {10, 20, true, 12.4f, 12, 0.2f}, {10, 20, true, 12.6f, 13, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_NEAR(slider->normalizedValue(), c.normalized, 1e-5f);
  }
  slider->minValue = 0;
  slider->maxValue = 1;
  slider->wholeNumbers = false;
  // The cases above may have notified, so the record is emptied before counting.
  heard.clear();
  slider->SetNormalizedValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValueWithoutNotify(0.9f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f})) << "only a change that notifies is heard";
}

TEST_F(Sliders, FillAndHandleFollowTheValue) {
  // A quarter of the 400-pixel track is 100 pixels, so the fill spans x 70..170 and the handle is
  // centred on its end. From the right, the same value starts at 470 − 100 = 370.
  slider->SetValue(0.25f);
  Step();
  EXPECT_NEAR(fill->ScreenRect().x, 70, 0.01f);
  EXPECT_NEAR(fill->ScreenRect().width, 100, 0.01f);
  EXPECT_NEAR(handle->ScreenRect().center().x, 170, 0.01f);
  slider->direction = Slider::Direction::RightToLeft;
  Step();
  EXPECT_NEAR(fill->ScreenRect().x, 370, 0.01f) << "filled from the right";
  EXPECT_NEAR(fill->ScreenRect().width, 100, 0.01f);
  EXPECT_NEAR(handle->ScreenRect().center().x, 370, 0.01f);
  // A filled image as the fill shows the value by its fill amount instead.
  auto* image = fill->object().GetComponent<Image>();
  image->type = Image::Type::Filled;
  slider->direction = Slider::Direction::LeftToRight;
  // No Step follows, so SetValue itself must update the fill amount.
  slider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);
}

TEST_F(Sliders, PressOnTheTrackJumpsThereAndDragFollows) {
  slider->minValue = 10;
  slider->maxValue = 20;
  // In the range 10..20 the fraction 0.275 gives 10 + 0.275 × 10 = 12.75. The next move is just 2
  // pixels, from x 180 to 182.
  Press(AtFraction(0.275f));
  EXPECT_NEAR(slider->value(), 12.75f, 1e-3f);
  Move(AtFraction(0.28f));  // below the drag threshold: the slider follows anyway
  EXPECT_NEAR(slider->value(), 12.8f, 1e-3f);
  Move(AtFraction(0.9f));
  Move(AtFraction(1.5f));  // past the end
  Release(AtFraction(1.5f));
  EXPECT_FLOAT_EQ(slider->value(), 20);
  // Asserted rather than expected, since back() on an empty vector is undefined.
  ASSERT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back(), 20);
  Move(AtFraction(0.1f));  // released: moving the pointer changes nothing
  EXPECT_FLOAT_EQ(slider->value(), 20);
}

TEST_F(Sliders, DraggingTheHandleKeepsWhereItWasGrabbed) {
  slider->SetValue(0.5f);
  // The handle must be laid out at the new value before the press. It is 20 pixels wide, so x 275
  // falls inside its 260..280.
  Step();
  // Grab the handle 5 pixels right of its centre (x 270): the value does not jump.
  Press({275, 480});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // The pointer travels 100 of 400 pixels, adding 0.25. Had the grab offset been dropped, the
  // value would be (375 − 70) / 400 = 0.7625.
  Move({375, 480});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Release({375, 480});
}

TEST_F(Sliders, VerticalSliderReadsTheYAxis) {
  slider->direction = Slider::Direction::BottomToTop;
  slider->object().GetComponent<RectTransform>()->sizeDelta = {40, 800};  // screen x 260..280, y 280..680
  Step();
  // The tap is 100 pixels above the bottom edge of a 400-pixel track, giving 0.25. Read from the
  // top, the same point is 300 pixels down, giving 0.75.
  Tap({270, 380});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  slider->direction = Slider::Direction::TopToBottom;
  Tap({270, 380});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

TEST_F(Sliders, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  Press(AtFraction(0.5f));
  Move(AtFraction(0.8f));
  Release(AtFraction(0.8f));
  // Zero is the untouched starting value; an accepted press would have moved it to 0.5.
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(heard.empty());
}

}  // namespace

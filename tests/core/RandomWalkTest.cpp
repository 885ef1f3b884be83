#include <gtest/gtest.h>

#include <random>

#include "ProgramUnderTest.h"

namespace birlo::testing {
namespace {

// The three garments, kept apart from the window: what each press must do to them.
struct Garments {
  bool top = true;
  bool pants = true;
  bool nappy = true;

  ControlId OutfitBox() const {
    if (pants) return top ? kBottomtop : kBottoms;
    if (nappy) return top ? kNappytop : kNappy;
    return top ? kToponly : kNaked;
  }
};

std::string Offer(bool on, const std::string& garment) {
  return (on ? "Take off " : "Put on ") + garment;
}

TEST(RandomWalk, EveryPressKeepsTheWindowInStepWithTheGarments) {
  TestRuntime birlo(Project1Program());
  ASSERT_TRUE(birlo.runtime().RaiseLoad());
  constexpr ControlId kOutfitBoxes[] = {kToponly, kNaked, kNappytop, kNappy, kBottomtop, kBottoms};
  std::map<ControlId, std::uint32_t> handles;
  for (ControlId box : kOutfitBoxes) handles[box] = HandleIn(birlo, box);

  std::mt19937 random(20261212);
  Garments garments;
  for (int press = 0; press < 100'000; ++press) {
    std::vector<ControlId> enabled;
    for (ControlId button : {kOfftop, kOffpants, kOffnappy}) {
      if (birlo.Button(button).Enabled()) enabled.push_back(button);
    }
    const ControlId pressed = enabled[random() % enabled.size()];
    birlo.runtime().Click(pressed);
    birlo.TakeTrace();
    if (pressed == kOfftop) garments.top = !garments.top;
    if (pressed == kOffpants) garments.pants = !garments.pants;
    if (pressed == kOffnappy) garments.nappy = !garments.nappy;

    SCOPED_TRACE("press " + std::to_string(press));
    ASSERT_TRUE(!garments.pants || garments.nappy);
    ASSERT_EQ(&birlo.Box(kPic).CurrentPicture(), &birlo.Box(garments.OutfitBox()).CurrentPicture());
    ASSERT_EQ(CaptionOf(birlo, kOfftop), Offer(garments.top, "Top"));
    ASSERT_EQ(CaptionOf(birlo, kOffpants), Offer(garments.pants, "Pants"));
    ASSERT_EQ(CaptionOf(birlo, kOffnappy), Offer(garments.nappy, "Nappy"));
    ASSERT_EQ(birlo.Button(kOffnappy).Enabled(), !garments.pants);
    ASSERT_EQ(birlo.Button(kOffpants).Enabled(), garments.nappy);
    ASSERT_TRUE(birlo.Button(kOfftop).Enabled());
    for (ControlId box : kOutfitBoxes) {
      ASSERT_EQ(HandleIn(birlo, box), handles[box]);
      ASSERT_EQ(birlo.Box(box).CurrentPicture().ReferenceCount(),
                box == garments.OutfitBox() ? 2u : 1u);
    }
    ASSERT_FALSE(birlo.TakeReportedError().has_value());
  }
}

}  // namespace
}  // namespace birlo::testing

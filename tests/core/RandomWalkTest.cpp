/*
 * Presses a randomly chosen enabled button 100,000 times and toggles a Garments model in step.
 * After every press it checks the window against the model: pic holds the outfit box's own
 * picture, and the captions and enabled flags follow the garments. No box's picture changes
 * handle, and only the shown picture gains a reference. The fixed seed repeats the same presses on
 * each run, so the press number in a failure finds it again.
 */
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
    // Pants decide first, then nappy: with no top, no pants and the nappy on, the box is nappy.
    if (pants) return top ? bottomtop.id : bottoms.id;
    if (nappy) return top ? nappytop.id : form1::nappy.id;
    return top ? toponly.id : naked.id;
  }
};

std::string Offer(bool on, const std::string& garment) {
  return (on ? "Take off " : "Put on ") + garment;
}

TEST(RandomWalk, EveryPressKeepsTheWindowInStepWithTheGarments) {
  TestRuntime birlo(Project1Program());
  ASSERT_TRUE(birlo.runtime().RaiseLoad());
  constexpr ControlId kOutfitBoxes[] = {toponly.id, naked.id,     nappytop.id,
                                        nappy.id,   bottomtop.id, bottoms.id};
  std::map<ControlId, std::uint32_t> handles;
  for (ControlId box : kOutfitBoxes) handles[box] = HandleIn(birlo, box);

  std::mt19937 random(20261212);
  Garments garments;
  for (int press = 0; press < 100'000; ++press) {
    std::vector<ControlId> enabled;
    for (ControlId button : {offtop.id, offpants.id, offnappy.id}) {
      if (birlo.Button(button).Enabled()) enabled.push_back(button);
    }
    const ControlId pressed = enabled[random() % enabled.size()];
    birlo.runtime().Click(pressed);
    birlo.TakeTrace();
    if (pressed == offtop.id) garments.top = !garments.top;
    if (pressed == offpants.id) garments.pants = !garments.pants;
    if (pressed == offnappy.id) garments.nappy = !garments.nappy;

    SCOPED_TRACE("press " + std::to_string(press));
    ASSERT_TRUE(!garments.pants || garments.nappy);
    // Addresses are compared, so pic must hold the outfit box's very picture object.
    ASSERT_EQ(&birlo.Box(pic.id).CurrentPicture(),
              &birlo.Box(garments.OutfitBox()).CurrentPicture());
    ASSERT_EQ(CaptionOf(birlo, offtop.id), Offer(garments.top, "Top"));
    ASSERT_EQ(CaptionOf(birlo, offpants.id), Offer(garments.pants, "Pants"));
    ASSERT_EQ(CaptionOf(birlo, offnappy.id), Offer(garments.nappy, "Nappy"));
    ASSERT_EQ(birlo.Button(offnappy.id).Enabled(), !garments.pants);
    ASSERT_EQ(birlo.Button(offpants.id).Enabled(), garments.nappy);
    ASSERT_TRUE(birlo.Button(offtop.id).Enabled());
    for (ControlId box : kOutfitBoxes) {
      ASSERT_EQ(HandleIn(birlo, box), handles[box]);
      // The shown picture is held by its box and by pic; any other picture only by its box.
      ASSERT_EQ(birlo.Box(box).CurrentPicture().ReferenceCount(),
                box == garments.OutfitBox() ? 2u : 1u);
    }
    ASSERT_FALSE(birlo.TakeReportedError().has_value());
  }
}

}  // namespace
}  // namespace birlo::testing

#include <gtest/gtest.h>

#include "ProgramUnderTest.h"
#include "TraceBuilder.h"

namespace birlo::testing {
namespace {

using runtime::EventEntry;

struct TestedBox {
  std::string name;
  int id;
};

const TestedBox kTopOrder[] = {{"bottomtop", kBottomtop}, {"nappytop", kNappytop},
                               {"bottoms", kBottoms},     {"nappy", kNappy},
                               {"naked", kNaked},         {"toponly", kToponly}};

// The outfit tests of the top toggle, in order, up to and including the one at `last`.
Trace TopTestsUpTo(std::size_t last, const std::string& shown) {
  Trace trace;
  for (std::size_t i = 0; i <= last; ++i) {
    trace += OutfitTest(kTopOrder[i].name, kTopOrder[i].id, shown);
  }
  return trace;
}

TEST(PressTrace, FirstTestMatches) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  birlo.TakeTrace();

  birlo.runtime().Click(kOfftop);

  EXPECT_EQ(birlo.TakeTrace(),
            Entry("offtop_Click") + TopTestsUpTo(0, "bottomtop") +
                PictureSwitch("bottoms", kBottoms) + CaptionWrite("offtop", kOfftop, "Put on Top") +
                EnabledWrite("offnappy", kOffnappy, false) +
                EnabledWrite("offpants", kOffpants, true) + Exit("offtop_Click"));
}

TEST(PressTrace, LastTestMatches) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  ShowOutfitOf(birlo, kToponly);
  birlo.TakeTrace();

  birlo.runtime().Click(kOfftop);

  EXPECT_EQ(birlo.TakeTrace(),
            Entry("offtop_Click") + TopTestsUpTo(5, "toponly") + PictureSwitch("naked", kNaked) +
                CaptionWrite("offtop", kOfftop, "Put on Top") +
                EnabledWrite("offnappy", kOffnappy, true) +
                EnabledWrite("offpants", kOffpants, false) + Exit("offtop_Click"));
}

TEST(PressTrace, SixTestMissWritesNothing) {
  TestRuntime birlo(Project1Program());  // before Form_Load, pic shows a picture of its own

  birlo.runtime().Click(kOfftop);

  EXPECT_EQ(birlo.TakeTrace(),
            Entry("offtop_Click") + TopTestsUpTo(5, "pic") + Exit("offtop_Click"));
}

TEST(PressTrace, NappyRowWritesOnlyTheFlagOfOffpants) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  ShowOutfitOf(birlo, kNappy);
  birlo.TakeTrace();

  EventEntry<form1::offnappy_Click>(birlo.window());

  EXPECT_EQ(birlo.TakeTrace(), Entry("offnappy_Click") + OutfitTest("nappy", kNappy, "nappy") +
                                   PictureSwitch("naked", kNaked) +
                                   CaptionWrite("offnappy", kOffnappy, "Put on Nappy") +
                                   EnabledWrite("offpants", kOffpants, false) +
                                   Exit("offnappy_Click"));
}

TEST(PressTrace, DisabledButtonAndPictureBoxesRunNoHandler) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  birlo.TakeTrace();

  for (ControlId control : {kOffnappy, kPic, kBottomtop, kToponly}) birlo.runtime().Click(control);

  EXPECT_TRUE(birlo.TakeTrace().empty());
}

}  // namespace
}  // namespace birlo::testing

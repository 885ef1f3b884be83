/*
 * Checks, event by event, what the offtop and offnappy click handlers record. Each test builds a
 * TestRuntime from Project1Program, usually raises Form_Load, and may put an outfit picture into
 * pic unrecorded. It then takes the trace once to drop the set-up, clicks, and compares the next
 * trace with one joined from TraceBuilder pieces. kTopOrder and TopTestsUpTo give the run of
 * outfit tests the top handler makes before it finds a match.
 */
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

// The order in which the top handler tests pic against the outfit boxes; a box's test appears only
// after every earlier one has missed.
const TestedBox kTopOrder[] = {{"bottomtop", bottomtop.id}, {"nappytop", nappytop.id},
                               {"bottoms", bottoms.id},     {"nappy", nappy.id},
                               {"naked", naked.id},         {"toponly", toponly.id}};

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
  // Drops what Form_Load recorded, so the next trace holds the click alone.
  birlo.TakeTrace();

  birlo.runtime().Click(offtop.id);

  // After Form_Load pic shows bottomtop, so the first test matches and the handler switches pic to
  // bottoms.
  EXPECT_EQ(birlo.TakeTrace(), Entry("offtop_Click") + TopTestsUpTo(0, "bottomtop") +
                                   PictureSwitch("bottoms", bottoms.id) +
                                   CaptionWrite("offtop", offtop.id, "Put on Top") +
                                   EnabledWrite("offnappy", offnappy.id, false) +
                                   EnabledWrite("offpants", offpants.id, true) +
                                   Exit("offtop_Click"));
}

TEST(PressTrace, LastTestMatches) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  ShowOutfitOf(birlo, toponly.id);
  birlo.TakeTrace();

  birlo.runtime().Click(offtop.id);

  EXPECT_EQ(birlo.TakeTrace(),
            Entry("offtop_Click") + TopTestsUpTo(5, "toponly") + PictureSwitch("naked", naked.id) +
                CaptionWrite("offtop", offtop.id, "Put on Top") +
                EnabledWrite("offnappy", offnappy.id, true) +
                EnabledWrite("offpants", offpants.id, false) + Exit("offtop_Click"));
}

TEST(PressTrace, SixTestMissWritesNothing) {
  TestRuntime birlo(Project1Program());  // before Form_Load, pic shows a picture of its own

  birlo.runtime().Click(offtop.id);

  // Without Form_Load no box matches, so all six tests run and the handler writes nothing.
  EXPECT_EQ(birlo.TakeTrace(),
            Entry("offtop_Click") + TopTestsUpTo(5, "pic") + Exit("offtop_Click"));
}

TEST(PressTrace, NappyRowWritesOnlyTheFlagOfOffpants) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  ShowOutfitOf(birlo, nappy.id);
  birlo.TakeTrace();

  // offnappy is disabled here, and a click on a disabled button runs nothing, so the handler is
  // entered directly.
  EventEntry<form1::offnappy_Click>(birlo.window());

  EXPECT_EQ(birlo.TakeTrace(), Entry("offnappy_Click") + OutfitTest("nappy", nappy.id, "nappy") +
                                   PictureSwitch("naked", naked.id) +
                                   CaptionWrite("offnappy", offnappy.id, "Put on Nappy") +
                                   EnabledWrite("offpants", offpants.id, false) +
                                   Exit("offnappy_Click"));
}

TEST(PressTrace, DisabledButtonAndPictureBoxesRunNoHandler) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  birlo.TakeTrace();

  for (ControlId control : {offnappy.id, pic.id, bottomtop.id, toponly.id})
    birlo.runtime().Click(control);

  EXPECT_TRUE(birlo.TakeTrace().empty());
}

}  // namespace
}  // namespace birlo::testing

/*
 * Table-driven tests of the three garment click handlers, with one case for each table row and
 * each miss. Each case checks the writes in the trace, the number of outfit tests made (counted as
 * "get picture on pic" lines), and pic's final picture, the captions and the enabled flags. Cases
 * starting from "no outfit" skip Form_Load, so pic shows its own picture and no row can match.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "ProgramUnderTest.h"

namespace birlo::testing {
namespace {

using runtime::EventEntry;
using runtime::HandlerEntry;

// Maps the box names used in trace lines and cases to control ids.
const std::map<std::string, ControlId> kBoxes{
    {"toponly", toponly.id}, {"naked", naked.id},         {"nappytop", nappytop.id},
    {"nappy", nappy.id},     {"bottomtop", bottomtop.id}, {"bottoms", bottoms.id},
};

struct Handler {
  std::string button;
  ControlId id;
  HandlerEntry entry;
};

const Handler kTopButton{"offtop", offtop.id, &EventEntry<form1::offtop_Click>};
const Handler kPantsButton{"offpants", offpants.id, &EventEntry<form1::offpants_Click>};
const Handler kNappyButton{"offnappy", offnappy.id, &EventEntry<form1::offnappy_Click>};

constexpr const char* kNoOutfit = "no outfit";  // pic's own picture, before Form_Load

struct ToggleCase {
  Handler handler;
  std::string shows;
  std::optional<std::string> becomes;  // nothing where no row matches
  std::string caption;                 // written to the pressed button where a row matches
  std::optional<bool> offnappyEnabled;
  std::optional<bool> offpantsEnabled;
  // This is the number of rows tested: the position of the matching row, or the full table length
  // on a miss. offtop from bottoms, for example, matches the third row and makes 3 tests.
  int outfitTests;
};

std::string NameOf(const ToggleCase& toggle) {
  std::string name = toggle.handler.button + "_from_" + toggle.shows;
  // For example, offtop from "no outfit" is named "offtop_from_no_outfit".
  for (char& c : name) c = c == ' ' ? '_' : c;
  return name;
}

std::vector<std::string> Writes(const std::vector<std::string>& trace) {
  std::vector<std::string> writes;
  for (const std::string& line : trace) {
    // Only lines starting with "set " count as writes, and reads and releases are left out.
    if (line.starts_with("set ")) writes.push_back(line);
  }
  return writes;
}

struct Snapshot {
  const runtime::Picture* picture;
  std::map<ControlId, std::string> captions;
  std::map<ControlId, bool> enabled;
};

Snapshot Take(const TestRuntime& birlo) {
  Snapshot snapshot{&birlo.Box(pic.id).CurrentPicture(), {}, {}};
  for (ControlId button : {offtop.id, offpants.id, offnappy.id}) {
    snapshot.captions[button] = CaptionOf(birlo, button);
    snapshot.enabled[button] = birlo.Button(button).Enabled();
  }
  return snapshot;
}

void PrintTo(const ToggleCase& value, std::ostream* out) {
  *out << NameOf(value);
}

class GarmentToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(GarmentToggle, FollowsItsTransitionTable) {
  const ToggleCase& toggle = GetParam();
  TestRuntime birlo(Project1Program());
  if (toggle.shows != kNoOutfit) {
    birlo.runtime().RaiseLoad();
    ShowOutfitOf(birlo, kBoxes.at(toggle.shows));
  }
  Snapshot expected = Take(birlo);
  std::vector<std::string> expectedWrites;
  // The expected writes follow ChainRule's order: picture, caption, offnappy, then offpants.
  if (toggle.becomes) {
    const ControlId box = kBoxes.at(*toggle.becomes);
    expected.picture = &birlo.Box(box).CurrentPicture();
    expected.captions[toggle.handler.id] = toggle.caption;
    expectedWrites = {"set picture on pic: picture of " + *toggle.becomes,
                      "set caption on " + toggle.handler.button + ": " + toggle.caption};
  }
  for (auto [button, name, flag] : {std::tuple{offnappy.id, "offnappy", toggle.offnappyEnabled},
                                    std::tuple{offpants.id, "offpants", toggle.offpantsEnabled}}) {
    if (!flag) continue;
    expected.enabled[button] = *flag;
    // A true flag appears in the trace as -1, and a false one as 0.
    expectedWrites.push_back(std::string("set enabled on ") + name + ": " + (*flag ? "-1" : "0"));
  }
  // Drops the setup trace so only the press is compared.
  birlo.TakeTrace();

  EXPECT_EQ(toggle.handler.entry(birlo.window()), 0);

  const std::vector<std::string> trace = birlo.TakeTrace();
  EXPECT_EQ(Writes(trace), expectedWrites);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "get picture on pic"), toggle.outfitTests);
  const Snapshot after = Take(birlo);
  EXPECT_EQ(after.picture, expected.picture);
  EXPECT_EQ(after.captions, expected.captions);
  EXPECT_EQ(after.enabled, expected.enabled);
  // No row writes offtop's enabled flag, so it stays enabled in every case.
  EXPECT_TRUE(birlo.Button(offtop.id).Enabled());
}

// An empty optional marks a case where the enabled flag is not written.
const std::optional<bool> kNoWrite;

// A miss costs the full table: six tests for offtop, and four each for offpants and offnappy.
INSTANTIATE_TEST_SUITE_P(
    EveryRowAndEveryMiss, GarmentToggle,
    ::testing::Values(
        // handler, pic shows, new outfit, caption, offnappy, offpants, outfit tests made
        ToggleCase{kTopButton, "bottomtop", "bottoms", "Put on Top", false, true, 1},
        ToggleCase{kTopButton, "nappytop", "nappy", "Put on Top", true, true, 2},
        ToggleCase{kTopButton, "bottoms", "bottomtop", "Take off Top", false, true, 3},
        ToggleCase{kTopButton, "nappy", "nappytop", "Take off Top", true, true, 4},
        ToggleCase{kTopButton, "naked", "toponly", "Take off Top", true, false, 5},
        ToggleCase{kTopButton, "toponly", "naked", "Put on Top", true, false, 6},
        ToggleCase{kTopButton, kNoOutfit, std::nullopt, "", kNoWrite, kNoWrite, 6},
        ToggleCase{kPantsButton, "bottomtop", "nappytop", "Put on Pants", true, true, 1},
        ToggleCase{kPantsButton, "nappytop", "bottomtop", "Take off Pants", false, true, 2},
        ToggleCase{kPantsButton, "bottoms", "nappy", "Put on Pants", true, true, 3},
        ToggleCase{kPantsButton, "nappy", "bottoms", "Take off Pants", false, true, 4},
        ToggleCase{kPantsButton, "toponly", std::nullopt, "", kNoWrite, kNoWrite, 4},
        ToggleCase{kPantsButton, "naked", std::nullopt, "", kNoWrite, kNoWrite, 4},
        ToggleCase{kPantsButton, kNoOutfit, std::nullopt, "", kNoWrite, kNoWrite, 4},
        ToggleCase{kNappyButton, "nappy", "naked", "Put on Nappy", kNoWrite, false, 1},
        ToggleCase{kNappyButton, "naked", "nappy", "Take off Nappy", kNoWrite, true, 2},
        ToggleCase{kNappyButton, "toponly", "nappytop", "Take off Nappy", kNoWrite, true, 3},
        ToggleCase{kNappyButton, "nappytop", "toponly", "Put on Nappy", kNoWrite, false, 4},
        ToggleCase{kNappyButton, "bottomtop", std::nullopt, "", kNoWrite, kNoWrite, 4},
        ToggleCase{kNappyButton, "bottoms", std::nullopt, "", kNoWrite, kNoWrite, 4},
        ToggleCase{kNappyButton, kNoOutfit, std::nullopt, "", kNoWrite, kNoWrite, 4}),
    [](const auto& test) { return NameOf(test.param); });

}  // namespace
}  // namespace birlo::testing

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "ProgramUnderTest.h"

namespace birlo::testing {
namespace {

using runtime::EventEntry;
using runtime::HandlerEntry;
using runtime::kFailed;

struct Press {
  std::string handler;
  HandlerEntry entry;
  std::optional<ControlId> shows;  // nothing: before Form_Load
};

std::string NameOf(const Press& press) {
  return press.handler + "_from_" +
         (press.shows ? std::to_string(int{*press.shows}) : std::string("own_picture"));
}

bool IsControlOperation(const std::string& line) {
  return line.starts_with("get picture") || line.starts_with("set ");
}

bool IsFallible(const std::string& line) {
  return IsControlOperation(line) || line.starts_with("late-bound get") ||
         line.starts_with("convert");
}

const std::map<std::string, ControlId> kControls{
    {"toponly", kToponly},   {"naked", kNaked},       {"offnappy", kOffnappy},
    {"nappytop", kNappytop}, {"nappy", kNappy},       {"bottomtop", kBottomtop},
    {"bottoms", kBottoms},   {"offpants", kOffpants}, {"offtop", kOfftop},
};

struct State {
  const runtime::Picture* picture;
  std::map<std::string, std::string> captions;
  std::map<std::string, bool> enabled;

  friend bool operator==(const State&, const State&) = default;
};

State CurrentState(const TestRuntime& birlo) {
  State state{&birlo.Box(kPic).CurrentPicture(), {}, {}};
  for (const char* button : {"offtop", "offpants", "offnappy"}) {
    state.captions[button] = CaptionOf(birlo, kControls.at(button));
    state.enabled[button] = birlo.Button(kControls.at(button)).Enabled();
  }
  return state;
}

// What a recorded write line leaves in the window.
void Apply(const std::string& write, const TestRuntime& birlo, State& state) {
  const std::size_t colon = write.find(": ");
  const std::string value = write.substr(colon + 2);
  if (write.starts_with("set picture on pic: picture of ")) {
    state.picture = &birlo.Box(kControls.at(value.substr(11))).CurrentPicture();
  } else if (write.starts_with("set caption on ")) {
    state.captions[write.substr(15, colon - 15)] = value;
  } else if (write.starts_with("set enabled on ")) {
    state.enabled[write.substr(15, colon - 15)] = value != "0";
  }
}

std::unique_ptr<TestRuntime> Prepare(const Press& press) {
  auto birlo = std::make_unique<TestRuntime>(Project1Program());
  if (press.shows) {
    birlo->runtime().RaiseLoad();
    ShowOutfitOf(*birlo, *press.shows);
  }
  birlo->TakeTrace();
  return birlo;
}

// Every picture object is held once by each box that shows it, and by nothing else; every
// control only by its window.
void ExpectBalancedCounts(const TestRuntime& birlo, std::uint32_t windowReferences) {
  EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  std::map<const runtime::Picture*, std::uint32_t> holders;
  for (ControlId id = 1; id <= 10; ++id) {
    EXPECT_EQ(birlo.window().ControlAt(id)->ReferenceCount(), 1u) << int{id};
    if (birlo.window().ControlAt(id)->KindOfControl() == runtime::ControlKind::PictureBox) {
      ++holders[&birlo.Box(id).CurrentPicture()];
    }
  }
  for (auto [picture, count] : holders) EXPECT_EQ(picture->ReferenceCount(), count);
}

void PrintTo(const Press& value, std::ostream* out) {
  *out << NameOf(value);
}

class FaultInjection : public ::testing::TestWithParam<Press> {};

TEST_P(FaultInjection, EachFailingStepStopsThePressAndCleanUpBalancesEveryCount) {
  const Press& press = GetParam();
  const auto cleanRun = Prepare(press);
  press.entry(cleanRun->window());
  const std::vector<std::string> clean = cleanRun->TakeTrace();

  for (std::size_t failing = 0; failing < clean.size(); ++failing) {
    if (!IsFallible(clean[failing])) continue;
    SCOPED_TRACE("failing at: " + clean[failing]);
    const auto birlo = Prepare(press);
    const std::uint32_t windowReferences = birlo->window().ReferenceCount();
    std::map<ControlId, std::uint32_t> outfitHandles;
    for (ControlId box : {kToponly, kNaked, kNappytop, kNappy, kBottomtop, kBottoms}) {
      outfitHandles[box] = HandleIn(*birlo, box);
    }
    State expected = CurrentState(*birlo);
    for (std::size_t i = 0; i < failing; ++i) Apply(clean[i], *birlo, expected);

    birlo->FailOperation(failing);
    EXPECT_EQ(press.entry(birlo->window()), 1) << "the status word keeps the entry bit";

    const std::vector<std::string> trace = birlo->TakeTrace();
    ASSERT_GT(trace.size(), failing);
    EXPECT_EQ(std::vector(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(failing + 1)),
              std::vector(clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(failing + 1)));
    std::vector<std::string> rest(trace.begin() + static_cast<std::ptrdiff_t>(failing + 1),
                                  trace.end());
    if (IsControlOperation(clean[failing])) {
      ASSERT_FALSE(rest.empty());
      EXPECT_TRUE(rest.front().starts_with("status check 0x80004005, ")) << rest.front();
      rest.erase(rest.begin());
    }
    ASSERT_EQ(rest.size(), 5u);
    EXPECT_EQ(rest[0], "exception handler " + press.handler + " 0x80004005");
    EXPECT_TRUE(rest[1].starts_with("release objects: ")) << rest[1];
    EXPECT_TRUE(rest[2].starts_with("release variants: ")) << rest[2];
    EXPECT_EQ(rest[3], "release Form1");
    EXPECT_EQ(rest[4], "unregister " + press.handler);

    const auto error = runtime::TakePendingError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->StatusCode(), kFailed);
    EXPECT_EQ(CurrentState(*birlo), expected) << "earlier writes stay, later ones are not made";
    ExpectBalancedCounts(*birlo, windowReferences);
    for (auto [box, handle] : outfitHandles) EXPECT_EQ(HandleIn(*birlo, box), handle);
  }
}

// An exception that is not a run-time error (an allocation failing inside the runtime) passes
// through the handler: the frame still releases every temporary and its window reference and
// removes its registration on the way out.
TEST_P(FaultInjection, AnyOtherExceptionLeavesNoRegistrationAndBalancesEveryCount) {
  const Press& press = GetParam();
  const auto cleanRun = Prepare(press);
  press.entry(cleanRun->window());
  const std::vector<std::string> clean = cleanRun->TakeTrace();

  for (std::size_t failing = 0; failing < clean.size(); ++failing) {
    if (!IsFallible(clean[failing])) continue;
    SCOPED_TRACE("throwing at: " + clean[failing]);
    const auto birlo = Prepare(press);
    const std::uint32_t windowReferences = birlo->window().ReferenceCount();

    birlo->ThrowAtOperation(failing);
    EXPECT_THROW(press.entry(birlo->window()), std::bad_alloc);

    EXPECT_EQ(runtime::InnermostRegisteredFrame(), nullptr);
    EXPECT_FALSE(runtime::TakePendingError().has_value());
    ExpectBalancedCounts(*birlo, windowReferences);
    const std::vector<std::string> trace = birlo->TakeTrace();
    ASSERT_EQ(trace.size(), failing + 5);
    EXPECT_TRUE(trace[failing + 1].starts_with("release objects: ")) << trace[failing + 1];
    EXPECT_TRUE(trace[failing + 2].starts_with("release variants: ")) << trace[failing + 2];
    EXPECT_EQ(trace[failing + 3], "release Form1");
    EXPECT_EQ(trace[failing + 4], "unregister " + press.handler);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RepresentativePresses, FaultInjection,
    ::testing::Values(Press{"offtop_Click", &EventEntry<form1::offtop_Click>, kNappy},
                      Press{"offtop_Click", &EventEntry<form1::offtop_Click>, std::nullopt},
                      Press{"offpants_Click", &EventEntry<form1::offpants_Click>, kBottoms},
                      Press{"offnappy_Click", &EventEntry<form1::offnappy_Click>, kToponly}),
    [](const auto& test) { return NameOf(test.param); });

// Through the runtime, such an exception goes no further than the event: it is reported as a
// run-time error naming the handler and what stopped it, and the load reports a failure.
TEST(HandlerException, AnyOtherExceptionFromAHandlerIsReportedAsARunTimeError) {
  const struct {
    std::string handler;
    bool (*raise)(TestRuntime& birlo);  // false: the load failed
  } events[] = {
      {"Form_Load", [](TestRuntime& birlo) { return birlo.runtime().RaiseLoad(); }},
      {"offtop_Click",
       [](TestRuntime& birlo) {
         birlo.runtime().Click(kOfftop);
         return true;
       }},
  };
  for (const auto& [handler, raise] : events) {
    SCOPED_TRACE(handler);
    TestRuntime cleanRun(Project1Program());
    ASSERT_TRUE(raise(cleanRun));
    const std::vector<std::string> clean = cleanRun.TakeTrace();
    const auto lastFallible = std::find_if(clean.rbegin(), clean.rend(), IsFallible);
    ASSERT_NE(lastFallible, clean.rend());

    TestRuntime birlo(Project1Program());
    const std::uint32_t windowReferences = birlo.window().ReferenceCount();
    birlo.ThrowAtOperation(static_cast<std::size_t>(clean.rend() - lastFallible - 1));
    bool completed = true;
    EXPECT_NO_THROW(completed = raise(birlo));
    if (handler == "Form_Load") {
      EXPECT_FALSE(completed) << "a load that ends so has failed";
    }

    const auto error = birlo.TakeReportedError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->StatusCode(), kFailed);
    EXPECT_EQ(std::string(error->what()), "Run-time error: running " + handler +
                                              " (std::bad_alloc) failed with status 0x80004005");
    EXPECT_EQ(runtime::InnermostRegisteredFrame(), nullptr);
    EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  }
}

}  // namespace
}  // namespace birlo::testing

/*
 * Fault-injection tests for the garment click handlers. Each parameterized case records a clean
 * run of one press, then replays it once per fallible operation. In each replay that operation is
 * made to fail or to throw std::bad_alloc. The checks are that the trace matches the clean run up
 * to that step, that the expected clean-up sequence follows, that earlier writes stay in the
 * window, and that every reference count comes back into balance. Apply rebuilds the expected
 * window from the clean run's writes, and Prepare puts a fresh runtime in the press's starting
 * state. A last test checks that the runtime reports a handler's non-run-time exception as a
 * run-time error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "ProgramUnderTest.h"

namespace birlo::runtime {

// A failing match shows the operation as its trace line.
void PrintTo(const RecordedOperation& operation, std::ostream* out) {
  *out << operation.line;
}

}  // namespace birlo::runtime

namespace birlo::testing {
namespace {

using runtime::EventEntry;
using runtime::HandlerEntry;
using runtime::kFailed;
using runtime::OperationKind;
using runtime::RecordedOperation;
using ::testing::AllOf;
using ::testing::ElementsAreArray;
using ::testing::Field;
using ::testing::Gt;
using ::testing::Matcher;

using Operations = std::vector<RecordedOperation>;

// handler is matched against the procedure field of the clean-up operations.
struct Press {
  std::string handler;
  HandlerEntry entry;
  std::optional<ControlId> shows;  // nothing: before Form_Load
};

// For example, offtop_Click with shows set to nappy, whose id is 5, gives "offtop_Click_from_5".
std::string NameOf(const Press& press) {
  return press.handler + "_from_" +
         (press.shows ? std::to_string(int{*press.shows}) : std::string("own_picture"));
}

// Only fallible operations are chosen as the failing or throwing step.
bool IsFallible(const RecordedOperation& operation) {
  return TestRuntime::IsFallible(operation.kind);
}

std::vector<std::string> Lines(std::span<const RecordedOperation> operations) {
  std::vector<std::string> lines;
  for (const RecordedOperation& operation : operations) lines.push_back(operation.line);
  return lines;
}

// Matches on the operation kind alone, and callers add further fields with AllOf.
Matcher<const RecordedOperation&> Is(OperationKind kind) {
  return Field("kind", &RecordedOperation::kind, kind);
}

// A run-time error's clean-up: the exception handler runs the clean-up block, which releases
// the temporaries, and the exit sequence follows.
std::vector<Matcher<const RecordedOperation&>> RunTimeErrorCleanUp(const std::string& handler) {
  // The order is fixed: exception handler, object releases, variant releases, window release, then
  // frame unregistration. The listed > 0 checks require each release call to name at least one
  // slot.
  return {
      AllOf(Is(OperationKind::ExceptionHandler),
            Field("procedure", &RecordedOperation::procedure, handler),
            Field("number", &RecordedOperation::number, kFailed)),
      AllOf(Is(OperationKind::ReleaseObjects), Field("listed", &RecordedOperation::listed, Gt(0u))),
      AllOf(Is(OperationKind::ReleaseVariants),
            Field("listed", &RecordedOperation::listed, Gt(0u))),
      AllOf(Is(OperationKind::WindowRelease), Field("object", &RecordedOperation::object, "Form1")),
      AllOf(Is(OperationKind::UnregisterFrame),
            Field("procedure", &RecordedOperation::procedure, handler))};
}

// Any other exception's: the clean-up block without the exception handler, then the exit sequence.
std::vector<Matcher<const RecordedOperation&>> OtherExceptionCleanUp(const std::string& handler) {
  std::vector<Matcher<const RecordedOperation&>> cleanUp = RunTimeErrorCleanUp(handler);
  // The first matcher, the exception handler entry, is dropped because a non-run-time exception
  // does not enter it.
  cleanUp.erase(cleanUp.begin());
  return cleanUp;
}

// These are the three buttons whose captions and enabled flags are compared.
constexpr ControlId kButtons[] = {offtop.id, offpants.id, offnappy.id};

// picture is compared by address, so equal states mean pic holds the very same Picture object.
struct State {
  const runtime::Picture* picture;
  std::map<ControlId, std::u16string> captions;
  std::map<ControlId, bool> enabled;

  friend bool operator==(const State&, const State&) = default;
};

State CurrentState(const TestRuntime& birlo) {
  State state{&birlo.Box(pic.id).CurrentPicture(), {}, {}};
  for (ControlId button : kButtons) {
    state.captions[button] = birlo.Button(button).Caption();
    state.enabled[button] = birlo.Button(button).Enabled();
  }
  return state;
}

// What a recorded write leaves in the window.
void Apply(const RecordedOperation& write, const TestRuntime& birlo, State& state) {
  switch (write.kind) {
    case OperationKind::SetPicture:
      // Only a SetPicture on pic changes the state, and it takes the current picture of the box
      // named by pictureOf.
      if (write.control == pic.id) state.picture = &birlo.Box(write.pictureOf).CurrentPicture();
      break;
    case OperationKind::SetCaption:
      state.captions[write.control] = write.caption;
      break;
    case OperationKind::SetEnabled:
      // Any nonzero number counts as enabled.
      state.enabled[write.control] = write.number != 0;
      break;
    // Reads and releases leave the window as it was.
    default:
      break;
  }
}

// The operations from setup are taken and dropped, so the press's trace starts empty and each step
// indexes straight into it. A press whose shows is empty skips Form_Load.
std::unique_ptr<TestRuntime> Prepare(const Press& press) {
  auto birlo = std::make_unique<TestRuntime>(Project1Program());
  if (press.shows) {
    birlo->runtime().RaiseLoad();
    ShowOutfitOf(*birlo, *press.shows);
  }
  birlo->TakeOperations();
  return birlo;
}

// The entry's return value is not checked here, and only the recorded operations are used.
Operations CleanRun(const Press& press) {
  const auto birlo = Prepare(press);
  press.entry(birlo->window());
  return birlo->TakeOperations();
}

// Every picture object is held once by each box that shows it, and by nothing else; every
// control only by its window.
void ExpectBalancedCounts(const TestRuntime& birlo, std::uint32_t windowReferences) {
  // The window count must be back at the value read before the press.
  EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  std::map<const runtime::Picture*, std::uint32_t> holders;
  for (const runtime::Ref<runtime::Control>& control : birlo.window().Controls()) {
    // Each control must be held only by its window, with a count of exactly 1.
    EXPECT_EQ(control->ReferenceCount(), 1u) << control->Name();
    if (control->KindOfControl() == runtime::ControlKind::PictureBox) {
      // Counts how many picture boxes show each picture. After Form_Load, for example, bottomtop's
      // picture is counted twice, for bottomtop and for pic.
      ++holders[&birlo.Box(control->Id()).CurrentPicture()];
    }
  }
  // A picture's count must equal its number of holding boxes, so any temporary left holding one
  // shows up here.
  for (auto [picture, count] : holders) EXPECT_EQ(picture->ReferenceCount(), count);
}

void PrintTo(const Press& value, std::ostream* out) {
  *out << NameOf(value);
}

class FaultInjection : public ::testing::TestWithParam<Press> {};

TEST_P(FaultInjection, EachFailingStepStopsThePressAndCleanUpBalancesEveryCount) {
  const Press& press = GetParam();
  const Operations clean = CleanRun(press);

  for (const RecordedOperation& failing : clean) {
    if (!IsFallible(failing)) continue;
    SCOPED_TRACE("failing at: " + failing.line);
    const auto birlo = Prepare(press);
    const std::uint32_t windowReferences = birlo->window().ReferenceCount();
    // The outfit boxes' handles are recorded so the test can check that no failure changes what an
    // outfit box shows.
    std::map<ControlId, std::uint32_t> outfitHandles;
    for (ControlId box : {toponly.id, naked.id, nappytop.id, nappy.id, bottomtop.id, bottoms.id}) {
      outfitHandles[box] = HandleIn(*birlo, box);
    }
    // The expected state is the starting state plus every write the clean run made before the
    // failing step. Step k means operations 0 to k-1 completed.
    State expected = CurrentState(*birlo);
    const std::span before = std::span(clean).first(failing.step);
    for (const RecordedOperation& write : before) Apply(write, *birlo, expected);

    birlo->FailOperation(failing.step);
    EXPECT_EQ(press.entry(birlo->window()), 1) << "the status word keeps the entry bit";

    const Operations trace = birlo->TakeOperations();
    ASSERT_GT(trace.size(), failing.step);
    // Everything up to and including the failing operation must match the clean run line for line.
    EXPECT_EQ(Lines(std::span(trace).first(failing.step + 1)),
              Lines(std::span(clean).first(failing.step + 1)));
    std::span after = std::span(trace).subspan(failing.step + 1);
    // A failing control operation reaches CheckStatus, which records RaiseStatusError before
    // clean-up. Other fallible kinds go straight to the clean-up sequence.
    if (TestRuntime::IsControlOperation(failing.kind)) {
      ASSERT_FALSE(after.empty());
      EXPECT_THAT(after.front(), AllOf(Is(OperationKind::RaiseStatusError),
                                       Field("number", &RecordedOperation::number, kFailed)));
      after = after.subspan(1);
    }
    EXPECT_THAT(Operations(after.begin(), after.end()),
                ElementsAreArray(RunTimeErrorCleanUp(press.handler)));

    const auto error = runtime::TakePendingError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->StatusCode(), kFailed);
    // Writes before the failure stay in the window, and none after it is made.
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
  const Operations clean = CleanRun(press);

  for (const RecordedOperation& throwing : clean) {
    if (!IsFallible(throwing)) continue;
    SCOPED_TRACE("throwing at: " + throwing.line);
    const auto birlo = Prepare(press);
    const std::uint32_t windowReferences = birlo->window().ReferenceCount();

    birlo->ThrowAtOperation(throwing.step);
    // The bad_alloc must escape the entry function itself.
    EXPECT_THROW(press.entry(birlo->window()), std::bad_alloc);

    // No frame may stay registered after the exception passes through.
    EXPECT_EQ(runtime::InnermostRegisteredFrame(), nullptr);
    EXPECT_FALSE(runtime::TakePendingError().has_value());
    ExpectBalancedCounts(*birlo, windowReferences);
    const Operations trace = birlo->TakeOperations();
    ASSERT_GT(trace.size(), throwing.step);
    // After the throwing step, the trace holds only the clean-up without the exception handler
    // entry.
    EXPECT_THAT(
        Operations(trace.begin() + static_cast<std::ptrdiff_t>(throwing.step + 1), trace.end()),
        ElementsAreArray(OtherExceptionCleanUp(press.handler)));
  }
}

// There are four presses: offtop from nappy, offtop before Form_Load, offpants from bottoms and
// offnappy from toponly.
INSTANTIATE_TEST_SUITE_P(
    RepresentativePresses, FaultInjection,
    ::testing::Values(Press{"offtop_Click", &EventEntry<form1::offtop_Click>, nappy.id},
                      Press{"offtop_Click", &EventEntry<form1::offtop_Click>, std::nullopt},
                      Press{"offpants_Click", &EventEntry<form1::offpants_Click>, bottoms.id},
                      Press{"offnappy_Click", &EventEntry<form1::offnappy_Click>, toponly.id}),
    [](const auto& test) { return NameOf(test.param); });

// Through the runtime, such an exception goes no further than the event: it is reported as a
// run-time error naming the handler and what stopped it, and the load reports a failure.
TEST(HandlerException, AnyOtherExceptionFromAHandlerIsReportedAsARunTimeError) {
  const struct {
    std::string handler;
    // Click returns nothing, so the offtop lambda always reports true.
    bool (*raise)(TestRuntime& birlo);  // false: the load failed
  } events[] = {
      {"Form_Load", [](TestRuntime& birlo) { return birlo.runtime().RaiseLoad(); }},
      {"offtop_Click",
       [](TestRuntime& birlo) {
         birlo.runtime().Click(offtop.id);
         return true;
       }},
  };
  for (const auto& [handler, raise] : events) {
    SCOPED_TRACE(handler);
    TestRuntime cleanRun(Project1Program());
    ASSERT_TRUE(raise(cleanRun));
    const Operations clean = cleanRun.TakeOperations();
    // A reverse search finds the last fallible operation of the clean run, and the throw is
    // injected there.
    const auto lastFallible = std::find_if(clean.rbegin(), clean.rend(), IsFallible);
    ASSERT_NE(lastFallible, clean.rend());

    TestRuntime birlo(Project1Program());
    const std::uint32_t windowReferences = birlo.window().ReferenceCount();
    birlo.ThrowAtOperation(lastFallible->step);
    bool completed = true;
    // The runtime must catch the exception itself rather than let it out of the event.
    EXPECT_NO_THROW(completed = raise(birlo));
    // Only the load reports completion, so only Form_Load is checked for failure.
    if (handler == "Form_Load") {
      EXPECT_FALSE(completed) << "a load that ends so has failed";
    }

    const auto error = birlo.TakeReportedError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->StatusCode(), kFailed);
    // The message names the handler and the exception type along with the status.
    EXPECT_EQ(std::string(error->what()), "Run-time error: running " + handler +
                                              " (std::bad_alloc) failed with status 0x80004005");
    EXPECT_EQ(runtime::InnermostRegisteredFrame(), nullptr);
    EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  }
}

}  // namespace
}  // namespace birlo::testing

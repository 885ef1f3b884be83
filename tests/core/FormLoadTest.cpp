/*
 * Tests Form_Load through the runtime and through both entry functions. Its clean trace is one
 * picture switch from bottomtop. Both entries return 0 and restore the window count, pic ends up
 * sharing bottomtop's picture while its own first picture ends, and stored captions and enabled
 * flags are left alone. A failure at either of its two control operations raises a run-time error,
 * and the tests check that clean-up releases what the statement held. LoadStepOf finds a failing
 * step from a separate clean run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ProgramUnderTest.h"
#include "TraceBuilder.h"

namespace birlo::testing {
namespace {

using runtime::EventEntry;
using runtime::kFailed;
using runtime::Picture;
using runtime::PlainEntry;

constexpr ControlId kOutfitBoxes[] = {toponly.id, naked.id,     nappytop.id,
                                      nappy.id,   bottomtop.id, bottoms.id};

// The trace must be exactly entry, the one switch and exit, with no caption or enabled writes.
TEST(FormLoad, MakesThePictureSwitchFromBottomtopAndNothingElse) {
  TestRuntime birlo(Project1Program());
  ASSERT_TRUE(birlo.runtime().RaiseLoad());
  EXPECT_EQ(birlo.TakeTrace(),
            Entry("Form_Load") + PictureSwitch("bottomtop", bottomtop.id) + Exit("Form_Load"));
}

TEST(FormLoad, ReturnsZeroByEitherEntryAndLeavesTheWindowCountAsItWas) {
  // The event entry and the plain entry must behave alike here.
  for (auto entry : {&EventEntry<form1::Form_Load>, &PlainEntry<form1::Form_Load>}) {
    TestRuntime birlo(Project1Program());
    const std::uint32_t windowReferences = birlo.window().ReferenceCount();
    EXPECT_EQ(entry(birlo.window()), 0);
    EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  }
}

TEST(FormLoad, PicSharesBottomtopsPictureAndItsOwnFirstPictureEnds) {
  TestRuntime birlo(Project1Program());
  // Records pic's own first picture before the load. No outfit box may share it.
  const std::uint32_t picsOwn = HandleIn(birlo, pic.id);
  for (ControlId box : kOutfitBoxes) EXPECT_NE(HandleIn(birlo, box), picsOwn) << int{box};

  birlo.runtime().RaiseLoad();

  EXPECT_EQ(&birlo.Box(pic.id).CurrentPicture(), &birlo.Box(bottomtop.id).CurrentPicture());
  for (ControlId box : kOutfitBoxes) {
    // After the load, only bottomtop shares pic's handle.
    EXPECT_EQ(HandleIn(birlo, box) == HandleIn(birlo, pic.id), box == bottomtop.id) << int{box};
  }
  // pic was the only holder of its first picture, so replacing that picture ends it.
  EXPECT_FALSE(Picture::IsLiveHandle(picsOwn));
  // Held by the two boxes and by no temporary.
  EXPECT_EQ(birlo.Box(bottomtop.id).CurrentPicture().ReferenceCount(), 2u);
}

TEST(FormLoad, LeavesStoredCaptionsAndEnabledFlags) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  // These values come from the stored program, and offnappy starts disabled.
  EXPECT_EQ(CaptionOf(birlo, offtop.id), "Take off Top");
  EXPECT_EQ(CaptionOf(birlo, offpants.id), "Take off Pants");
  EXPECT_EQ(CaptionOf(birlo, offnappy.id), "Take off Nappy");
  EXPECT_TRUE(birlo.Button(offtop.id).Enabled());
  EXPECT_TRUE(birlo.Button(offpants.id).Enabled());
  EXPECT_FALSE(birlo.Button(offnappy.id).Enabled());
}

struct LoadFailure {
  std::string name;
  runtime::OperationKind failing;  // Form_Load makes one operation of this kind
  Trace fromFailure;               // the trace from the failing operation on
  // This is true only when the failing operation comes after SetPicture has taken effect.
  bool picSharesBottomtop;
};

// Where Form_Load makes its one operation of this kind, counted from its first operation. Called
// before the runtime under test is made: only the test runtime made last records.
std::size_t LoadStepOf(runtime::OperationKind kind) {
  TestRuntime clean(Project1Program());
  clean.runtime().RaiseLoad();
  const std::vector<runtime::RecordedOperation> operations = clean.TakeOperations();
  // The search projects on kind. If no operation of that kind is found, the returned size lies
  // past every step.
  const auto found = std::ranges::find(operations, kind, &runtime::RecordedOperation::kind);
  return found == operations.end() ? operations.size() : found->step;
}

void PrintTo(const LoadFailure& value, std::ostream* out) {
  *out << value.name;
}

class FormLoadFailure : public ::testing::TestWithParam<LoadFailure> {};

TEST_P(FormLoadFailure, ChecksTheStatusAndCleanUpReleasesWhatTheStatementHeld) {
  const LoadFailure& failure = GetParam();
  // This runs before birlo is made, because only the runtime made last records.
  const std::size_t failingStep = LoadStepOf(failure.failing);
  TestRuntime birlo(Project1Program());
  const std::uint32_t windowReferences = birlo.window().ReferenceCount();
  const std::uint32_t bottomtopsHandle = HandleIn(birlo, bottomtop.id);

  birlo.FailOperation(failingStep);
  EXPECT_EQ(EventEntry<form1::Form_Load>(birlo.window()), 1)
      << "the status word keeps the entry bit";
  const auto error = runtime::TakePendingError();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->StatusCode(), kFailed);

  const Trace clean = Entry("Form_Load") + PictureSwitch("bottomtop", bottomtop.id);
  // The expected trace is the clean trace cut to failingStep lines, then the lines from the
  // failure, then the exit sequence.
  const Trace expected =
      Trace(clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(failingStep)) +
      failure.fromFailure + Exit("Form_Load");
  EXPECT_EQ(birlo.TakeTrace(), expected);
  EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  EXPECT_EQ(HandleIn(birlo, pic.id) == bottomtopsHandle, failure.picSharesBottomtop);
  // Without the switch, bottomtop alone holds its picture, so no temporary is still holding it
  // after clean-up.
  EXPECT_EQ(birlo.Box(bottomtop.id).CurrentPicture().ReferenceCount(),
            failure.picSharesBottomtop ? 2u : 1u);
}

// In the GetPicture case the picture slot is still empty when clean-up runs. In the SetPicture
// case it holds bottomtop's picture. Neither case reaches the switch.
INSTANTIATE_TEST_SUITE_P(
    AtEachControlOperation, FormLoadFailure,
    ::testing::Values(LoadFailure{"GetPicture",
                                  runtime::OperationKind::GetPicture,
                                  {"get picture on bottomtop",
                                   "status check 0x80004005, bottomtop, picture box, get picture",
                                   "exception handler Form_Load 0x80004005",
                                   "release objects: pic, bottomtop, nothing, nothing"},
                                  false},
                      LoadFailure{
                          "SetPicture",
                          runtime::OperationKind::SetPicture,
                          {"set picture on pic: picture of bottomtop",
                           "status check 0x80004005, pic, picture box, set picture",
                           "exception handler Form_Load 0x80004005",
                           "release objects: pic, bottomtop, picture of bottomtop, nothing"},
                          false}),
    [](const auto& test) { return test.param.name; });

TEST(FormLoad, ARunTimeErrorIsReportedWithTheOperationControlAndStatus) {
  const std::size_t setPictureStep = LoadStepOf(runtime::OperationKind::SetPicture);
  TestRuntime birlo(Project1Program());
  // The status is given explicitly here, and the report must carry it unchanged.
  birlo.FailOperation(setPictureStep, static_cast<runtime::Status>(0x800a0007u));
  EXPECT_FALSE(birlo.runtime().RaiseLoad());
  const auto error = birlo.TakeReportedError();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->StatusCode(), static_cast<runtime::Status>(0x800a0007u));
  // The message names the operation, the control, its kind and the status in uppercase hex.
  EXPECT_STREQ(error->what(),
               "Run-time error: set picture on pic (picture box) failed with status 0x800A0007");
}

}  // namespace
}  // namespace birlo::testing

#include <gtest/gtest.h>

#include "ProgramUnderTest.h"
#include "TraceBuilder.h"

namespace birlo::testing {
namespace {

using runtime::EventEntry;
using runtime::kFailed;
using runtime::Picture;
using runtime::PlainEntry;

constexpr ControlId kOutfitBoxes[] = {kToponly, kNaked, kNappytop, kNappy, kBottomtop, kBottoms};

TEST(FormLoad, MakesThePictureSwitchFromBottomtopAndNothingElse) {
  TestRuntime birlo(Project1Program());
  ASSERT_TRUE(birlo.runtime().RaiseLoad());
  EXPECT_EQ(birlo.TakeTrace(),
            Entry("Form_Load") + PictureSwitch("bottomtop", kBottomtop) + Exit("Form_Load"));
}

TEST(FormLoad, ReturnsZeroByEitherEntryAndLeavesTheWindowCountAsItWas) {
  for (auto entry : {&EventEntry<form1::Form_Load>, &PlainEntry<form1::Form_Load>}) {
    TestRuntime birlo(Project1Program());
    const std::uint32_t windowReferences = birlo.window().ReferenceCount();
    EXPECT_EQ(entry(birlo.window()), 0);
    EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  }
}

TEST(FormLoad, PicSharesBottomtopsPictureAndItsOwnFirstPictureEnds) {
  TestRuntime birlo(Project1Program());
  const std::uint32_t picsOwn = HandleIn(birlo, kPic);
  for (ControlId box : kOutfitBoxes) EXPECT_NE(HandleIn(birlo, box), picsOwn) << int{box};

  birlo.runtime().RaiseLoad();

  EXPECT_EQ(&birlo.Box(kPic).CurrentPicture(), &birlo.Box(kBottomtop).CurrentPicture());
  for (ControlId box : kOutfitBoxes) {
    EXPECT_EQ(HandleIn(birlo, box) == HandleIn(birlo, kPic), box == kBottomtop) << int{box};
  }
  EXPECT_FALSE(Picture::IsLiveHandle(picsOwn));
  // Held by the two boxes and by no temporary.
  EXPECT_EQ(birlo.Box(kBottomtop).CurrentPicture().ReferenceCount(), 2u);
}

TEST(FormLoad, LeavesStoredCaptionsAndEnabledFlags) {
  TestRuntime birlo(Project1Program());
  birlo.runtime().RaiseLoad();
  EXPECT_EQ(CaptionOf(birlo, kOfftop), "Take off Top");
  EXPECT_EQ(CaptionOf(birlo, kOffpants), "Take off Pants");
  EXPECT_EQ(CaptionOf(birlo, kOffnappy), "Take off Nappy");
  EXPECT_TRUE(birlo.Button(kOfftop).Enabled());
  EXPECT_TRUE(birlo.Button(kOffpants).Enabled());
  EXPECT_FALSE(birlo.Button(kOffnappy).Enabled());
}

struct LoadFailure {
  std::string name;
  std::size_t failingOperation;  // counted in the clean trace from the handler's first operation
  Trace fromFailure;             // the trace from the failing operation on
  bool picSharesBottomtop;
};

void PrintTo(const LoadFailure& value, std::ostream* out) {
  *out << value.name;
}

class FormLoadFailure : public ::testing::TestWithParam<LoadFailure> {};

TEST_P(FormLoadFailure, ChecksTheStatusAndCleanUpReleasesWhatTheStatementHeld) {
  const LoadFailure& failure = GetParam();
  TestRuntime birlo(Project1Program());
  const std::uint32_t windowReferences = birlo.window().ReferenceCount();
  const std::uint32_t bottomtopsHandle = HandleIn(birlo, kBottomtop);

  birlo.FailOperation(failure.failingOperation);
  EXPECT_EQ(EventEntry<form1::Form_Load>(birlo.window()), 1)
      << "the status word keeps the entry bit";
  const auto error = runtime::TakePendingError();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->StatusCode(), kFailed);

  const Trace clean = Entry("Form_Load") + PictureSwitch("bottomtop", kBottomtop);
  const Trace expected =
      Trace(clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(failure.failingOperation)) +
      failure.fromFailure + Exit("Form_Load");
  EXPECT_EQ(birlo.TakeTrace(), expected);
  EXPECT_EQ(birlo.window().ReferenceCount(), windowReferences);
  EXPECT_EQ(HandleIn(birlo, kPic) == bottomtopsHandle, failure.picSharesBottomtop);
  EXPECT_EQ(birlo.Box(kBottomtop).CurrentPicture().ReferenceCount(),
            failure.picSharesBottomtop ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    AtEachControlOperation, FormLoadFailure,
    ::testing::Values(LoadFailure{"GetPicture",
                                  6,
                                  {"get picture on bottomtop",
                                   "status check 0x80004005, bottomtop, picture box, get picture",
                                   "exception handler Form_Load 0x80004005",
                                   "release objects: pic, bottomtop, nothing, nothing"},
                                  false},
                      LoadFailure{
                          "SetPicture",
                          7,
                          {"set picture on pic: picture of bottomtop",
                           "status check 0x80004005, pic, picture box, set picture",
                           "exception handler Form_Load 0x80004005",
                           "release objects: pic, bottomtop, picture of bottomtop, nothing"},
                          false}),
    [](const auto& test) { return test.param.name; });

TEST(FormLoad, ARunTimeErrorIsReportedWithTheOperationControlAndStatus) {
  TestRuntime birlo(Project1Program());
  birlo.FailOperation(7, static_cast<runtime::Status>(0x800a0007u));
  EXPECT_FALSE(birlo.runtime().RaiseLoad());
  const auto error = birlo.TakeReportedError();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->StatusCode(), static_cast<runtime::Status>(0x800a0007u));
  EXPECT_STREQ(error->what(),
               "Run-time error: set picture on pic (picture box) failed with status 0x800A0007");
}

}  // namespace
}  // namespace birlo::testing

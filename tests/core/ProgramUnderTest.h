#pragma once
// The program's own window, built by the test runtime from the program's own embedded data.

#include <cstddef>
#include <string>

#include "Form1.h"
#include "Project1Program.h"
#include "TestRuntime.h"

namespace birlo::testing {

using runtime::ControlId;
using runtime::TestRuntime;

inline constexpr ControlId kToponly = 1, kNaked = 2, kOffnappy = 3, kNappytop = 4, kNappy = 5,
                           kBottomtop = 6, kBottoms = 7, kOffpants = 8, kOfftop = 9, kPic = 10;

inline std::uint32_t HandleIn(const TestRuntime& birlo, ControlId box) {
  return birlo.Box(box).CurrentPicture().Handle();
}

// Makes pic show the outfit box's picture directly, unrecorded, to set up a case.
inline void ShowOutfitOf(TestRuntime& birlo, ControlId outfitBox) {
  birlo.RunUnrecorded([&] {
    runtime::ObjectTemporary picture;
    birlo.Box(outfitBox).GetPicture(picture);
    birlo.Box(kPic).SetPicture(picture.Get());
    picture.Release();
  });
}

inline std::string CaptionOf(const TestRuntime& birlo, ControlId button) {
  std::string caption;
  for (char16_t c : birlo.Button(button).Caption()) caption.push_back(static_cast<char>(c));
  return caption;
}

}  // namespace birlo::testing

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

// Form1's controls, by the accessors its code reaches them through.
using form1::bottoms;
using form1::bottomtop;
using form1::naked;
using form1::nappy;
using form1::nappytop;
using form1::offnappy;
using form1::offpants;
using form1::offtop;
using form1::pic;
using form1::toponly;

inline std::uint32_t HandleIn(const TestRuntime& birlo, ControlId box) {
  return birlo.Box(box).CurrentPicture().Handle();
}

// Makes pic show the outfit box's picture directly, unrecorded, to set up a case.
inline void ShowOutfitOf(TestRuntime& birlo, ControlId outfitBox) {
  birlo.RunUnrecorded([&] {
    runtime::ObjectTemporary picture;
    birlo.Box(outfitBox).GetPicture(picture);
    birlo.Box(pic.id).SetPicture(picture.Get());
    picture.Release();
  });
}

inline std::string CaptionOf(const TestRuntime& birlo, ControlId button) {
  std::string caption;
  for (char16_t c : birlo.Button(button).Caption()) caption.push_back(static_cast<char>(c));
  return caption;
}

}  // namespace birlo::testing

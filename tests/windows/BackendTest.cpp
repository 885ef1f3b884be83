// The Win32 backend in this process, over the runtime built from Birlo's own stored window:
// pictures painted straight from their stored rows, a run-time error reported in a message box
// owned by the window before the loop ends, and the loop's exit status.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Form1.h"
#include "GdiPicture.h"
#include "Project1Program.h"
#include "Runtime.h"
#include "Win32Backend.h"
#include "definition/Bitmap.h"
#include "objects/PictureBox.h"
#include "services/OperationObserver.h"
#include "services/RunTimeError.h"

namespace birlo::windows_tests {
namespace {

using runtime::ControlId;
using runtime::PictureBox;

using form1::bottomtop;
using form1::offnappy;
using form1::offpants;
using form1::offtop;
using form1::pic;

constexpr std::array kOutfitBoxes{form1::toponly.id, form1::naked.id,     form1::nappytop.id,
                                  form1::nappy.id,   form1::bottomtop.id, form1::bottoms.id};

BOOL CALLBACK TakeFirstWindow(HWND window, LPARAM found) {
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND WindowOfThisThread(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(thread, &TakeFirstWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Makes every caption write fail, as a broken control would.
class FailingCaptions final : public runtime::OperationObserver {
 public:
  FailingCaptions() { runtime::SetOperationObserver(this); }
  ~FailingCaptions() { runtime::SetOperationObserver(nullptr); }
  FailingCaptions(const FailingCaptions&) = delete;
  FailingCaptions& operator=(const FailingCaptions&) = delete;

  runtime::Status Before(const runtime::Operation& operation) override {
    return operation.kind == runtime::OperationKind::SetCaption ? runtime::kFailed : runtime::kOk;
  }
};

class Win32BackendOverBirlo : public testing::Test {
 protected:
  Win32BackendOverBirlo()
      : runtime_(Project1Program(), [this](const runtime::RunTimeError& error) {
          reported_.emplace_back(error.what());
          backend_.ShowError(error.what());
          backend_.Quit(1);
        }) {
    backend_.Build(runtime_.window(), runtime_);
    runtime_.RaiseLoad();
    backend_.Show();
    form_ = WindowOfThisThread(GetCurrentThreadId());
    UpdateWindow(form_);
  }

  ~Win32BackendOverBirlo() override {
    backend_.Destroy();
    runtime_.Unload();
  }

  PictureBox& Box(ControlId id) {
    return *static_cast<PictureBox*>(runtime_.window().ControlAt(id));
  }

  // Clicks the button as the mouse would and lets the window repaint.
  void Click(ControlId id) {
    SendMessageW(GetDlgItem(form_, id), BM_CLICK, 0, 0);
    RedrawWindow(form_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

  runtime::win32::Win32Backend backend_{"Birlo"};
  std::vector<std::string> reported_;
  runtime::Runtime runtime_;
  HWND form_ = nullptr;
};

// What a box paints from, once it has painted: the stored rows of its picture, in place.
const runtime::win32::GdiPicture* PaintedFrom(const PictureBox& box) {
  const auto* painted =
      dynamic_cast<const runtime::win32::GdiPicture*>(box.CurrentPicture().Native());
  if (painted == nullptr) return nullptr;
  const definition::Bitmap stored = definition::ReadBitmap(box.CurrentPicture().Bytes());
  return painted->Rows() == stored.pixels.data() ? painted : nullptr;
}

TEST_F(Win32BackendOverBirlo, EveryBoxPaintsStraightFromTheStoredRowsOfItsPicture) {
  ASSERT_NE(form_, nullptr);
  std::map<ControlId, const runtime::win32::GdiPicture*> painted;
  for (const ControlId id : kOutfitBoxes) {
    painted[id] = PaintedFrom(Box(id));
    EXPECT_NE(painted[id], nullptr) << "box " << int{id} << " paints from a copy, or not at all";
  }
  EXPECT_EQ(PaintedFrom(Box(pic.id)), painted[bottomtop.id]);  // since Form_Load

  // Top off, pants off, nappy off, top on, nappy on, pants on: pic shows each outfit in turn.
  for (const ControlId button :
       {offtop.id, offpants.id, offnappy.id, offtop.id, offnappy.id, offpants.id}) {
    Click(button);
    const runtime::win32::GdiPicture* shown = PaintedFrom(Box(pic.id));
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(std::ranges::any_of(painted, [&](const auto& box) { return box.second == shown; }))
        << "pic paints from something that no outfit box paints from";
  }
}

TEST_F(Win32BackendOverBirlo, ARunTimeErrorIsShownInABoxOwnedByTheWindowAndEndsTheLoop) {
  const FailingCaptions failing;
  const DWORD testThread = GetCurrentThreadId();
  std::wstring boxText;
  HWND boxOwner = nullptr;
  std::atomic<bool> loopEnded = false;
  // The box is modal: another thread reads it and presses its OK button.
  std::thread user([&] {
    HWND box = nullptr;
    std::array<wchar_t, 512> text{};
    for (int tries = 0; tries < 1500 && box == nullptr; ++tries) {
      Sleep(10);
      box = FindWindowW(L"#32770", nullptr);
      DWORD owner = 0;
      // Found while it is still being made, the box may not hold its text yet.
      if (box != nullptr &&
          (GetWindowThreadProcessId(box, &owner) != testThread || !IsWindowVisible(box) ||
           GetDlgItemTextW(box, 0xFFFF, text.data(), static_cast<int>(text.size())) == 0)) {
        box = nullptr;
      }
    }
    if (box == nullptr) {
      PostThreadMessageW(testThread, WM_QUIT, 99, 0);
      return;
    }
    boxText = text.data();
    boxOwner = GetWindow(box, GW_OWNER);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // A loop that the error did not end is ended here, with a status that fails the test.
    for (int tries = 0; tries < 1500 && !loopEnded; ++tries) Sleep(10);
    if (!loopEnded) PostThreadMessageW(testThread, WM_QUIT, 98, 0);
  });
  PostMessageW(GetDlgItem(form_, offtop.id), BM_CLICK, 0, 0);
  const int exitStatus = backend_.RunMessageLoop();
  loopEnded = true;
  user.join();

  EXPECT_EQ(exitStatus, 1);
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(boxText, std::wstring(reported_[0].begin(), reported_[0].end()));
  EXPECT_EQ(boxOwner, form_);
}

TEST_F(Win32BackendOverBirlo, ClosingTheWindowEndsTheLoopWithZeroAndLeavesItToDestroy) {
  PostMessageW(form_, WM_CLOSE, 0, 0);
  EXPECT_EQ(backend_.RunMessageLoop(), 0);
  EXPECT_TRUE(IsWindow(form_));
  backend_.Destroy();
  EXPECT_FALSE(IsWindow(form_));
}

TEST_F(Win32BackendOverBirlo, AQuitBeforeTheLoopEndsItAtOnce) {
  backend_.Quit(3);
  EXPECT_EQ(backend_.RunMessageLoop(), 3);
}

}  // namespace
}  // namespace birlo::windows_tests

/*
 * Implements the operations the garment handlers are built from, all working through the
 * temporaries held in the handler's frame. Each operation fetches its controls into frame slots
 * with Keep, passes every control call's status to CheckStatus, and releases its slots before it
 * returns. ChainRule walks a transition table: for each row it runs OutfitTest, and on the first
 * match it runs PictureSwitch, CaptionWrite and whichever enabled writes the row carries. A
 * failing status goes to RaiseStatusError, so the releases at the end of that operation are not
 * reached.
 */
#include "OutfitOperations.h"

#include "services/Services.h"

namespace birlo::form1 {
namespace {

using runtime::ControlMethod;
using runtime::ConvertToInt32;
using runtime::kDefaultMember;
using runtime::Keep;
using runtime::kFalse;
using runtime::kTrue;
using runtime::LateBoundGet;
using runtime::ObjectTemporary;
using runtime::ReleaseObject;
using runtime::ReleaseObjects;
using runtime::ReleaseVariants;
using runtime::Status;

// After every control operation: a failing status raises the run-time error, naming the
// interface of the control's kind.
template <class Control>
void CheckStatus(Status status, const Control& control, ControlMethod method) {
  // Only a failing status is acted on, and success statuses pass silently.
  if (runtime::Failed(status)) {
    // Control::kKind selects the interface name, so one template serves both picture boxes and
    // command buttons.
    runtime::RaiseStatusError(status, control, Control::kKind, method);
  }
}

}  // namespace

// Reads the default member of both pictures late-bound, converts each to Int32 and counts equal
// values as a match. When pic and the outfit box hold the same picture object, both reads see one
// object and so give equal values.
bool OutfitTest(ClickHandlerFrame& frame, Accessor<PictureBox> outfitBox) {
  // The structured bindings need exactly four object slots and two variant slots, so this takes
  // the click frame rather than the plain HandlerFrame.
  auto& [picControl, picPicture, boxControl, boxPicture] = frame.object;
  auto& [boxHandle, picHandle] = frame.variant;
  // pic and its picture are fetched before the outfit box and its picture.
  PictureBox& shown = Keep(picControl, frame.window().Get(pic));
  CheckStatus(shown.GetPicture(picPicture), shown, ControlMethod::GetPicture);
  PictureBox& box = Keep(boxControl, frame.window().Get(outfitBox));
  CheckStatus(box.GetPicture(boxPicture), box, ControlMethod::GetPicture);
  // The late-bound result goes into a variant slot, which is why that slot is released along with
  // the object slots.
  const std::int32_t boxValue =
      ConvertToInt32(LateBoundGet(boxHandle, boxPicture.Get(), kDefaultMember, 0));
  const std::int32_t picValue =
      ConvertToInt32(LateBoundGet(picHandle, picPicture.Get(), kDefaultMember, 0));
  // The comparison goes through TruthValue and is turned back into bool only at the return.
  const TruthValue matches = boxValue == picValue ? kTrue : kFalse;
  // All four object slots and both variants are emptied before returning, so no row's test leaves
  // anything held for the next.
  ReleaseObjects(picControl, boxControl, boxPicture, picPicture);
  ReleaseVariants(boxHandle, picHandle);
  return matches != kFalse;
}

// Uses three indexed slots of the plain frame: pic, the outfit box and the box's picture.
void PictureSwitch(HandlerFrame& frame, Accessor<PictureBox> outfitBox) {
  ObjectTemporary& picControl = frame.object[0];
  ObjectTemporary& boxControl = frame.object[1];
  ObjectTemporary& boxPicture = frame.object[2];
  PictureBox& shown = Keep(picControl, frame.window().Get(pic));
  PictureBox& box = Keep(boxControl, frame.window().Get(outfitBox));
  CheckStatus(box.GetPicture(boxPicture), box, ControlMethod::GetPicture);
  // The box's picture is passed while the temporary still holds it, and is released only after pic
  // has taken it. Afterwards pic and the box hold one shared picture object.
  CheckStatus(shown.SetPicture(boxPicture.Get()), shown, ControlMethod::SetPicture);
  ReleaseObjects(boxControl, boxPicture, picControl);
}

// Fetches the button into slot 0, writes its caption and releases the slot.
void CaptionWrite(HandlerFrame& frame, Accessor<CommandButton> button,
                  std::u16string_view caption) {
  ObjectTemporary& buttonControl = frame.object[0];
  CommandButton& target = Keep(buttonControl, frame.window().Get(button));
  CheckStatus(target.SetCaption(caption), target, ControlMethod::SetCaption);
  ReleaseObject(buttonControl);
}

// Does the same as CaptionWrite, but writes Enabled with the given truth value.
void EnabledWrite(HandlerFrame& frame, Accessor<CommandButton> button, TruthValue enabled) {
  ObjectTemporary& buttonControl = frame.object[0];
  CommandButton& target = Keep(buttonControl, frame.window().Get(button));
  CheckStatus(target.SetEnabled(enabled), target, ControlMethod::SetEnabled);
  ReleaseObject(buttonControl);
}

// The return after a match matters. Once pic has switched, a later row may test for the new
// picture. Without the return, that row would then match and undo or redo the switch within the
// same press.
void ChainRule(ClickHandlerFrame& frame, Accessor<CommandButton> pressed,
               std::span<const TransitionRow> table) {
  for (const TransitionRow& row : table) {
    if (!OutfitTest(frame, row.shows)) continue;
    PictureSwitch(frame, row.becomes);
    CaptionWrite(frame, pressed, row.caption);
    // offnappy is written before offpants, and an empty optional skips its write.
    if (row.offnappyEnabled) EnabledWrite(frame, offnappy, *row.offnappyEnabled);
    if (row.offpantsEnabled) EnabledWrite(frame, offpants, *row.offpantsEnabled);
    return;
  }
}

}  // namespace birlo::form1

#pragma once
// The operations the garment handlers are built from: the outfit test, the picture switch, the
// caption and enabled writes, and the chain rule that strings them together. Nothing is kept
// between operations: each gets its controls afresh and releases them before it ends.

#include <optional>
#include <span>
#include <string_view>

#include "Form1.h"

namespace birlo::form1 {

using runtime::ClickHandlerFrame;
using runtime::HandlerFrame;
using runtime::TruthValue;

// Does pic show the very picture object of the outfit box?
bool OutfitTest(ClickHandlerFrame& frame, Accessor<PictureBox> outfitBox);

// pic takes the picture object of the outfit box.
void PictureSwitch(HandlerFrame& frame, Accessor<PictureBox> outfitBox);

void CaptionWrite(HandlerFrame& frame, Accessor<CommandButton> button, std::u16string_view caption);

void EnabledWrite(HandlerFrame& frame, Accessor<CommandButton> button, TruthValue enabled);

// One row of a garment button's transition table.
struct TransitionRow {
  Accessor<PictureBox> shows;                 // the outfit pic must show for the row to match
  Accessor<PictureBox> becomes;               // the outfit pic takes
  std::u16string_view caption;                // written to the pressed button
  std::optional<TruthValue> offnappyEnabled;  // written first, where the row writes it
  std::optional<TruthValue> offpantsEnabled;
};

inline constexpr std::optional<TruthValue> kNoWrite = std::nullopt;

// Tests the rows in order; the first that matches makes its writes. No match, no write.
void ChainRule(ClickHandlerFrame& frame, Accessor<CommandButton> pressed,
               std::span<const TransitionRow> table);

}  // namespace birlo::form1

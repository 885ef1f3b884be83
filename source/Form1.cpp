/*
 * Declares Form1's controls and event handlers: a figure whose pic box shows one of six outfit
 * pictures, with three buttons that toggle the top, pants and nappy. Form_Load puts the fully
 * dressed picture into pic. Each click handler runs ChainRule with the pressed button and that
 * button's table inside a ClickHandlerFrame, whose cleanup releases the frame's object and variant
 * slots. kControls and kBindings are published together as Form1Code.
 */
#include "Form1.h"

#include "OutfitOperations.h"
#include "services/Services.h"

namespace birlo::form1 {
namespace {

using runtime::ClickHandlerFrame;
using runtime::ControlDeclaration;
using runtime::ControlKind;
using runtime::Event;
using runtime::EventBinding;
using runtime::HandlerFrame;
using runtime::kFalse;
using runtime::kTrue;
using runtime::ProcedureDescriptor;
using runtime::ReleaseObjects;
using runtime::ReleaseVariants;

constexpr std::u16string_view kTakeOffTop = u"Take off Top";
constexpr std::u16string_view kPutOnTop = u"Put on Top";
constexpr std::u16string_view kTakeOffPants = u"Take off Pants";
constexpr std::u16string_view kPutOnPants = u"Put on Pants";
constexpr std::u16string_view kTakeOffNappy = u"Take off Nappy";
constexpr std::u16string_view kPutOnNappy = u"Put on Nappy";

// Each row changes one garment; the enabled writes follow from the new outfit: offnappy only
// while the pants are off, offpants only while the nappy is on.
constexpr TransitionRow kTopToggle[] = {
    // pic shows  new outfit  offtop's caption  offnappy  offpants
    {bottomtop, bottoms, kPutOnTop, kFalse, kTrue},   {nappytop, nappy, kPutOnTop, kTrue, kTrue},
    {bottoms, bottomtop, kTakeOffTop, kFalse, kTrue}, {nappy, nappytop, kTakeOffTop, kTrue, kTrue},
    {naked, toponly, kTakeOffTop, kTrue, kFalse},     {toponly, naked, kPutOnTop, kTrue, kFalse},
};

// There are rows only for outfits that include pants or a nappy, and taking the pants off reveals
// the nappy: bottomtop becomes nappytop, which enables offnappy.
constexpr TransitionRow kPantsToggle[] = {
    // pic shows  new outfit  offpants's caption  offnappy  offpants
    {bottomtop, nappytop, kPutOnPants, kTrue, kTrue},
    {nappytop, bottomtop, kTakeOffPants, kFalse, kTrue},
    {bottoms, nappy, kPutOnPants, kTrue, kTrue},
    {nappy, bottoms, kTakeOffPants, kFalse, kTrue},
};

// kNoWrite leaves offnappy's Enabled value untouched, since offnappy is the button being pressed;
// offpants is enabled only when the nappy goes on.
constexpr TransitionRow kNappyToggle[] = {
    // pic shows  new outfit  offnappy's caption  offnappy  offpants
    {nappy, naked, kPutOnNappy, kNoWrite, kFalse},
    {naked, nappy, kTakeOffNappy, kNoWrite, kTrue},
    {toponly, nappytop, kTakeOffNappy, kNoWrite, kTrue},
    {nappytop, toponly, kPutOnNappy, kNoWrite, kFalse},
};

void FormLoadCleanup(HandlerFrame& frame) {
  auto& [first, second, third, fourth] = frame.object;
  ReleaseObjects(first, second, third, fourth);
}

void ClickCleanup(HandlerFrame& frame) {
  // The cast holds because this cleanup appears only in descriptors that GarmentPress builds into
  // a ClickHandlerFrame.
  auto& click = static_cast<ClickHandlerFrame&>(frame);
  auto& [first, second, third, fourth] = click.object;
  ReleaseObjects(first, second, third, fourth);
  auto& [firstVariant, secondVariant] = click.variant;
  ReleaseVariants(firstVariant, secondVariant);
}

constexpr ProcedureDescriptor kFormLoad{"Form_Load", &FormLoadCleanup};
constexpr ProcedureDescriptor kOffnappyClick{"offnappy_Click", &ClickCleanup};
constexpr ProcedureDescriptor kOffpantsClick{"offpants_Click", &ClickCleanup};
constexpr ProcedureDescriptor kOfftopClick{"offtop_Click", &ClickCleanup};

std::int32_t GarmentPress(const ProcedureDescriptor& descriptor, WindowArgument argument,
                          Accessor<CommandButton> pressed, std::span<const TransitionRow> table) {
  ClickHandlerFrame frame(descriptor, argument);
  frame.Run([&] { ChainRule(frame, pressed, table); });
  return frame.Exit();
}

// The ids are paired with names here, and each kind must be one that MakeControlWindow handles,
// because it throws for any other kind.
constexpr ControlDeclaration kControls[] = {
    {toponly.id, "toponly", ControlKind::PictureBox},
    {naked.id, "naked", ControlKind::PictureBox},
    {offnappy.id, "offnappy", ControlKind::CommandButton},
    {nappytop.id, "nappytop", ControlKind::PictureBox},
    {nappy.id, "nappy", ControlKind::PictureBox},
    {bottomtop.id, "bottomtop", ControlKind::PictureBox},
    {bottoms.id, "bottoms", ControlKind::PictureBox},
    {offpants.id, "offpants", ControlKind::CommandButton},
    {offtop.id, "offtop", ControlKind::CommandButton},
    {pic.id, "pic", ControlKind::PictureBox},
};

// kWindowItself binds Load to the window rather than to a control; each button's Click reaches its
// handler through EventEntry.
constexpr EventBinding kBindings[] = {
    {runtime::kWindowItself, Event::Load, &runtime::EventEntry<Form_Load>},
    {offnappy.id, Event::Click, &runtime::EventEntry<offnappy_Click>},
    {offpants.id, Event::Click, &runtime::EventEntry<offpants_Click>},
    {offtop.id, Event::Click, &runtime::EventEntry<offtop_Click>},
};

}  // namespace

// pic takes bottomtop's picture, so the window opens with the figure fully dressed.
std::int32_t Form_Load(WindowArgument argument) {
  HandlerFrame frame(kFormLoad, argument);
  frame.Run([&] { PictureSwitch(frame, bottomtop); });
  return frame.Exit();
}

std::int32_t offnappy_Click(WindowArgument argument) {
  return GarmentPress(kOffnappyClick, argument, offnappy, kNappyToggle);
}

std::int32_t offpants_Click(WindowArgument argument) {
  return GarmentPress(kOffpantsClick, argument, offpants, kPantsToggle);
}

std::int32_t offtop_Click(WindowArgument argument) {
  return GarmentPress(kOfftopClick, argument, offtop, kTopToggle);
}

}  // namespace birlo::form1

// extern "C" gives this object C linkage, so its name is not mangled.
extern "C" const birlo::runtime::WindowCode Form1Code{"Form1", birlo::form1::kControls,
                                                      birlo::form1::kBindings};

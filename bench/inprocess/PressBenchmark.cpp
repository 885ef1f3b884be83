// One press of each garment button in its costliest case, on the runtime without a recorder or a
// display: from the runtime's click delivery through the handler's tests and writes.

#include <benchmark/benchmark.h>

#include <optional>

#include "Form1.h"
#include "ProgramData.h"
#include "objects/CommandButton.h"
#include "objects/PictureBox.h"
#include "objects/Ref.h"

namespace birlo::bench {
namespace {

using runtime::Accessor;
using runtime::CommandButton;
using runtime::PictureBox;

struct PressCase {
  Accessor<CommandButton> pressed;
  // The outfit pic shows before the press; none: pic still shows its own stored picture, as
  // before the load event, so that no test matches.
  std::optional<Accessor<PictureBox>> shows;
  std::optional<Accessor<PictureBox>> becomes;
};

template <class Kind>
Kind& ControlOf(runtime::Runtime& birlo, Accessor<Kind> accessor) {
  return *static_cast<Kind*>(birlo.window().ControlAt(accessor.id));
}

// Every iteration first gives pic back its starting picture directly (a reference swap of a few
// nanoseconds, included in the figure), so that each press meets the same case.
void Press(benchmark::State& state, PressCase press) {
  runtime::Runtime birlo(Project1Program(), &AbortOnRunTimeError);
  PictureBox& pic = ControlOf(birlo, form1::pic);
  if (press.shows) {
    birlo.RaiseLoad();
    pic.SetPicture(&ControlOf(birlo, *press.shows).CurrentPicture());
  }
  ControlOf(birlo, press.pressed).SetEnabled(runtime::kTrue);
  const auto starting = runtime::Ref<runtime::Picture>::Retain(&pic.CurrentPicture());
  for (auto _ : state) {
    pic.SetPicture(starting.get());
    birlo.Click(press.pressed.id);
  }
  const runtime::Picture& expected =
      press.becomes ? ControlOf(birlo, *press.becomes).CurrentPicture() : *starting;
  if (&pic.CurrentPicture() != &expected) state.SkipWithError("the press did not do its case");
}

// Named by hand: the names are the table's keys.
const bool kPressesRegistered = [] {
  using namespace form1;
  benchmark::RegisterBenchmark("Press/offtop_Click six-test miss", Press,
                               PressCase{offtop, {}, {}});
  benchmark::RegisterBenchmark("Press/offtop_Click sixth row toponly to naked", Press,
                               PressCase{offtop, toponly, naked});
  benchmark::RegisterBenchmark("Press/offpants_Click fourth row nappy to bottoms", Press,
                               PressCase{offpants, nappy, bottoms});
  benchmark::RegisterBenchmark("Press/offnappy_Click fourth row nappytop to toponly", Press,
                               PressCase{offnappy, nappytop, toponly});
  return true;
}();

// The restore alone, to take from the figures above when they come near the goal.
void RestoreOnly(benchmark::State& state) {
  runtime::Runtime birlo(Project1Program(), &AbortOnRunTimeError);
  PictureBox& pic = ControlOf(birlo, form1::pic);
  runtime::Picture& starting = pic.CurrentPicture();
  for (auto _ : state) pic.SetPicture(&starting);
}
BENCHMARK(RestoreOnly)->Name("Press/restore of pic's picture alone");

}  // namespace
}  // namespace birlo::bench

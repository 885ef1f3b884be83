// The load: walking the stored window definition and making the window, its ten controls and the
// seven picture objects, against the floor of copying the definition's bytes once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "ProgramData.h"
#include "definition/DefinitionReader.h"
#include "definition/ProjectDescription.h"

namespace birlo::bench {
namespace {

std::span<const std::byte> StoredDefinition() {
  const runtime::StoredProgram program = Project1Program();
  return definition::LocateProject(program.block, program.descriptionOffset,
                                   definition::NativeAddressing(program.block))
      .windows.front()
      .definition;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both loads time only the making: the teardown that follows belongs to closing the window.
void LoadWindow(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runtime::Runtime runtime(Project1Program(), &AbortOnRunTimeError);
    benchmark::DoNotOptimize(&runtime.window());
    state.SetIterationTime(SecondsSince(start));
  }
}
BENCHMARK(LoadWindow)->Name("Load/walk definition and make 7 pictures")->UseManualTime();

// The walk alone, without the window: where the load's time goes.
void ReadStoredDefinition(benchmark::State& state) {
  const runtime::StoredProgram program = Project1Program();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const definition::LocatedProject project = definition::LocateProject(
        program.block, program.descriptionOffset, definition::NativeAddressing(program.block));
    const definition::WindowRow& row = project.windows.front();
    definition::WindowDefinition model = definition::ReadDefinition(row.definition, row.identifier);
    benchmark::DoNotOptimize(model.controls.data());
    state.SetIterationTime(SecondsSince(start));
  }
}
BENCHMARK(ReadStoredDefinition)->Name("Load/walk definition only")->UseManualTime();

void CopyDefinitionOnce(benchmark::State& state) {
  const std::span<const std::byte> stored = StoredDefinition();
  std::vector<std::byte> copy(stored.size(), std::byte{1});  // touched: no page faults timed
  for (auto _ : state) {
    std::memcpy(copy.data(), stored.data(), stored.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stored.size()));
}
BENCHMARK(CopyDefinitionOnce)->Name("Load floor/memcpy of the stored definition");

}  // namespace
}  // namespace birlo::bench

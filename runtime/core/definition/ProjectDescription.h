#pragma once
// The walk from the project description, the one address the process entry hands the runtime, to
// the table of windows, each window's stored definition, the program's window code and the
// type-library record.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "definition/DefinitionError.h"
#include "definition/DefinitionFormat.h"

namespace birlo::runtime {
struct WindowCode;
}

namespace birlo::definition {

struct WindowRow {
  Identifier identifier{};                // equals the definition's identifier 1
  std::span<const std::byte> definition;  // the stored window definition, its size from the row
};

struct TypeLibrary {
  std::string_view name;
  std::string_view description;
  Identifier identifier{};
  std::uint16_t versionMajor = 0;
  std::uint16_t versionMinor = 0;
  std::uint32_t locale = 0;
  std::string_view helpFolder;
};

struct LocatedProject {
  std::uint32_t locale = 0;
  std::uint32_t threads = 0;
  std::vector<WindowRow> windows;  // in table order
  const runtime::WindowCode* windowCode = nullptr;
  TypeLibrary typeLibrary;
};

// Reads the description and follows its addresses. Checks signatures, sizes and fixed values and
// throws DefinitionError naming the field, with its offset in the structure that the field names.
// A description that names a start-up procedure or outside components is rejected: this runtime
// runs neither.
LocatedProject LocateProject(const std::byte* description);

}  // namespace birlo::definition

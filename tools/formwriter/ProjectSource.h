#pragma once
// The text source of a project: what the process entry hands the runtime, the one window with its
// source file and the program's window code, and the type-library record.
//
//   locale = 0x0409
//   threads = 1
//   window Form1
//     source = Form1.window
//     code = Form1Code
//   type library
//     name = "Birlo"
//     ...
//
// What the runtime supports only one way of (no start-up procedure, no outside components, no
// objects to register) the writer writes itself. The window's row in the table of windows takes
// its identifier from the window source's identifier 1, so that identifier is written in one
// place only. The description's symbol is the project file's own name without its extension.

#include <cstdint>
#include <filesystem>
#include <string>

#include "InputError.h"
#include "definition/DefinitionFormat.h"

namespace birlo::formwriter {

struct TypeLibrarySource {
  std::string name;
  std::string description;
  definition::Identifier identifier{};
  std::uint16_t versionMajor = 0;
  std::uint16_t versionMinor = 0;
  std::uint32_t locale = 0;
  std::string helpFolder;
};

struct ProjectSource {
  std::filesystem::path file;
  std::string descriptionSymbol;
  std::uint32_t locale = 0;
  std::uint32_t threads = 0;
  std::string windowName;
  Location windowWhere;
  std::filesystem::path windowSource;  // resolved against the project file's folder
  std::string windowCodeSymbol;
  TypeLibrarySource typeLibrary;
};

ProjectSource ReadProjectSource(const std::filesystem::path& file);

}  // namespace birlo::formwriter

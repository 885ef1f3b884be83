// formwriter: writes a project's stored window definition and project description, from their
// text sources and the window's pictures, as a binary block and as an assembler source that puts
// the block into the program image.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AssemblyText.h"
#include "DefinitionLayout.h"
#include "DependencyFile.h"
#include "InputError.h"
#include "OutputFiles.h"
#include "PictureFiles.h"
#include "ProgramBlock.h"
#include "ProjectSource.h"
#include "WindowSource.h"
#include "definition/DefinitionReader.h"
#include "definition/ProjectDescription.h"

namespace birlo::formwriter {
namespace {

// Printed alone for a lone --help, and after the message of every usage error.
constexpr std::string_view kUsage =
    "usage: formwriter --project FILE --pictures-dir DIR [--block FILE [--assembly FILE]]\n"
    "                  [--definition FILE] [--depfile FILE] [--symbol-prefix PREFIX]\n"
    "                  [--object-format elf|coff] [--address-fields distances|addresses]\n"
    "\n"
    "  --project        the project source; its name without extension is the description's\n"
    "                   symbol\n"
    "  --pictures-dir   the folder of the picture files that the window source names\n"
    "  --block          writes the block: definition, table of windows, project description and\n"
    "                   type-library record\n"
    "  --assembly       writes a GNU as source that includes the block as read-only data\n"
    "  --definition     writes the stored window definition alone\n"
    "  --depfile        writes a make-style list of every file read, for the first output\n"
    "  --symbol-prefix  put before every symbol, e.g. _ for 32-bit Windows\n"
    "  --object-format  elf (default) or coff: the sections that the assembler source uses\n"
    "  --address-fields distances (default) or addresses: what the assembler source puts in\n"
    "                   the block's address fields, distances from its first byte (64-bit\n"
    "                   programs) or addresses that the linker and loader fill in (32-bit)\n";

// An empty path means the option was not given.
struct Options {
  std::filesystem::path project;
  std::filesystem::path picturesDir;
  std::filesystem::path block;
  std::filesystem::path assembly;
  std::filesystem::path definition;
  std::filesystem::path depfile;
  AssemblyOptions assemblyOptions;
};

// A type of its own, so main can add the usage text and return 2 for these errors only.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options come in name-value pairs; if an option is given twice, the later value replaces the
// earlier.
Options ParseOptions(const std::vector<std::string_view>& arguments) {
  Options options;
  std::string format = "elf";
  std::string addressFields = "distances";
  // Maps each path option to the field it fills.
  const std::map<std::string_view, std::filesystem::path*> paths{
      {"--project", &options.project},       {"--pictures-dir", &options.picturesDir},
      {"--block", &options.block},           {"--assembly", &options.assembly},
      {"--definition", &options.definition}, {"--depfile", &options.depfile},
  };
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    // A name in last place has no value after it.
    if (i + 1 == arguments.size()) throw UsageError(std::string(name) + " needs a value");
    const std::string_view value = arguments[i + 1];
    if (const auto path = paths.find(name); path != paths.end()) {
      *path->second = value;
    } else if (name == "--symbol-prefix") {
      options.assemblyOptions.symbolPrefix = value;
    } else if (name == "--object-format") {
      format = value;
    } else if (name == "--address-fields") {
      addressFields = value;
    } else {
      throw UsageError("unknown option " + std::string(name));
    }
  }
  // Checked after the loop, so only the last value given for each option counts.
  if (format != "elf" && format != "coff") throw UsageError("--object-format is elf or coff");
  options.assemblyOptions.format = format == "elf" ? ObjectFormat::Elf : ObjectFormat::Coff;
  if (addressFields != "distances" && addressFields != "addresses") {
    throw UsageError("--address-fields is distances or addresses");
  }
  options.assemblyOptions.addressForm = addressFields == "addresses"
                                            ? definition::AddressForm::Address
                                            : definition::AddressForm::Distance;
  if (options.project.empty() || options.picturesDir.empty()) {
    throw UsageError("--project and --pictures-dir are needed");
  }
  if (options.block.empty() && options.definition.empty()) {
    throw UsageError("name at least one output: --block or --definition");
  }
  // The assembler source is built from the block file's path, so it cannot stand without one.
  if (!options.assembly.empty() && options.block.empty()) {
    throw UsageError("--assembly includes the block, so it needs --block");
  }
  return options;
}

// The runtime's own walk over what was laid out: from the description to the definition's
// closing byte. A fault here is the writer's, not the input's. The block file holds distances,
// whatever the assembler source makes of them.
void CheckReadsBack(const ProgramBlock& block) {
  // Reads the block with the distance form, using the buffer's own address as the base, as the
  // runtime would.
  try {
    const definition::LocatedProject project = definition::LocateProject(
        block.bytes, block.descriptionOffset,
        {definition::AddressForm::Distance, reinterpret_cast<std::uintptr_t>(block.bytes.data())});
    // Every window row's definition is read, down to its closing byte.
    for (const definition::WindowRow& row : project.windows) {
      definition::ReadDefinition(row.definition, row.identifier);
    }
  } catch (const definition::DefinitionError& error) {
    // Converted to logic_error so that main reports it as a plain failure, with exit status
    // EXIT_FAILURE and no usage text.
    throw std::logic_error(std::string("what was written does not read back: ") + error.what());
  }
}

// Keeps the fixed order block, assembly, definition, depfile and drops options not given. Because
// ParseOptions demands --block or --definition, the first target is always one of those two.
std::vector<OutputTarget> Targets(const Options& options) {
  std::vector<OutputTarget> targets;
  for (const auto& [option, path] :
       {std::pair{"--block", &options.block}, std::pair{"--assembly", &options.assembly},
        std::pair{"--definition", &options.definition}, std::pair{"--depfile", &options.depfile}}) {
    if (!path->empty()) targets.push_back({option, *path});
  }
  return targets;
}

// Each input is checked against the outputs as soon as its name is known and before it is read,
// and everything is read before anything is written.
void Run(const Options& options) {
  // The outputs know every target path, so RefuseInput can turn away any input that names one of
  // them.
  const std::vector<OutputTarget> targets = Targets(options);
  OutputFiles outputs(targets);

  outputs.RefuseInput(options.project, "the project file");
  const ProjectSource project = ReadProjectSource(options.project);
  outputs.RefuseInput(project.windowSource, "the window source");
  const WindowSource window = ReadWindowSource(project.windowSource);
  // The window source must hold the window that the project file names.
  if (window.window.name != project.windowName) {
    project.windowWhere.Fail(window.file.string() + " holds window '" + window.window.name +
                             "', not '" + project.windowName + "'");
  }
  // Each distinct picture path is checked before PictureFiles reads it.
  for (const std::string& name : PictureFileNames(window)) {
    outputs.RefuseInput(options.picturesDir / name, "the picture " + name);
  }
  PictureFiles pictures(options.picturesDir, window.pictureFormat);
  // The definition is laid out first, because the block embeds it.
  const std::vector<std::byte> definition = LayOutDefinition(window, pictures);
  const ProgramBlock block = LayOutProgramBlock(project, window, definition);
  // Runs before any Write call, so a block that fails to read back is never written.
  CheckReadsBack(block);

  if (!options.block.empty()) outputs.Write(options.block, block.bytes);
  if (!options.assembly.empty()) {
    const BlockSymbols symbols{block.bytes.size(), block.descriptionOffset,
                               project.descriptionSymbol, project.windowCodeSymbol,
                               block.addressFields};
    // The assembler text gets the block file's path and its symbols: size, description offset, the
    // two project symbols and the address fields.
    outputs.Write(options.assembly, AssemblyText(options.assemblyOptions, options.block, symbols));
  }
  if (!options.definition.empty()) outputs.Write(options.definition, definition);
  if (!options.depfile.empty()) {
    std::vector<std::filesystem::path> inputs{project.file, window.file};
    for (const std::filesystem::path& picture : pictures.Paths()) inputs.push_back(picture);
    // The dependency file names the first target as its output, which is the block when given and
    // otherwise the definition.
    outputs.Write(options.depfile, DependencyFileText(targets.front().file, inputs));
  }
  // Comes after every Write call.
  outputs.Commit();
}

}  // namespace
}  // namespace birlo::formwriter

int main(int argc, char** argv) {
  using namespace birlo::formwriter;
  // argv + 1 skips the program's name.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // --help counts only when it stands alone; anywhere else it goes to ParseOptions.
  if (arguments.size() == 1 && arguments[0] == "--help") {
    std::cout << kUsage;
    return EXIT_SUCCESS;
  }
  try {
    Run(ParseOptions(arguments));
    return EXIT_SUCCESS;
  } catch (const UsageError& error) {
    std::cerr << "formwriter: " << error.what() << "\n" << kUsage;
    // Usage errors exit with 2, other failures with EXIT_FAILURE.
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "formwriter: " << error.what() << "\n";
    return EXIT_FAILURE;
  }
}

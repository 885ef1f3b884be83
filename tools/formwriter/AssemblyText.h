#pragma once
// The assembler source (GNU as) that puts the program block into the image as read-only data and
// fills in the one address that only the linker knows: the program's window code record.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace birlo::formwriter {

enum class ObjectFormat { Elf, Coff };

inline constexpr std::string_view kBlockSymbol = "birlo_definition_block";

struct AssemblyOptions {
  ObjectFormat format = ObjectFormat::Elf;
  std::string symbolPrefix;  // "_" where C names carry one, as on 32-bit Windows
};

struct BlockSymbols {
  std::size_t blockSize = 0;
  std::size_t descriptionOffset = 0;
  std::string descriptionSymbol;
  std::string windowCodeSymbol;
};

std::string AssemblyText(const AssemblyOptions& options, const std::filesystem::path& blockFile,
                         const BlockSymbols& symbols);

}  // namespace birlo::formwriter

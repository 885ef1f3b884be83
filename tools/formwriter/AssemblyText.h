#pragma once
// The assembler source (GNU as) that puts the program block into the image as read-only data and
// fills in what only the linker knows: the program's window code record and, where the block's
// fields hold addresses, the addresses of the block's own parts.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ProgramBlock.h"
#include "definition/ProjectFormat.h"

namespace birlo::formwriter {

enum class ObjectFormat { Elf, Coff };

// The block's first byte and the byte after its last, so that the runtime knows its extent.
inline constexpr std::string_view kBlockSymbol = "birlo_definition_block";
inline constexpr std::string_view kBlockEndSymbol = "birlo_definition_block_end";

struct AssemblyOptions {
  ObjectFormat format = ObjectFormat::Elf;
  std::string symbolPrefix;  // "_" where C names carry one, as on 32-bit Windows
  definition::AddressForm addressForm = definition::AddressForm::Distance;
};

struct BlockSymbols {
  std::size_t blockSize = 0;
  std::size_t descriptionOffset = 0;
  std::string descriptionSymbol;
  std::string windowCodeSymbol;
  std::vector<AddressField> addressFields;  // in the order they lie
};

std::string AssemblyText(const AssemblyOptions& options, const std::filesystem::path& blockFile,
                         const BlockSymbols& symbols);

}  // namespace birlo::formwriter

#include "AssemblyText.h"

#include <sstream>

#include "definition/ProjectFormat.h"

namespace birlo::formwriter {
namespace {

constexpr std::size_t kAddressSize = 4;

std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "\"";
  for (const char c : std::filesystem::absolute(path).generic_string()) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string AssemblyText(const AssemblyOptions& options, const std::filesystem::path& blockFile,
                         const BlockSymbols& symbols) {
  const std::string block = options.symbolPrefix + std::string(kBlockSymbol);
  const std::string description = options.symbolPrefix + symbols.descriptionSymbol;
  const std::string windowCode = options.symbolPrefix + symbols.windowCodeSymbol;
  const std::string file = Quoted(blockFile);
  const std::size_t windowCodeAt =
      symbols.descriptionOffset + definition::kDescriptionWindowCodeOffset;
  const std::size_t restAt = windowCodeAt + kAddressSize;

  std::ostringstream text;
  text << "/* Written by formwriter: the stored window definitions, the table of windows, the\n"
          "   project description and the type-library record, as read-only data. */\n";
  text << (options.format == ObjectFormat::Elf ? "\t.section .rodata\n"
                                               : "\t.section .rdata,\"dr\"\n");
  text << "\t.balign 16\n"
       << "\t.globl " << block << "\n"
       << block << ":\n"
       << "\t.incbin " << file << ", 0, " << symbols.descriptionOffset << "\n"
       << "\t.globl " << description << "\n"
       << description << ":\n"
       << "\t.incbin " << file << ", " << symbols.descriptionOffset << ", "
       << windowCodeAt - symbols.descriptionOffset << "\n"
       << "\t.long " << windowCode << " - " << block << "\n"
       << "\t.incbin " << file << ", " << restAt << ", " << symbols.blockSize - restAt << "\n";
  if (options.format == ObjectFormat::Elf) text << "\t.section .note.GNU-stack,\"\",@progbits\n";
  return text.str();
}

}  // namespace birlo::formwriter

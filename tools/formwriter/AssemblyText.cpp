/*
 * Builds GNU assembler source that embeds the block file with .incbin in pieces and replaces
 * chosen 32-bit fields with .long expressions that the linker resolves. AssemblyText collects the
 * fields to replace: always the window code field, and every address field in the address form. It
 * sorts them by offset and walks them in order. For each field, includeUpTo copies the file's
 * bytes from the last written offset up to the field, the field's expression is emitted, and
 * `written` moves 4 past it. Global labels mark the block's start, the description's start and the
 * block's end.
 */
#include "AssemblyText.h"

#include <algorithm>
#include <sstream>

namespace birlo::formwriter {
namespace {

constexpr std::size_t kAddressSize = 4;

// Makes the path absolute and puts a backslash before each quote and backslash, so the assembler
// reads it as one string literal.
std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "\"";
  for (const char c : std::filesystem::absolute(path).generic_string()) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// A 32-bit field of the block that the assembler writes instead of the block file's bytes.
struct FilledField {
  std::size_t offset;
  std::string expression;
};

}  // namespace

std::string AssemblyText(const AssemblyOptions& options, const std::filesystem::path& blockFile,
                         const BlockSymbols& symbols) {
  const std::string block = options.symbolPrefix + std::string(kBlockSymbol);
  const std::string blockEnd = options.symbolPrefix + std::string(kBlockEndSymbol);
  const std::string description = options.symbolPrefix + symbols.descriptionSymbol;
  const std::string windowCode = options.symbolPrefix + symbols.windowCodeSymbol;
  const std::string file = Quoted(blockFile);
  const bool addresses = options.addressForm == definition::AddressForm::Address;

  // The window code field follows the block's rule too, an address where the fields hold
  // addresses, so that one rule covers every address field of the description.
  std::vector<FilledField> filled{
      {symbols.descriptionOffset + definition::kDescriptionWindowCodeOffset,
       addresses ? windowCode : windowCode + " - " + block}};
  // In the distance form only the window code field is replaced, as its distance from the block
  // start. The other fields keep the block file's bytes.
  if (addresses) {
    for (const AddressField& field : symbols.addressFields) {
      filled.push_back({field.offset, block + " + " + std::to_string(field.distance)});
    }
  }
  // includeUpTo only copies forward. An unsorted lower offset would copy nothing and move
  // `written` back, so later bytes would be included twice.
  std::ranges::sort(filled, {}, &FilledField::offset);

  std::ostringstream text;
  std::size_t written = 0;
  // Example: with written 0 and a field at 12, this emits `.incbin file, 0, 12`; the .long then
  // covers bytes 12 to 15 and written becomes 16.
  const auto includeUpTo = [&](std::size_t offset) {
    if (offset > written) {
      text << "\t.incbin " << file << ", " << written << ", " << offset - written << "\n";
    }
    written = offset;
  };
  text << "/* Written by formwriter: the stored window definitions, the table of windows, the\n"
          "   project description and the type-library record, as read-only data. */\n";
  text << (options.format == ObjectFormat::Elf ? "\t.section .rodata\n"
                                               : "\t.section .rdata,\"dr\"\n");
  text << "\t.balign 16\n"
       << "\t.globl " << block << "\n"
       << block << ":\n";
  bool descriptionLabelled = false;
  for (const FilledField& field : filled) {
    // Since descriptionOffset plus the window code offset is never below descriptionOffset, this
    // label is emitted for the first field at or past the description, right where the description
    // starts.
    if (!descriptionLabelled && field.offset >= symbols.descriptionOffset) {
      includeUpTo(symbols.descriptionOffset);
      text << "\t.globl " << description << "\n" << description << ":\n";
      descriptionLabelled = true;
    }
    includeUpTo(field.offset);
    text << "\t.long " << field.expression << "\n";
    written += kAddressSize;
  }
  // Copies the rest of the block after the last field, so the end label lies blockSize bytes after
  // the start label.
  includeUpTo(symbols.blockSize);
  text << "\t.globl " << blockEnd << "\n" << blockEnd << ":\n";
  // The empty .note.GNU-stack section tells ELF linkers that this object needs no executable
  // stack.
  if (options.format == ObjectFormat::Elf) text << "\t.section .note.GNU-stack,\"\",@progbits\n";
  return text.str();
}

}  // namespace birlo::formwriter

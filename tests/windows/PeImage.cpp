/*
 * Parses a PE32 executable held in a FileBytes. The constructor validates the DOS and PE
 * signatures and the optional header, then caches header fields, three data directory entries and
 * the section table; every later query works from those members. FileOffset maps a relative
 * address to file bytes through the cached sections, and the import, resource, relocation and
 * value readers all go through it. Resources walks a three-level tree recursively, and the symbol
 * lookups scan the COFF symbol table. Returned spans point into the held file's bytes.
 */
#include "PeImage.h"

namespace birlo::windows_tests {
namespace {

constexpr std::size_t kNewHeaderPointer = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::size_t kImageBaseOffset = 28;  // in the PE32 optional header
constexpr std::size_t kSubsystemOffset = 68;
constexpr std::size_t kDirectoryCountOffset = 92;
// Each data directory entry is eight bytes, an address then a size, so directory 2 sits at 96 + 2
// * 8 = 112.
constexpr std::size_t kDirectoriesOffset = 96;
constexpr std::uint32_t kImportDirectory = 1;
constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::uint32_t kRelocationDirectory = 5;
constexpr std::size_t kRelocationBlockHeaderSize = 8;
constexpr std::uint16_t kRelocationHighLow = 3;  // the whole 32-bit field
constexpr std::uint16_t kRelocationPadding = 0;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kImportDescriptorSize = 20;
constexpr std::size_t kResourceDirectoryHeaderSize = 16;
constexpr std::size_t kResourceEntrySize = 8;
// This bit is set in a resource entry's offset when the entry leads to a subdirectory rather than
// to data.
constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::size_t kSymbolSize = 18;
constexpr int kResourceLevels = 3;  // type, name, language

}  // namespace

PeImage::PeImage(FileBytes file) : file_(std::move(file)) {
  if (file_.U16(0, "the DOS signature") != 0x5A4D) {
    throw file_.Error("the DOS signature", 0, "is not \"MZ\"");
  }
  // The DOS header field at 0x3C gives the file offset of the PE signature; the file header
  // follows the four signature bytes.
  const std::size_t pe = file_.U32(kNewHeaderPointer, "the PE header's offset");
  if (file_.U32(pe, "the PE signature") != 0x00004550) {
    throw file_.Error("the PE signature", pe, "is not \"PE\\0\\0\"");
  }
  const std::size_t header = pe + 4;
  machine_ = file_.U16(header, "Machine");
  const std::uint16_t sectionCount = file_.U16(header + 2, "NumberOfSections");
  symbolTable_ = file_.U32(header + 8, "PointerToSymbolTable");
  symbolCount_ = file_.U32(header + 12, "NumberOfSymbols");
  const std::uint16_t optionalSize = file_.U16(header + 16, "SizeOfOptionalHeader");
  fileCharacteristics_ = file_.U16(header + 18, "Characteristics");

  const std::size_t optional = header + kFileHeaderSize;
  // The whole declared optional header must lie in the file before any of its fields is read.
  file_.Need(optional, optionalSize, "the optional header");
  magic_ = file_.U16(optional, "the optional header's Magic");
  if (magic_ != kPe32Magic) {
    throw file_.Error("the optional header's Magic", optional,
                      "is " + std::to_string(magic_) + ", not 267 (PE32)");
  }
  // Below 96 bytes the header cannot reach the directories, and Subsystem, ImageBase and the
  // directory count would lie past its end.
  if (optionalSize < kDirectoriesOffset) {
    throw file_.Error("SizeOfOptionalHeader", header + 16, "is too small for a PE32 header");
  }
  subsystem_ = file_.U16(optional + kSubsystemOffset, "Subsystem");
  imageBase_ = file_.U32(optional + kImageBaseOffset, "ImageBase");
  const std::uint32_t directoryCount =
      file_.U32(optional + kDirectoryCountOffset, "NumberOfRvaAndSizes");
  // With 16 directories, for example, the header must hold at least 96 + 16 * 8 = 224 bytes.
  if (kDirectoriesOffset + std::size_t{directoryCount} * 8 > optionalSize) {
    throw file_.Error("NumberOfRvaAndSizes", optional + kDirectoryCountOffset,
                      "lists more directories than the optional header holds");
  }
  // A directory index beyond the listed count reads as address 0, which the readers below treat as
  // absent.
  const auto directory = [&](std::uint32_t index, std::string_view name) {
    if (index >= directoryCount) return Directory{};
    const std::size_t at = optional + kDirectoriesOffset + index * 8;
    return Directory{file_.U32(at, name), file_.U32(at + 4, name)};
  };
  imports_ = directory(kImportDirectory, "the import directory");
  resources_ = directory(kResourceDirectory, "the resource directory");
  relocations_ = directory(kRelocationDirectory, "the base relocation directory");

  // The section table starts right after the optional header, at its declared size rather than at
  // a fixed offset.
  const std::size_t table = optional + optionalSize;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t at = table + i * kSectionHeaderSize;
    const auto name = file_.Bytes(at, 8, "a section name");
    Section section;
    for (const std::byte b : name) {
      // Names are zero-padded to eight bytes; an eight-byte name has no terminator, so the loop
      // ends at the span's end instead.
      if (b == std::byte{0}) break;
      section.name.push_back(static_cast<char>(b));
    }
    section.virtualSize = file_.U32(at + 8, "VirtualSize");
    section.virtualAddress = file_.U32(at + 12, "VirtualAddress");
    section.rawSize = file_.U32(at + 16, "SizeOfRawData");
    section.rawOffset = file_.U32(at + 20, "PointerToRawData");
    section.characteristics = file_.U32(at + 36, "Characteristics");
    // A section whose raw data runs past the end of the file fails here, at construction.
    file_.Need(section.rawOffset, section.rawSize, "the raw data of section " + section.name);
    sections_.push_back(std::move(section));
  }
}

std::size_t PeImage::FileOffset(std::uint32_t rva, std::uint32_t size,
                                std::string_view field) const {
  for (const Section& section : sections_) {
    if (rva < section.virtualAddress) continue;
    const std::uint64_t into = rva - section.virtualAddress;
    // The first section whose raw data holds all size bytes from rva wins. Only the raw size
    // counts, so an address past a section's file data is not found. For example, rva 0x1010 in a
    // section at 0x1000 stored at file offset 0x400 maps to 0x410.
    if (into + size <= section.rawSize) return section.rawOffset + static_cast<std::size_t>(into);
  }
  throw FormatError(file_.Name() + ": " + std::string(field) + " at address " +
                    std::to_string(rva) + " (" + std::to_string(size) +
                    " bytes) lies in no section's data");
}

std::vector<std::string> PeImage::ImportedLibraries() const {
  std::vector<std::string> names;
  if (imports_.rva == 0) return names;
  const std::size_t start = FileOffset(imports_.rva, kImportDescriptorSize, "the import directory");
  for (std::size_t at = start;; at += kImportDescriptorSize) {
    const auto descriptor = file_.Bytes(at, kImportDescriptorSize, "an import descriptor");
    bool last = true;
    // The list ends at a descriptor whose 20 bytes are all zero.
    for (const std::byte b : descriptor) last = last && b == std::byte{0};
    if (last) return names;
    // Name, at byte 12 of a descriptor, is the relative address of the library's zero-terminated
    // name.
    const std::uint32_t nameRva = file_.U32(at + 12, "an import descriptor's Name");
    names.push_back(file_.CString(FileOffset(nameRva, 1, "an imported library's name"),
                                  "an imported library's name"));
  }
}

std::vector<Resource> PeImage::Resources() const {
  std::vector<Resource> out;
  if (resources_.rva == 0) return out;
  const std::size_t base =
      FileOffset(resources_.rva, kResourceDirectoryHeaderSize, "the resource directory");
  // The root's file offset is passed both as the base that every entry offset counts from and as
  // the first directory to read.
  ReadResourceLevel(base, base, 0, {}, out);
  return out;
}

void PeImage::ReadResourceLevel(std::size_t base, std::size_t directory, int depth, ResourceKey key,
                                std::vector<Resource>& out) const {
  const std::uint16_t named = file_.U16(directory + 12, "NumberOfNamedEntries");
  const std::uint16_t numbered = file_.U16(directory + 14, "NumberOfIdEntries");
  // Entries are read as numeric ids from the first slot on, so a directory with any named entry is
  // refused.
  if (named != 0) {
    throw file_.Error("NumberOfNamedEntries", directory + 12,
                      "is " + std::to_string(named) + ": a resource is named, not numbered");
  }
  for (std::size_t i = 0; i < numbered; ++i) {
    const std::size_t entry = directory + kResourceDirectoryHeaderSize + i * kResourceEntrySize;
    const std::uint32_t id = file_.U32(entry, "a resource entry's id");
    const std::uint32_t target = file_.U32(entry + 4, "a resource entry's offset");
    if (id > 0xFFFF) throw file_.Error("a resource entry's id", entry, "is over 65535");
    const auto number = static_cast<std::uint16_t>(id);
    // key is a per-call copy, so the number set at this level reaches the subtree below without
    // changing the caller's key.
    if (depth == 0) key.type = number;
    if (depth == 1) key.name = number;
    if (depth == 2) key.language = number;
    const bool subdirectory = (target & kHighBit) != 0;
    // Levels 0 and 1 must lead to subdirectories and level 2 must lead to data, so every branch is
    // exactly type, name, language deep.
    if (subdirectory != (depth + 1 < kResourceLevels)) {
      throw file_.Error("a resource entry's offset", entry + 4,
                        subdirectory ? "leads to a fourth level of the tree"
                                     : "leads to data above the language level");
    }
    // Entry offsets count from the resource directory's start, not from the start of the file.
    const std::size_t next = base + (target & ~kHighBit);
    if (subdirectory) {
      ReadResourceLevel(base, next, depth + 1, key, out);
      continue;
    }
    // A data entry's OffsetToData is a relative address, unlike an entry offset, so it goes
    // through FileOffset.
    const std::uint32_t dataRva = file_.U32(next, "a resource's OffsetToData");
    const std::uint32_t size = file_.U32(next + 4, "a resource's Size");
    out.push_back({key, file_.Bytes(FileOffset(dataRva, size, "a resource's data"), size,
                                    "a resource's data")});
  }
}

std::optional<PeImage::Symbol> PeImage::FindSymbol(std::string_view name) const {
  // The string table follows the last 18-byte record, and long-name offsets count from its start.
  const std::size_t strings = symbolTable_ + std::size_t{symbolCount_} * kSymbolSize;
  for (std::size_t i = 0; i < symbolCount_; ++i) {
    const std::size_t at = symbolTable_ + i * kSymbolSize;
    std::string symbol;
    // If a record's first four name bytes are zero, its name lies in the string table at the
    // offset held in the next four bytes; otherwise the name is stored inline, in up to eight
    // bytes.
    if (file_.U32(at, "a symbol's name") == 0) {
      symbol =
          file_.CString(strings + file_.U32(at + 4, "a symbol's name offset"), "a symbol's name");
    } else {
      for (const std::byte b : file_.Bytes(at, 8, "a symbol's name")) {
        if (b == std::byte{0}) break;
        symbol.push_back(static_cast<char>(b));
      }
    }
    // Section numbers are signed and count from 1; a zero or negative value names no section, so
    // such a symbol never matches.
    const auto section = static_cast<std::int16_t>(file_.U16(at + 12, "a symbol's section"));
    if (symbol == name && section > 0 && static_cast<std::size_t>(section) <= sections_.size()) {
      return Symbol{static_cast<std::size_t>(section), file_.U32(at + 8, "a symbol's value")};
    }
    // This skips the record's auxiliary records, which the loop's own step would otherwise read as
    // symbols.
    i += file_.U8(at + 17, "a symbol's auxiliary count");
  }
  return std::nullopt;
}

std::optional<Section> PeImage::SectionOfSymbol(std::string_view name) const {
  const std::optional<Symbol> symbol = FindSymbol(name);
  if (!symbol) return std::nullopt;
  // FindSymbol returns only section numbers from 1 to the section count, so this index is in
  // range.
  return sections_[symbol->section - 1];
}

std::optional<std::uint32_t> PeImage::SymbolAddress(std::string_view name) const {
  const std::optional<Symbol> symbol = FindSymbol(name);
  if (!symbol) return std::nullopt;
  // A symbol's value counts from its section's start, so adding the section's relative address
  // gives the symbol's.
  return sections_[symbol->section - 1].virtualAddress + symbol->value;
}

std::uint32_t PeImage::U32At(std::uint32_t rva, std::string_view field) const {
  return file_.U32(FileOffset(rva, 4, field), field);
}

std::vector<std::uint32_t> PeImage::RelocatedFields() const {
  std::vector<std::uint32_t> fields;
  if (relocations_.rva == 0) return fields;
  const std::size_t start =
      FileOffset(relocations_.rva, relocations_.size, "the base relocation directory");
  for (std::size_t at = start; at < start + relocations_.size;) {
    const std::uint32_t page = file_.U32(at, "a relocation block's page");
    const std::uint32_t blockSize = file_.U32(at + 4, "a relocation block's size");
    // A block's size includes its 8-byte header and must leave a whole number of 2-byte entries.
    if (blockSize < kRelocationBlockHeaderSize || blockSize % 2 != 0) {
      throw file_.Error("a relocation block's size", at + 4, "is not a whole block");
    }
    for (std::size_t entry = at + kRelocationBlockHeaderSize; entry < at + blockSize; entry += 2) {
      const std::uint16_t value = file_.U16(entry, "a relocation");
      const auto type = static_cast<std::uint16_t>(value >> 12);
      // The top four bits give the type and the low twelve give an offset in the page: entry
      // 0x3A10 in page 0x2000 gives field 0x2A10.
      if (type == kRelocationHighLow) fields.push_back(page + (value & 0xFFFu));
      // Type 0 entries pad a block and are skipped; any other type besides 3 is refused.
      if (type != kRelocationHighLow && type != kRelocationPadding) {
        throw file_.Error("a relocation", entry, "has type " + std::to_string(type));
      }
    }
    // Blocks follow each other directly, each one advancing by its own size.
    at += blockSize;
  }
  return fields;
}

}  // namespace birlo::windows_tests

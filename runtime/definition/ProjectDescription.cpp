/*
 * Finds a project inside a program block and checks it, starting from the project description at a
 * given offset. Stored addresses are turned into distances from the block's first byte by
 * AddressReader, according to the addressing form. From the description, LocateProject reads the
 * table of windows, which lies before it; each row's definition span must end before the table. It
 * then reads the window code address and the type-library record, which follows the description.
 * Fixed fields are compared with their expected values and every byte outside the listed fields
 * must be 0. The result holds spans into the block.
 */
#include "definition/ProjectDescription.h"

#include <array>
#include <string>

#include "definition/ByteReader.h"

namespace birlo::definition {
namespace {

// Always eight lowercase digits: 4096 gives "0x00001000".
std::string Hex32(std::uint32_t value) {
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) {
    text += "0123456789abcdef"[(value >> shift) & 0xf];
  }
  return text;
}

// Turns stored address fields into distances from the block's first byte, the one form that the
// checks and reads below work on.
class AddressReader {
 public:
  explicit AddressReader(const BlockAddressing& addressing) : addressing_(addressing) {}

  // A stored address below the block wraps round to a distance far past its end.
  std::uint32_t Distance(std::uint32_t stored) const {
    return addressing_.form == AddressForm::Address
               ? stored - static_cast<std::uint32_t>(addressing_.imageAddress)
               : stored;
  }

  // Where a field that may lead out of the block leads, as a number: the window code is the
  // program's own object and may lie before the block, so the distance counts as signed. The sum
  // runs on integers, since its target lies outside the block.
  std::uintptr_t Address(std::uint32_t stored) const {
    const auto signedDistance =
        static_cast<std::intptr_t>(static_cast<std::int32_t>(Distance(stored)));
    return addressing_.imageAddress + static_cast<std::uintptr_t>(signedDistance);
  }

  // The stored value as a message shows it.
  std::string Describe(std::uint32_t stored) const {
    if (addressing_.form == AddressForm::Distance) return "distance " + std::to_string(stored);
    return "address " + Hex32(stored) + " (distance " + std::to_string(Distance(stored)) +
           " from the block's first byte)";
  }

 private:
  BlockAddressing addressing_;
};

struct FieldSpan {
  std::size_t offset;
  std::size_t size;
};

// The only description bytes that may be nonzero; CheckUnusedBytes requires 0 everywhere else.
constexpr std::array kDescriptionFields{
    FieldSpan{kDescriptionSignatureOffset, 4},   FieldSpan{kDescriptionSizeOffset, 4},
    FieldSpan{kDescriptionLocaleOffset, 4},      FieldSpan{kDescriptionStartupOffset, 4},
    FieldSpan{kDescriptionWindowCodeOffset, 4},  FieldSpan{kDescriptionThreadsOffset, 4},
    FieldSpan{kDescriptionWindowCountOffset, 2}, FieldSpan{kDescriptionOutsideComponentsOffset, 2},
    FieldSpan{kDescriptionTableOffset, 4},       FieldSpan{kDescriptionTypeLibraryOffset, 4},
};

// The row's own size field sits at offset 0.
constexpr std::array kRowFields{
    FieldSpan{0, 4},
    FieldSpan{kRowIdentifierOffset, 16},
    FieldSpan{kRowValue40Offset, 4},
    FieldSpan{kRowDefinitionSizeOffset, 4},
    FieldSpan{kRowDefinitionAddressOffset, 4},
    FieldSpan{kRowValue76Offset, 4},
};

// Every byte that no field covers is 0.
template <std::size_t kCount>
void CheckUnusedBytes(const ByteReader& reader, std::size_t size,
                      const std::array<FieldSpan, kCount>& fields) {
  // Every byte, covered or not, is read through U8, so the reader must span all size bytes.
  for (std::size_t offset = 0; offset < size; ++offset) {
    bool covered = false;
    for (const FieldSpan& field : fields) {
      covered = covered || (offset >= field.offset && offset < field.offset + field.size);
    }
    const std::uint8_t byte = reader.U8(offset, "unused byte");
    if (!covered && byte != 0) {
      throw reader.Error("unused byte", offset, "holds " + HexByte(byte) + ", not 0");
    }
  }
}

void CheckSignature(const ByteReader& reader, const std::array<std::uint8_t, 4>& signature) {
  for (std::size_t i = 0; i < signature.size(); ++i) {
    if (reader.U8(i, "signature") != signature[i]) {
      // The error points at offset 0 whichever signature byte differs.
      throw reader.Error("signature", 0,
                         "is not \"" + std::string(signature.begin(), signature.end()) + "\"");
    }
  }
}

WindowRow ReadRow(const ByteReader& row, std::span<const std::byte> block,
                  std::size_t tableDistance, const AddressReader& addresses) {
  row.ExpectU32(0, "size", kWindowRowSize);
  row.ExpectU32(kRowValue40Offset, "32-bit value", kRowValue40);
  row.ExpectU32(kRowValue76Offset, "32-bit value", kRowValue76);
  CheckUnusedBytes(row, kWindowRowSize, kRowFields);

  const std::uint32_t size = row.U32(kRowDefinitionSizeOffset, "definition size");
  const std::uint32_t stored = row.U32(kRowDefinitionAddressOffset, "definition address");
  const std::uint32_t distance = addresses.Distance(stored);
  // The definition must lie wholly before the table. The first test also guarantees that the
  // subtraction below cannot wrap.
  if (distance > tableDistance) {
    throw row.Error("definition address", kRowDefinitionAddressOffset,
                    "leads to " + addresses.Describe(stored) +
                        ", past the table of windows at distance " + std::to_string(tableDistance));
  }
  // For example, a table at 5000 and a definition at 4000 allow at most 1000 bytes, so a size of
  // 1200 is rejected.
  if (size > tableDistance - distance) {
    throw row.Error("definition size", kRowDefinitionSizeOffset,
                    "the definition, " + std::to_string(size) + " bytes at distance " +
                        std::to_string(distance) + ", runs into the table of windows at " +
                        std::to_string(tableDistance));
  }
  // The subspan stays in the block because distance plus size is at most tableDistance, and
  // LocateProject has already checked that the table ends by the description.
  return {row.ReadIdentifier(kRowIdentifierOffset, "window identifier"),
          block.subspan(distance, size)};
}

// The type-library record (ProjectFormat.h); the span is the rest of the block from its first byte
// on.
TypeLibrary ReadTypeLibrary(std::span<const std::byte> record) {
  const std::string_view owner = "the type-library record";
  // Until size is checked, reads are bounded by the fixed fields, which the caller has confirmed
  // lie in the block.
  const ByteReader head(record, kTypeLibraryTextsOffset, "the end of its fixed fields", owner);
  CheckSignature(head, kTypeLibrarySignature);
  const std::uint32_t size = head.U32(kTypeLibrarySizeOffset, "size");
  if (size < kTypeLibraryTextsOffset || size > kTypeLibraryMaxSize) {
    throw head.Error("size", kTypeLibrarySizeOffset,
                     "is " + std::to_string(size) + ", not from " +
                         std::to_string(kTypeLibraryTextsOffset) + " to " +
                         std::to_string(kTypeLibraryMaxSize));
  }
  if (size > record.size()) {
    throw head.Error("size", kTypeLibrarySizeOffset,
                     "is " + std::to_string(size) + ": the record runs past the end of the " +
                         "program block, " + std::to_string(record.size()) +
                         " bytes after its start");
  }
  const std::string boundary = "the record's end (" + std::to_string(size) + " bytes)";
  // After that check, reads may run up to the stored size.
  const ByteReader fields(record, size, boundary, owner);

  TypeLibrary library;
  library.identifier = fields.ReadIdentifier(kTypeLibraryIdentifierOffset, "identifier");
  library.versionMajor = fields.U16(kTypeLibraryMajorOffset, "major version");
  library.versionMinor = fields.U16(kTypeLibraryMinorOffset, "minor version");
  library.locale = fields.U32(kTypeLibraryLocaleOffset, "locale");
  fields.ExpectU16(kTypeLibraryRegisterCountOffset, "objects to register", 0,
                   ": this runtime registers none");

  std::size_t offset = kTypeLibraryTextsOffset;
  // Each text is a 2-byte length followed by its bytes, with no terminator. offset carries on from
  // one text to the next, so the three calls must stay in this order.
  auto readText = [&](std::string_view field) {
    const std::uint16_t length = fields.U16(offset, field);
    const std::string_view text = fields.Text(offset + 2, length, field);
    offset += 2 + std::size_t{length};
    return text;
  };
  library.name = readText("name");
  library.description = readText("description");
  library.helpFolder = readText("help folder");
  // The stored size must equal the bytes the texts actually used. For example, texts of lengths 4,
  // 0 and 3 need kTypeLibraryTextsOffset + 6 + 2 + 5.
  fields.Expect(kTypeLibrarySizeOffset, "size", size, static_cast<std::uint32_t>(offset),
                ", the bytes its fields take");
  return library;
}

}  // namespace

LocatedProject LocateProject(std::span<const std::byte> block, std::size_t descriptionOffset,
                             const BlockAddressing& addressing) {
  const std::string blockEnd =
      "the end of the program block (" + std::to_string(block.size()) + " bytes)";
  const ByteReader whole(block, block.size(), blockEnd, "the program block");
  // The description must lie in the block before it is cut out as a subspan.
  whole.Need(descriptionOffset, kDescriptionSize, "project description");
  const AddressReader addresses(addressing);

  const std::string_view owner = "the project description";
  const ByteReader fields(block.subspan(descriptionOffset), kDescriptionSize,
                          "the end of the project description", owner);
  CheckSignature(fields, kDescriptionSignature);
  fields.ExpectU32(kDescriptionSizeOffset, "size", kDescriptionSize);
  CheckUnusedBytes(fields, kDescriptionSize, kDescriptionFields);
  fields.ExpectU32(kDescriptionStartupOffset, "start-up procedure address", 0,
                   ": this runtime runs no start-up procedure");
  fields.ExpectU16(kDescriptionOutsideComponentsOffset, "number of outside components", 0,
                   ": this runtime loads no outside component");
  const std::uint16_t windowCount = fields.U16(kDescriptionWindowCountOffset, "number of windows");
  if (windowCount == 0) {
    throw fields.Error("number of windows", kDescriptionWindowCountOffset, "is 0");
  }

  LocatedProject project;
  project.locale = fields.U32(kDescriptionLocaleOffset, "locale");
  project.threads = fields.U32(kDescriptionThreadsOffset, "number of threads");

  // The table lies in the block before the description.
  const std::uint32_t tableStored = fields.U32(kDescriptionTableOffset, "table address");
  const std::uint32_t tableDistance = addresses.Distance(tableStored);
  const std::size_t tableSize = kWindowRowSize * windowCount;
  // The table must end at or before the description. For example, a description at 3000 and a
  // table at 2900 leave room for only 100 bytes of rows.
  if (tableDistance > descriptionOffset || descriptionOffset - tableDistance < tableSize) {
    throw fields.Error("table address", kDescriptionTableOffset,
                       "leads to " + addresses.Describe(tableStored) + ": its " +
                           std::to_string(windowCount) + " rows of " +
                           std::to_string(kWindowRowSize) +
                           " bytes do not end by the project description at distance " +
                           std::to_string(descriptionOffset));
  }
  for (std::size_t i = 0; i < windowCount; ++i) {
    const std::string rowOwner = "row " + std::to_string(i + 1) + " of the table of windows";
    // The rows follow one another, each starting kWindowRowSize bytes after the previous one.
    const ByteReader row(block.subspan(tableDistance + i * kWindowRowSize), kWindowRowSize,
                         "the end of the row", rowOwner);
    project.windows.push_back(ReadRow(row, block, tableDistance, addresses));
  }

  // This address is not range-checked, since the window code may lie outside the block.
  project.windowCodeAddress =
      addresses.Address(fields.U32(kDescriptionWindowCodeOffset, "window code address"));

  // The type-library record follows the description and its fixed fields lie in the block.
  const std::uint32_t typeLibraryStored =
      fields.U32(kDescriptionTypeLibraryOffset, "type-library address");
  const std::uint32_t typeLibraryDistance = addresses.Distance(typeLibraryStored);
  const std::size_t descriptionEnd = descriptionOffset + kDescriptionSize;
  // The record may not overlap the description.
  if (typeLibraryDistance < descriptionEnd) {
    throw fields.Error("type-library address", kDescriptionTypeLibraryOffset,
                       "leads to " + addresses.Describe(typeLibraryStored) +
                           ", before the end of the description at " +
                           std::to_string(descriptionEnd));
  }
  // Written so that neither comparison can wrap. After it, at least the record's fixed fields lie
  // in the block.
  if (typeLibraryDistance > block.size() ||
      block.size() - typeLibraryDistance < kTypeLibraryTextsOffset) {
    throw fields.Error("type-library address", kDescriptionTypeLibraryOffset,
                       "leads to " + addresses.Describe(typeLibraryStored) +
                           ": the record's fixed fields run past " + blockEnd);
  }
  // The span runs to the block's end; ReadTypeLibrary compares its stored size with this span's
  // length.
  project.typeLibrary = ReadTypeLibrary(block.subspan(typeLibraryDistance));
  return project;
}

}  // namespace birlo::definition

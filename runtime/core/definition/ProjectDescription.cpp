/*
 * Reads and checks the project description and locates what it points to: the table of window rows
 * just before it, each row's window definition, the window code and the type-library record. Every
 * read goes through a ByteReader bounded to the piece being read, and each failed check throws an
 * error naming the field and its offset. Stored distances are resolved against a block start
 * derived from the description's own position, so LocateProject needs only the description's
 * address.
 */
#include "definition/ProjectDescription.h"

#include <array>
#include <string>

#include "WindowCode.h"
#include "definition/ByteReader.h"
#include "definition/ProjectFormat.h"

namespace birlo::definition {
namespace {

// Address fields hold distances from the first byte of the block that begins with the stored
// window definitions. The block's start follows from the description alone: the table of windows
// ends where the description begins, so
//   block start = description − (table distance + 80 × window count).
// Distances are read as signed: the window code is the program's own object and may lie before the
// block. The sums run on integers, since their targets lie outside any one array.
const std::byte* FindBlockStart(const std::byte* description, std::uint32_t tableDistance,
                                std::size_t windowCount) {
  const std::uintptr_t tableAndRows = std::uintptr_t{tableDistance} + kWindowRowSize * windowCount;
  // Example: description at 0x5000, table distance 0x1000, two windows: 0x1000 + 80 × 2 = 0x10A0,
  // so the block starts at 0x3F60.
  return reinterpret_cast<const std::byte*>(reinterpret_cast<std::uintptr_t>(description) -
                                            tableAndRows);
}

const std::byte* Resolve(const std::byte* blockStart, std::uint32_t distance) {
  const auto signedDistance = static_cast<std::intptr_t>(static_cast<std::int32_t>(distance));
  // The 32-bit field is sign-extended before the unsigned add, so 0xFFFFFFF0 lands 16 bytes before
  // the block start and the wrapping sum gives that address.
  return reinterpret_cast<const std::byte*>(reinterpret_cast<std::uintptr_t>(blockStart) +
                                            static_cast<std::uintptr_t>(signedDistance));
}

struct FieldSpan {
  std::size_t offset;
  std::size_t size;
};

// The bytes that the description's fields cover; every other byte must be zero.
constexpr std::array kDescriptionFields{
    FieldSpan{kDescriptionSignatureOffset, 4},   FieldSpan{kDescriptionSizeOffset, 4},
    FieldSpan{kDescriptionLocaleOffset, 4},      FieldSpan{kDescriptionStartupOffset, 4},
    FieldSpan{kDescriptionWindowCodeOffset, 4},  FieldSpan{kDescriptionThreadsOffset, 4},
    FieldSpan{kDescriptionWindowCountOffset, 2}, FieldSpan{kDescriptionOutsideComponentsOffset, 2},
    FieldSpan{kDescriptionTableOffset, 4},       FieldSpan{kDescriptionTypeLibraryOffset, 4},
};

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
  // Checks each byte against every field span, size × field-count steps; an 80-byte row with six
  // spans takes 480.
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
      // Only the first differing byte stops the check, and the error points at offset 0, the field
      // as a whole.
      throw reader.Error("signature", 0,
                         "is not \"" + std::string(signature.begin(), signature.end()) + "\"");
    }
  }
}

WindowRow ReadRow(const ByteReader& row, std::uint32_t tableDistance, const std::byte* blockStart) {
  row.ExpectU32(0, "size", kWindowRowSize);
  row.ExpectU32(kRowValue40Offset, "32-bit value", kRowValue40);
  row.ExpectU32(kRowValue76Offset, "32-bit value", kRowValue76);
  CheckUnusedBytes(row, kWindowRowSize, kRowFields);

  const std::uint32_t size = row.U32(kRowDefinitionSizeOffset, "definition size");
  const std::uint32_t distance = row.U32(kRowDefinitionAddressOffset, "definition address");
  // Widened to 64 bits so distance plus size cannot wrap; the definition must end at or before the
  // table. Example: 50 bytes at 100 with the table at 120 end at 150 and are refused.
  if (std::uint64_t{distance} + size > tableDistance) {
    throw row.Error("definition size", kRowDefinitionSizeOffset,
                    "the definition, " + std::to_string(size) + " bytes at distance " +
                        std::to_string(distance) + ", runs into the table of windows at " +
                        std::to_string(tableDistance));
  }
  return {row.ReadIdentifier(kRowIdentifierOffset, "window identifier"),
          {Resolve(blockStart, distance), size}};
}

// The type-library record, little-endian:
//   0  4   signature "BTL1"
//   4  4   size of the whole record
//   8  16  identifier
//   24 2   version, major
//   26 2   version, minor
//   28 4   locale
//   32 2   count of objects to register: 0, and no list follows
//   34     name, description and help folder: each a 16-bit length, then that many bytes
TypeLibrary ReadTypeLibrary(const std::byte* record) {
  const std::string_view owner = "the type-library record";
  // The first reader covers only the fixed fields, so the stored size can be read and
  // range-checked before it becomes the bound of the second reader.
  const ByteReader head({record, kTypeLibraryTextsOffset}, kTypeLibraryTextsOffset,
                        "the end of its fixed fields", owner);
  CheckSignature(head, kTypeLibrarySignature);
  const std::uint32_t size = head.U32(kTypeLibrarySizeOffset, "size");
  if (size < kTypeLibraryTextsOffset || size > kTypeLibraryMaxSize) {
    throw head.Error("size", kTypeLibrarySizeOffset,
                     "is " + std::to_string(size) + ", not from " +
                         std::to_string(kTypeLibraryTextsOffset) + " to " +
                         std::to_string(kTypeLibraryMaxSize));
  }
  const std::string boundary = "the record's end (" + std::to_string(size) + " bytes)";
  const ByteReader fields({record, size}, size, boundary, owner);

  TypeLibrary library;
  library.identifier = fields.ReadIdentifier(kTypeLibraryIdentifierOffset, "identifier");
  library.versionMajor = fields.U16(kTypeLibraryMajorOffset, "major version");
  library.versionMinor = fields.U16(kTypeLibraryMinorOffset, "minor version");
  library.locale = fields.U32(kTypeLibraryLocaleOffset, "locale");
  // A nonzero count is refused, so no register list ever sits before the texts.
  fields.ExpectU16(kTypeLibraryRegisterCountOffset, "objects to register", 0,
                   ": this runtime registers none");

  std::size_t offset = kTypeLibraryTextsOffset;
  auto readText = [&](std::string_view field) {
    const std::uint16_t length = fields.U16(offset, field);
    const std::string_view text = fields.Text(offset + 2, length, field);
    offset += 2 + std::size_t{length};
    return text;
  };
  library.name = readText("name");
  library.description = readText("description");
  library.helpFolder = readText("help folder");
  // The texts must end exactly at the stored size: with texts at 34, a 5-byte name and two empty
  // texts end at 34 + 7 + 2 + 2 = 45, so size must be 45 and no trailing bytes are allowed.
  fields.Expect(kTypeLibrarySizeOffset, "size", size, static_cast<std::uint32_t>(offset),
                ", the bytes its fields take");
  return library;
}

}  // namespace

LocatedProject LocateProject(const std::byte* description) {
  const std::string_view owner = "the project description";
  const ByteReader fields({description, kDescriptionSize}, kDescriptionSize,
                          "the end of the project description", owner);
  // Signature, size and zero padding are checked before any field is trusted; then features this
  // runtime lacks are refused.
  CheckSignature(fields, kDescriptionSignature);
  fields.ExpectU32(kDescriptionSizeOffset, "size", kDescriptionSize);
  CheckUnusedBytes(fields, kDescriptionSize, kDescriptionFields);
  fields.ExpectU32(kDescriptionStartupOffset, "start-up procedure address", 0,
                   ": this runtime runs no start-up procedure");
  fields.ExpectU16(kDescriptionOutsideComponentsOffset, "number of outside components", 0,
                   ": this runtime loads no outside component");
  const std::uint16_t windowCount = fields.U16(kDescriptionWindowCountOffset, "number of windows");
  // 0 is refused here; Runtime later also requires exactly one.
  if (windowCount == 0) {
    throw fields.Error("number of windows", kDescriptionWindowCountOffset, "is 0");
  }

  LocatedProject project;
  project.locale = fields.U32(kDescriptionLocaleOffset, "locale");
  // Locale and thread count are kept as stored, with no range check.
  project.threads = fields.U32(kDescriptionThreadsOffset, "number of threads");

  const std::uint32_t tableDistance = fields.U32(kDescriptionTableOffset, "table address");
  const std::byte* blockStart = FindBlockStart(description, tableDistance, windowCount);
  const std::byte* table = Resolve(blockStart, tableDistance);
  for (std::size_t i = 0; i < windowCount; ++i) {
    const std::string rowOwner = "row " + std::to_string(i + 1) + " of the table of windows";
    // Rows follow each other every 80 bytes from the table; row 2 starts at table + 80 and is
    // named row 2 in errors.
    const ByteReader row({table + i * kWindowRowSize, kWindowRowSize}, kWindowRowSize,
                         "the end of the row", rowOwner);
    project.windows.push_back(ReadRow(row, tableDistance, blockStart));
  }

  const std::byte* windowCode =
      Resolve(blockStart, fields.U32(kDescriptionWindowCodeOffset, "window code address"));
  // A misaligned address is refused before it is cast to a window code pointer.
  if (reinterpret_cast<std::uintptr_t>(windowCode) % alignof(runtime::WindowCode) != 0) {
    throw fields.Error("window code address", kDescriptionWindowCodeOffset,
                       "does not lead to an aligned window code record");
  }
  project.windowCode = reinterpret_cast<const runtime::WindowCode*>(windowCode);

  const std::uint32_t typeLibraryDistance =
      fields.U32(kDescriptionTypeLibraryOffset, "type-library address");
  // The description begins where the rows end, so it ends at table + 80 × count + its own size; 64
  // bits keep the sum from wrapping. Example: table at 0x1000 and one window put the end at 0x1050
  // plus the description size.
  const std::uint64_t descriptionEnd =
      std::uint64_t{tableDistance} + kWindowRowSize * windowCount + kDescriptionSize;
  // The type library must lie at or after that end; its record's own size then bounds how far it
  // reaches.
  if (typeLibraryDistance < descriptionEnd) {
    throw fields.Error("type-library address", kDescriptionTypeLibraryOffset,
                       "leads to distance " + std::to_string(typeLibraryDistance) +
                           ", before the end of the description at " +
                           std::to_string(descriptionEnd));
  }
  project.typeLibrary = ReadTypeLibrary(Resolve(blockStart, typeLibraryDistance));
  return project;
}

}  // namespace birlo::definition

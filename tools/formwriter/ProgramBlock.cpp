/*
 * Lays out the read-only block in one ByteSink: the stored definition first, then the window's
 * row, the project description and the type-library record, each starting where the one before it
 * ends. LayOutProgramBlock works out the distances of the row, the description and the type
 * library from the definition's size before writing anything, and checks that they stay within the
 * signed 32-bit range. It then lists the fields that hold those distances as AddressFields. The
 * row and the description are written as zeros and then patched, while the type-library record is
 * appended field by field and its size patched in last.
 */
#include "ProgramBlock.h"

#include <limits>
#include <string>
#include <utility>

#include "ByteSink.h"
#include "definition/ProjectFormat.h"

namespace birlo::formwriter {
namespace {

using namespace birlo::definition;

// Fixed values for what the runtime supports only one way of; the window count is 1 because a
// project holds a single window.
constexpr std::uint16_t kOneWindow = 1;
constexpr std::uint32_t kNoStartupProcedure = 0;
constexpr std::uint16_t kNoOutsideComponents = 0;
constexpr std::uint16_t kNoObjectsToRegister = 0;

void LayOutRow(ByteSink& sink, const WindowSource& window, std::uint32_t definitionSize) {
  const std::size_t row = sink.size();
  // Zeroing the whole row first leaves every field not patched below at 0, and each patch is
  // placed by its offset from the row's start.
  sink.Zeros(kWindowRowSize);
  // The row opens with its own size.
  sink.PatchU32(row, kWindowRowSize);
  sink.PatchBytes(row + kRowIdentifierOffset, window.identifier1);
  sink.PatchU32(row + kRowValue40Offset, kRowValue40);
  sink.PatchU32(row + kRowDefinitionSizeOffset, definitionSize);
  sink.PatchU32(row + kRowDefinitionAddressOffset, 0);  // the definition opens the block
  sink.PatchU32(row + kRowValue76Offset, kRowValue76);
}

void LayOutDescription(ByteSink& sink, const ProjectSource& project, std::uint32_t tableDistance,
                       std::uint32_t typeLibraryDistance) {
  const std::size_t description = sink.size();
  sink.Zeros(kDescriptionSize);
  sink.PatchBytes(description + kDescriptionSignatureOffset, kDescriptionSignature);
  // The description records its own size, and the distances of the table of windows and of the
  // type-library record, both measured from the block's first byte.
  sink.PatchU32(description + kDescriptionSizeOffset, kDescriptionSize);
  sink.PatchU32(description + kDescriptionLocaleOffset, project.locale);
  sink.PatchU32(description + kDescriptionStartupOffset, kNoStartupProcedure);
  sink.PatchU32(description + kDescriptionThreadsOffset, project.threads);
  sink.PatchU16(description + kDescriptionWindowCountOffset, kOneWindow);
  sink.PatchU16(description + kDescriptionOutsideComponentsOffset, kNoOutsideComponents);
  sink.PatchU32(description + kDescriptionTableOffset, tableDistance);
  sink.PatchU32(description + kDescriptionTypeLibraryOffset, typeLibraryDistance);
}

// The type-library record, laid out as ProjectFormat.h says.
void LayOutTypeLibrary(ByteSink& sink, const TypeLibrarySource& library) {
  const std::size_t record = sink.size();
  sink.Bytes(kTypeLibrarySignature);
  // A 32-bit field written as 0; the record's size is patched in at kTypeLibrarySizeOffset only
  // after the texts, whose lengths vary.
  sink.U32(0);
  sink.Bytes(library.identifier);
  sink.U16(library.versionMajor);
  sink.U16(library.versionMinor);
  sink.U32(library.locale);
  sink.U16(kNoObjectsToRegister);
  for (const std::string& text : {library.name, library.description, library.helpFolder}) {
    // Each text is prefixed with its length in 16 bits; ParseQuoted caps texts at 65,535
    // characters, so this cast keeps the whole length.
    sink.U16(static_cast<std::uint16_t>(text.size()));
    sink.Text(text);
  }
  // The record's size counts from its signature to the end of its last text.
  sink.PatchU32(record + kTypeLibrarySizeOffset, static_cast<std::uint32_t>(sink.size() - record));
}

}  // namespace

ProgramBlock LayOutProgramBlock(const ProjectSource& project, const WindowSource& window,
                                std::span<const std::byte> definition) {
  // Distances are read as signed 32-bit numbers, so the block stays below 2 GiB.
  constexpr std::size_t kMaxDistance = std::numeric_limits<std::int32_t>::max();
  // Example: a 300-byte definition puts the row at 300, the description at 300 + kWindowRowSize,
  // and the type-library record right after the description.
  const std::size_t tableDistance = definition.size();
  const std::size_t descriptionDistance = tableDistance + kWindowRowSize;
  const std::size_t typeLibraryDistance = descriptionDistance + kDescriptionSize;
  // Only the largest distance needs checking, since the other two are smaller; once it passes,
  // each distance fits the 32-bit casts below.
  if (typeLibraryDistance > kMaxDistance) {
    Location{project.file}.Fail(
        "the program's data would pass 2 GiB, which its addresses cannot reach");
  }

  ByteSink sink;
  sink.Bytes(definition);
  LayOutRow(sink, window, static_cast<std::uint32_t>(definition.size()));
  LayOutDescription(sink, project, static_cast<std::uint32_t>(tableDistance),
                    static_cast<std::uint32_t>(typeLibraryDistance));
  LayOutTypeLibrary(sink, project.typeLibrary);
  const std::size_t row = tableDistance;
  // The row's definition address holds 0 because the definition starts the block; the other two
  // fields hold the same distances that were patched into the description.
  std::vector<AddressField> addressFields{
      {row + kRowDefinitionAddressOffset, 0},
      {descriptionDistance + kDescriptionTableOffset, static_cast<std::uint32_t>(tableDistance)},
      {descriptionDistance + kDescriptionTypeLibraryOffset,
       static_cast<std::uint32_t>(typeLibraryDistance)},
  };
  // descriptionOffset lets the caller find the description within the returned bytes.
  return {sink.Release(), descriptionDistance, std::move(addressFields)};
}

}  // namespace birlo::formwriter

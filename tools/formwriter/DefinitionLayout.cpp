/*
 * Serialises one window source into its stored definition. The header holds the signature, header
 * value, control count, two identifiers, kind identifier and zero fill. It is followed by a body
 * length, the window's record with id 0, and each control's record with ids from 1 upward, each
 * preceded by a first or next code, then two closing bytes. The body and every record carry a
 * 32-bit length that is laid down as zero and patched once its content is laid out. Length refuses
 * any size that does not fit in 32 bits. Pictures are fetched from PictureFiles as entries need
 * them.
 */
#include "DefinitionLayout.h"

#include <limits>
#include <string>

#include "ByteSink.h"

namespace birlo::formwriter {
namespace {

using definition::Encoding;
using definition::kMaxNameLength;
using definition::kPictureFieldsAfterLength;

// Fail throws, so the cast below only ever sees values that fit in 32 bits.
std::uint32_t Length(std::size_t length, const Location& where, std::string_view what) {
  if (length > std::numeric_limits<std::uint32_t>::max()) {
    where.Fail(std::string(what) + " would be " + std::to_string(length) +
               " bytes, more than a 32-bit length holds");
  }
  return static_cast<std::uint32_t>(length);
}

// Each encoding expects its matching alternative in entry.value; std::get throws
// std::bad_variant_access on any other. Numbers wider than the encoding are cut to its width by
// the casts.
void LayOutValue(ByteSink& sink, const EntrySource& entry, PictureFiles& pictures) {
  switch (entry.info.encoding) {
    case Encoding::Bits8:
      sink.U8(static_cast<std::uint8_t>(std::get<std::uint32_t>(entry.value)));
      return;
    case Encoding::Bits16:
      sink.U16(static_cast<std::uint16_t>(std::get<std::uint32_t>(entry.value)));
      return;
    case Encoding::Bits32:
      sink.U32(std::get<std::uint32_t>(entry.value));
      return;
    case Encoding::Four16:
      for (const std::uint32_t number : std::get<FourNumbers>(entry.value)) {
        sink.U16(static_cast<std::uint16_t>(number));
      }
      return;
    case Encoding::Four32:
      for (const std::uint32_t number : std::get<FourNumbers>(entry.value)) sink.U32(number);
      return;
    case Encoding::Text: {
      const std::string& text = std::get<std::string>(entry.value);
      // A 16-bit length, the bytes, and a trailing zero that the length does not count; for
      // example, "OK" becomes 02 00 4F 4B 00.
      sink.U16(static_cast<std::uint16_t>(text.size()));
      sink.Text(text);
      sink.U8(0);
      return;
    }
    case Encoding::StoredPicture: {
      const std::span<const std::byte> file =
          pictures.Get(std::get<PictureFileName>(entry.value).name, entry.where);
      // The sum is checked before subtracting, so the first stored length, which is the file size
      // plus kPictureFieldsAfterLength, also fits in 32 bits.
      const std::uint32_t fileLength =
          Length(file.size() + kPictureFieldsAfterLength, entry.where, "the stored picture") -
          kPictureFieldsAfterLength;
      sink.U32(fileLength + kPictureFieldsAfterLength);
      sink.U32(definition::kPictureMagic);
      sink.U32(fileLength);
      sink.Bytes(file);
      return;
    }
  }
}

void LayOutRecord(ByteSink& sink, const RecordSource& record, std::uint8_t id,
                  PictureFiles& pictures) {
  if (record.name.size() > kMaxNameLength) {
    record.where.Fail("a name holds at most " + std::to_string(kMaxNameLength) + " characters");
  }
  // The length is measured from this field's own offset, so it counts its own 4 bytes, the id, the
  // name, the kind, the entries and the end byte.
  const std::size_t lengthAt = sink.size();
  sink.U32(0);
  sink.U8(id);
  sink.U16(static_cast<std::uint16_t>(record.name.size()));
  sink.Text(record.name);
  sink.U8(0);
  sink.U8(static_cast<std::uint8_t>(record.kind));
  for (const EntrySource& entry : record.entries) {
    sink.U8(entry.info.opcode);
    LayOutValue(sink, entry, pictures);
  }
  sink.U8(definition::kEndByte);
  sink.PatchU32(lengthAt, Length(sink.size() - lengthAt, record.where, "the record"));
}

}  // namespace

std::vector<std::byte> LayOutDefinition(const WindowSource& window, PictureFiles& pictures) {
  ByteSink sink;
  sink.Bytes(definition::kSignature);
  sink.U16(definition::kHeaderValue);
  sink.U8(static_cast<std::uint8_t>(window.controls.size()));
  sink.Bytes(window.identifier1);
  sink.Bytes(window.identifier2);
  sink.Bytes(definition::kWindowKindIdentifier);
  sink.Zeros(definition::kZeroFillSize);
  // The body length likewise counts its own field, every record, and both closing bytes.
  const std::size_t bodyLengthAt = sink.size();
  sink.U32(0);

  LayOutRecord(sink, window.window, 0, pictures);
  // Numbering starts at 1 because id 0 is the window's own record.
  for (std::size_t place = 1; place <= window.controls.size(); ++place) {
    sink.U8(place == 1 ? definition::kFirstRecordCode : definition::kNextRecordCode);
    LayOutRecord(sink, window.controls[place - 1], static_cast<std::uint8_t>(place), pictures);
  }
  sink.U8(definition::kEndOfListCode);
  sink.U8(definition::kClosingByte);
  sink.PatchU32(bodyLengthAt,
                Length(sink.size() - bodyLengthAt, Location{window.file}, "the definition"));
  return sink.Release();
}

}  // namespace birlo::formwriter

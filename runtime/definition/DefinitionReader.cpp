/*
 * Parses a window definition and checks it byte by byte, throwing an error that names the field
 * and offset of the first fault. DefinitionWalk::Read starts with the header (signature, three
 * identifiers, zero fill, body length, control count). Next comes the window's record, placed
 * right after the header. Then comes a list of control records: each is preceded by a list code,
 * and the list is closed by an end-of-list code and one closing byte. Each record holds a length,
 * an id, a name, a kind code, and a stream of opcode entries decoded by their encoding; stored
 * pictures are passed to ReadBitmap for validation. The geometry checks run only after the whole
 * structure has been read.
 */
#include "definition/DefinitionReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "definition/Bitmap.h"
#include "definition/ByteReader.h"
#include "definition/RecordKinds.h"
#include "definition/WindowLimits.h"

namespace birlo::definition {
namespace {

// size lets ReadStream step past this entry to the next opcode.
struct DecodedValue {
  EntryValue value;
  std::size_t size;  // bytes after the opcode
};

class DefinitionWalk {
 public:
  // whole_ is built from size_ and boundary_, so these three members must stay declared in that
  // order.
  explicit DefinitionWalk(std::span<const std::byte> definition)
      : size_(definition.size()),
        boundary_("the end of the definition (" + std::to_string(size_) + " bytes)"),
        whole_(definition, size_, boundary_, "") {}
  DefinitionWalk(const DefinitionWalk&) = delete;
  DefinitionWalk& operator=(const DefinitionWalk&) = delete;

  // Control records are numbered by place from 1, and each one's id must equal its place. The
  // window record's id is 0.
  WindowDefinition Read(const Identifier& expectedIdentifier1) {
    WindowDefinition model;
    const std::uint8_t controlCount = ReadHeader(expectedIdentifier1, model);
    // ReadRecord returns the offset of the record's end byte, and the list code sits one byte
    // after it.
    std::size_t listCode = ReadRecord(kHeaderSize, 0, "the window", model.window) + 1;

    for (std::size_t place = 1;; ++place) {
      const std::uint8_t code = whole_.U8(listCode, "list code");
      if (code == kEndOfListCode) break;
      CheckListCode(listCode, code, place);
      // This check follows CheckListCode, so an overlong list fails at its first extra record,
      // before that record is read.
      if (place > controlCount) {
        throw whole_.Error(
            "control count", kControlCountOffset,
            "is " + std::to_string(controlCount) + ", but the list holds more records");
      }
      Record& control = model.controls.emplace_back();
      listCode = ReadRecord(listCode + 1, static_cast<std::uint8_t>(place),
                            "control " + std::to_string(place), control) +
                 1;
    }
    // Catches a list that ends before the stored count is reached.
    if (model.controls.size() != controlCount) {
      throw whole_.Error("control count", kControlCountOffset,
                         "is " + std::to_string(controlCount) + ", but the list holds " +
                             std::to_string(model.controls.size()) + " records");
    }
    // The closing byte follows the end-of-list code and must be the definition's last byte.
    CheckClosingByte(listCode + 1);
    CheckGeometry(model);
    return model;
  }

 private:
  std::uint8_t ReadHeader(const Identifier& expectedIdentifier1, WindowDefinition& model) const {
    whole_.Need(0, kHeaderSize, "header");
    const std::uint8_t first = whole_.U8(0, "signature");
    const std::uint8_t second = whole_.U8(1, "signature");
    if (first != kSignature[0] || second != kSignature[1]) {
      throw whole_.Error("signature", 0,
                         "is " + HexByte(first) + " " + HexByte(second) + ", not " +
                             HexByte(kSignature[0]) + " " + HexByte(kSignature[1]));
    }
    // The header value must equal the fixed kHeaderValue; the reason text says it spans the bytes
    // from the control count through identifier 3.
    whole_.ExpectU16(kHeaderValueOffset, "header value", kHeaderValue,
                     ", the bytes from the control count through identifier 3");
    model.identifier1 = whole_.ReadIdentifier(kIdentifier1Offset, "identifier 1");
    model.identifier2 = whole_.ReadIdentifier(kIdentifier2Offset, "identifier 2");
    model.identifier3 = whole_.ReadIdentifier(kIdentifier3Offset, "identifier 3");
    // The caller passes the identifier from this window's row, so the definition must belong to
    // that row.
    if (model.identifier1 != expectedIdentifier1) {
      throw whole_.Error("identifier 1", kIdentifier1Offset,
                         "differs from the window identifier in the table of windows");
    }
    if (model.identifier3 != kWindowKindIdentifier) {
      throw whole_.Error("identifier 3", kIdentifier3Offset,
                         "is not the runtime's identifier of its window kind");
    }
    for (std::size_t offset = kZeroFillOffset; offset < kZeroFillOffset + kZeroFillSize; ++offset) {
      const std::uint8_t byte = whole_.U8(offset, "zero fill");
      if (byte != 0) throw whole_.Error("zero fill", offset, "holds " + HexByte(byte));
    }
    const std::uint32_t bodyLength = whole_.U32(kBodyLengthOffset, "body length");
    // Widened to 64 bits so that a huge body length cannot wrap. The sum means the body length
    // counts every byte from its own field to the end.
    if (kBodyLengthOffset + std::uint64_t{bodyLength} != size_) {
      throw whole_.Error("body length", kBodyLengthOffset,
                         std::to_string(kBodyLengthOffset) + " + " + std::to_string(bodyLength) +
                             " does not make the definition's " + std::to_string(size_) + " bytes");
    }
    return whole_.U8(kControlCountOffset, "control count");
  }

  // Tells a known code in the wrong place apart from an unknown byte. The end-of-list code has
  // already been handled by the caller.
  void CheckListCode(std::size_t offset, std::uint8_t code, std::size_t place) const {
    const std::uint8_t expected = place == 1 ? kFirstRecordCode : kNextRecordCode;
    if (code == expected) return;
    if (code == kFirstRecordCode || code == kNextRecordCode) {
      throw whole_.Error("list code", offset,
                         HexByte(code) + " cannot stand before record " + std::to_string(place) +
                             "; " + HexByte(expected) + " does");
    }
    throw whole_.Error("list code", offset,
                       HexByte(code) + " is none of " + HexByte(kFirstRecordCode) + ", " +
                           HexByte(kNextRecordCode) + " and " + HexByte(kEndOfListCode));
  }

  // Rejects both a wrong closing byte and any bytes after it.
  void CheckClosingByte(std::size_t offset) const {
    const std::uint8_t closing = whole_.U8(offset, "closing byte");
    if (closing != kClosingByte) {
      throw whole_.Error("closing byte", offset,
                         "is " + HexByte(closing) + ", not " + HexByte(kClosingByte));
    }
    if (offset + 1 != size_) {
      throw whole_.Error(
          "closing byte", offset,
          "the definition runs on for " + std::to_string(size_ - offset - 1) + " bytes after it");
    }
  }

  // The window must be one that can be shown and every control must show in it (WindowLimits.h).
  // A record that stores no client area or placement is left to the runtime, which needs both.
  static void CheckGeometry(const WindowDefinition& model) {
    // A missing client area also skips every placement check, since placements are judged against
    // it.
    const Entry* area = model.window.Find(Property::ClientArea);
    if (area == nullptr) return;
    // std::get throws unless the opcode table decodes the client-area entry as Four32.
    const TwipRectangle clientArea = std::get<Four32>(area->value);
    if (std::optional<RectangleFault> fault = ClientAreaFault(clientArea)) {
      throw RectangleError(*area, "the window", sizeof(std::uint32_t), std::move(*fault));
    }
    for (const Record& control : model.controls) {
      const Entry* placement = control.Find(Property::Placement);
      if (placement == nullptr) continue;
      const Four16& stored = std::get<Four16>(placement->value);
      // The four stored 16-bit numbers are widened into a TwipRectangle so they can be compared
      // with the 32-bit client area.
      const TwipRectangle rectangle{stored[0], stored[1], stored[2], stored[3]};
      if (std::optional<RectangleFault> fault = PlacementFault(rectangle, clientArea)) {
        throw RectangleError(*placement, "control " + std::to_string(control.id),
                             sizeof(std::uint16_t), std::move(*fault));
      }
    }
  }

  // Names the one number of the entry's four that is at fault, e.g. "client area width of the
  // window", at that number's own offset.
  static DefinitionError RectangleError(const Entry& entry, const std::string& owner,
                                        std::size_t numberSize, RectangleFault fault) {
    // The offset skips the opcode and then the earlier numbers. For a placement entry at 100 with
    // part 2, that gives 100 + 1 + 2 * 2 = 105.
    return DefinitionError(std::string(entry.info.name) + " " +
                               std::string(kRectangleParts[fault.part]) + " of " + owner,
                           entry.offset + 1 + numberSize * fault.part, std::move(fault.problem));
  }

  // Reads the record whose length field stands at lengthOffset; returns the offset of its end byte.
  std::size_t ReadRecord(std::size_t lengthOffset, std::uint8_t expectedId,
                         const std::string& owner, Record& record) const {
    // fields reaches to the definition's end and is used only for the length field and the end
    // byte. The narrower reader built below keeps the record's contents from reading past the end
    // byte.
    const ByteReader fields = whole_.Within(size_, boundary_, owner);
    const std::uint32_t length = fields.U32(lengthOffset, "record length");
    if (length < kShortestRecord) {
      throw fields.Error("record length", lengthOffset,
                         "is " + std::to_string(length) + ", shorter than any record (" +
                             std::to_string(kShortestRecord) + " bytes)");
    }
    // The length counts from the length field through the end byte: a field at 20 holding 30 puts
    // the end byte at 49. The 64-bit sum keeps it from wrapping.
    const std::uint64_t endByteAt = lengthOffset + std::uint64_t{length} - 1;
    if (endByteAt >= size_)
      throw fields.Error("record length", lengthOffset, "runs past " + boundary_);
    const auto endByte = static_cast<std::size_t>(endByteAt);
    const std::string endBoundary = "its end byte at offset " + std::to_string(endByte);
    const ByteReader inside = whole_.Within(endByte, endBoundary, owner);

    // expectedId is 0 for the window and the place for each control.
    record.id = inside.U8(lengthOffset + kRecordIdOffset, "control id");
    if (record.id != expectedId) {
      throw inside.Error("control id", lengthOffset + kRecordIdOffset,
                         "is " + std::to_string(record.id) + ", not " + std::to_string(expectedId) +
                             (expectedId == 0 ? ", the window's own" : ", its place in the list"));
    }
    // The name is followed by a zero byte, then the kind code, then the stream. For a 5-byte name
    // at n, the zero byte is at n+5, the kind at n+6 and the stream at n+7.
    const std::size_t nameOffset = lengthOffset + kRecordNameOffset;
    const std::uint16_t nameLength =
        inside.U16(lengthOffset + kRecordNameLengthOffset, "name length");
    record.name = ReadText(inside, nameOffset, nameLength, "name");
    record.kind = ReadKind(inside, nameOffset + nameLength + 1, expectedId == 0);
    ReadStream(inside, nameOffset + nameLength + 2, endByte, owner, record);

    // This is read through fields, because inside stops at the end byte.
    const std::uint8_t end = fields.U8(endByte, "end byte");
    if (end != kEndByte) {
      throw fields.Error("end byte", endByte, "is " + HexByte(end) + ", not " + HexByte(kEndByte));
    }
    return endByte;
  }

  // Names and texts: the bytes, then a zero byte, and no zero byte among them.
  static std::string_view ReadText(const ByteReader& reader, std::size_t offset, std::size_t count,
                                   const std::string& field) {
    // The count excludes the terminating zero, which must follow the text, and no zero may appear
    // earlier.
    const std::string_view text = reader.Text(offset, count, field);
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
      throw reader.Error(field, offset + zero, "holds a zero byte");
    }
    const std::string zeroField = "zero byte after the " + field;
    const std::uint8_t after = reader.U8(offset + count, zeroField);
    if (after != 0)
      throw reader.Error(zeroField, offset + count, "is " + HexByte(after) + ", not 0");
    return text;
  }

  static RecordKind ReadKind(const ByteReader& reader, std::size_t offset, bool isWindow) {
    const std::uint8_t code = reader.U8(offset, "kind code");
    const std::optional<RecordKind> kind = RecordKindOfCode(code);
    // A window with an unknown code also lands here, because an empty optional is not Window. Both
    // checks together make *kind below safe.
    if (isWindow && kind != RecordKind::Window) {
      throw reader.Error("kind code", offset,
                         "is " + HexByte(code) + ", not " +
                             HexByte(static_cast<std::uint8_t>(RecordKind::Window)) + " (window)");
    }
    if (!isWindow && (!kind || *kind == RecordKind::Window)) {
      throw reader.Error("kind code", offset, HexByte(code) + " is not the kind of a control");
    }
    return *kind;
  }

  void ReadStream(const ByteReader& inside, std::size_t offset, std::size_t endByte,
                  const std::string& owner, Record& record) const {
    // The stream must end exactly at the end byte; an end-byte opcode before it means the stored
    // length disagrees with the stream.
    while (offset < endByte) {
      const std::uint8_t opcode = inside.U8(offset, "opcode");
      if (opcode == kEndByte) {
        throw inside.Error("end byte", offset,
                           "the stream ends here, but the record length puts its end byte at " +
                               std::to_string(endByte));
      }
      // Opcodes are looked up per kind, so the same byte can be valid in one kind and unknown in
      // another.
      const std::optional<OpcodeInfo> info = FindOpcode(record.kind, opcode);
      if (!info) {
        throw inside.Error(
            "opcode", offset,
            HexByte(opcode) + " is not an opcode of a " + std::string(NameOf(record.kind)));
      }
      DecodedValue decoded = ReadValue(inside, offset + 1, *info, owner);
      // The opcode's offset is kept so that RectangleError can point at one number inside the
      // value.
      record.entries.push_back(Entry{*info, std::move(decoded.value), offset});
      offset += 1 + decoded.size;
    }
  }

  // The returned size excludes the opcode. For example, a text with count 5 takes 2 + 5 + 1 = 8
  // bytes, and a picture takes its 4-byte length plus the value.
  static DecodedValue ReadValue(const ByteReader& inside, std::size_t offset,
                                const OpcodeInfo& info, const std::string& owner) {
    const std::string entry = "entry " + HexByte(info.opcode);
    const std::string field = "value of " + entry;
    switch (info.encoding) {
      case Encoding::Bits8:
        return {inside.U8(offset, field), 1};
      case Encoding::Bits16:
        return {inside.U16(offset, field), 2};
      case Encoding::Bits32:
        return {inside.U32(offset, field), 4};
      case Encoding::Four16:
        return ReadFour<Four16>(inside, offset, field);
      case Encoding::Four32:
        return ReadFour<Four32>(inside, offset, field);
      case Encoding::Text: {
        const std::uint16_t count = inside.U16(offset, "text count of " + entry);
        return {ReadText(inside, offset + 2, count, "text of " + entry),
                2 + std::size_t{count} + 1};
      }
      case Encoding::StoredPicture:
        return ReadPicture(inside, offset, owner);
    }
    // Reached only for an encoding value outside the cases above.
    throw inside.Error(field, offset, "has an encoding that this reader does not know");
  }

  template <typename Four>
  static DecodedValue ReadFour(const ByteReader& inside, std::size_t offset,
                               const std::string& field) {
    constexpr std::size_t kWidth = sizeof(typename Four::value_type);
    // Need checks that all four numbers are present before any of them is read. Four16 takes 8
    // bytes and Four32 takes 16.
    inside.Need(offset, 4 * kWidth, field);
    Four values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
      if constexpr (kWidth == 2) {
        values[i] = inside.U16(offset + kWidth * i, field);
      } else {
        values[i] = inside.U32(offset + kWidth * i, field);
      }
    }
    return {values, 4 * kWidth};
  }

  // The stored picture's value: its length, the magic, the file length and the bitmap file.
  static DecodedValue ReadPicture(const ByteReader& inside, std::size_t offset,
                                  const std::string& owner) {
    const std::uint32_t valueLength = inside.U32(offset, "picture value length");
    inside.Need(offset + 4, valueLength, "picture value length", offset);
    // The value must at least hold the magic and the file length that follow the length field.
    if (valueLength < kPictureFieldsAfterLength) {
      throw inside.Error("picture value length", offset,
                         "is " + std::to_string(valueLength) +
                             ", too short for the picture magic and the file length");
    }
    const std::uint32_t magic = inside.U32(offset + kPictureMagicOffset, "picture magic");
    if (magic != kPictureMagic) {
      throw inside.Error("picture magic", offset + kPictureMagicOffset,
                         "is " + std::to_string(magic) + ", not " + std::to_string(kPictureMagic));
    }
    const std::uint32_t fileLength = inside.U32(offset + kPictureFileLengthOffset, "file length");
    // The file must fill the rest of the value exactly; the sum is 64-bit so a large file length
    // cannot wrap.
    if (std::uint64_t{fileLength} + kPictureFieldsAfterLength != valueLength) {
      throw inside.Error("file length", offset + kPictureFileLengthOffset,
                         std::to_string(fileLength) + " + 8 is not the value length " +
                             std::to_string(valueLength));
    }
    const std::span<const std::byte> file =
        inside.Bytes(offset + kPictureFileOffset, fileLength, "bitmap file");
    // The Bitmap result is discarded because the call only validates the file. The entry keeps the
    // raw file bytes, and errors are tagged with the picture's owner and the file's offset.
    ReadBitmap(file, offset + kPictureFileOffset, "the picture of " + owner);
    // The size counts the 4-byte length field plus the value it measures.
    return {PictureBytes{file}, 4 + std::size_t{valueLength}};
  }

  std::size_t size_;
  std::string boundary_;
  ByteReader whole_;
};

}  // namespace

WindowDefinition ReadDefinition(std::span<const std::byte> definition,
                                const Identifier& expectedIdentifier1) {
  return DefinitionWalk(definition).Read(expectedIdentifier1);
}

}  // namespace birlo::definition

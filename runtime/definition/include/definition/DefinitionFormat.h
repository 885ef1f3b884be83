#pragma once
// The stored window definition's fixed values and its opcode tables, shared by the
// build-time writer and the runtime's reader so the two can never disagree.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace birlo::definition {

enum class RecordKind : std::uint8_t { PictureBox = 0x00, CommandButton = 0x04, Window = 0x0d };

enum class Encoding : std::uint8_t {
  Bits8,
  Bits16,
  Bits32,
  Four16,
  Four32,
  Text,
  StoredPicture,
};

// What an entry sets, where the runtime gives it a meaning; LeftOpen entries are carried as stored.
enum class Property : std::uint8_t {
  LeftOpen,
  Caption,
  Picture,
  Placement,
  TabPosition,
  Enabled,
  ClientArea
};

struct OpcodeInfo {
  std::uint8_t opcode;
  Encoding encoding;
  Property property;
  std::string_view name;
};

inline constexpr std::array kWindowOpcodes{
    OpcodeInfo{0x01, Encoding::Text, Property::Caption, "caption"},
    OpcodeInfo{0x19, Encoding::Bits16, Property::LeftOpen, "0x19"},
    OpcodeInfo{0x42, Encoding::Bits8, Property::LeftOpen, "0x42"},
    OpcodeInfo{0x22, Encoding::Bits8, Property::LeftOpen, "0x22"},
    OpcodeInfo{0x23, Encoding::Bits32, Property::LeftOpen, "0x23"},
    OpcodeInfo{0x24, Encoding::Text, Property::LeftOpen, "0x24"},
    OpcodeInfo{0x26, Encoding::Bits8, Property::LeftOpen, "0x26"},
    OpcodeInfo{0x27, Encoding::Bits8, Property::LeftOpen, "0x27"},
    OpcodeInfo{0x35, Encoding::Four32, Property::ClientArea, "client area"},
};

inline constexpr std::array kPictureBoxOpcodes{
    OpcodeInfo{0x03, Encoding::StoredPicture, Property::Picture, "picture"},
    OpcodeInfo{0x05, Encoding::Four16, Property::Placement, "placement"},
    OpcodeInfo{0x12, Encoding::Bits16, Property::TabPosition, "tab position"},
    OpcodeInfo{0x1a, Encoding::Bits16, Property::LeftOpen, "0x1a"},
    OpcodeInfo{0x42, Encoding::Bits8, Property::LeftOpen, "0x42"},
};

inline constexpr std::array kCommandButtonOpcodes{
    OpcodeInfo{0x01, Encoding::Text, Property::Caption, "caption"},
    OpcodeInfo{0x04, Encoding::Four16, Property::Placement, "placement"},
    OpcodeInfo{0x08, Encoding::Bits8, Property::Enabled, "enabled"},
    OpcodeInfo{0x11, Encoding::Bits16, Property::TabPosition, "tab position"},
};

// The opcode's meaning in a record of the given kind, or nothing where that kind has no such
// opcode.
constexpr std::optional<OpcodeInfo> FindOpcode(RecordKind kind, std::uint8_t opcode) {
  auto find = [opcode](const auto& table) -> std::optional<OpcodeInfo> {
    for (const OpcodeInfo& info : table) {
      if (info.opcode == opcode) return info;
    }
    return std::nullopt;
  };
  switch (kind) {
    case RecordKind::Window:
      return find(kWindowOpcodes);
    case RecordKind::PictureBox:
      return find(kPictureBoxOpcodes);
    case RecordKind::CommandButton:
      return find(kCommandButtonOpcodes);
  }
  return std::nullopt;
}

// A 16-byte identifier in its stored layout: 32-bit, two 16-bit fields little-endian, eight bytes.
using Identifier = std::array<std::uint8_t, 16>;

inline constexpr std::uint8_t kSignature[2]{0xff, 0xcc};
inline constexpr std::uint16_t kHeaderValue =
    49;                                         // bytes from the control count through identifier 3
inline constexpr std::size_t kHeaderSize = 93;  // up to and including the body length
inline constexpr std::size_t kHeaderValueOffset = 2;
inline constexpr std::size_t kControlCountOffset = 4;
inline constexpr std::size_t kMaxControls = 0xff;  // the control count and the ids are 8-bit
inline constexpr std::size_t kIdentifier1Offset = 5;
inline constexpr std::size_t kIdentifier2Offset = 21;
inline constexpr std::size_t kIdentifier3Offset = 37;
inline constexpr std::size_t kZeroFillOffset = 53;
inline constexpr std::size_t kZeroFillSize = 36;
inline constexpr std::size_t kBodyLengthOffset = 89;

inline constexpr std::uint8_t kFirstRecordCode = 0x01;
inline constexpr std::uint8_t kNextRecordCode = 0x03;
inline constexpr std::uint8_t kEndOfListCode = 0x02;
inline constexpr std::uint8_t kClosingByte = 0x04;
inline constexpr std::uint8_t kEndByte = 0xff;

// The runtime's own identifier of its window kind, the same in every definition.
inline constexpr Identifier kWindowKindIdentifier{0x3a, 0x4f, 0xad, 0x33, 0x99, 0x66, 0xcf, 0x11,
                                                  0xb7, 0x0c, 0x00, 0xaa, 0x00, 0x60, 0xd3, 0x93};

// A record from its length field, which counts its own four bytes through its end byte: control
// id, name length, then the name, its zero byte and the kind code; the property stream follows.
inline constexpr std::size_t kRecordIdOffset = 4;
inline constexpr std::size_t kRecordNameLengthOffset = 5;
inline constexpr std::size_t kRecordNameOffset = 7;
inline constexpr std::uint32_t kShortestRecord = 10;   // empty name, no entries, end byte
inline constexpr std::size_t kMaxNameLength = 0xffff;  // a 16-bit length

// A stored picture's value: its length, the magic, the file length and the bitmap file; offsets
// from the value length field.
inline constexpr std::uint32_t kPictureMagic = 0x0000746c;  // "lt" and two zero bytes
inline constexpr std::size_t kPictureMagicOffset = 4;
inline constexpr std::size_t kPictureFileLengthOffset = 8;
inline constexpr std::size_t kPictureFileOffset = 12;
inline constexpr std::uint32_t kPictureFieldsAfterLength = 8;  // magic and file length

// One row of the table of windows.
inline constexpr std::size_t kWindowRowSize = 80;
inline constexpr std::size_t kRowIdentifierOffset = 4;
inline constexpr std::size_t kRowValue40Offset = 40;
inline constexpr std::uint32_t kRowValue40 = 0x510;
inline constexpr std::size_t kRowDefinitionSizeOffset = 64;
inline constexpr std::size_t kRowDefinitionAddressOffset = 72;
inline constexpr std::size_t kRowValue76Offset = 76;
inline constexpr std::uint32_t kRowValue76 = 76;

}  // namespace birlo::definition

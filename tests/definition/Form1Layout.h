#pragma once
// What Form1's stored definition holds, as its published tables give it: sizes, offsets and the
// values of every control. The tests compare the embedded bytes against these.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "definition/DefinitionFormat.h"

namespace birlo::definition::testing {

inline constexpr std::size_t kDefinitionSize = 5'676'224;
inline constexpr std::uint32_t kBodyLength = 5'676'135;
inline constexpr std::size_t kWindowRecordOffset = 93;
inline constexpr std::uint32_t kWindowRecordLength = 67;
inline constexpr std::size_t kEndOfListOffset = 5'676'222;
inline constexpr std::size_t kClosingByteOffset = 5'676'223;

// {D8D02E71-D55C-4652-8039-A642E8ED39F5}, {D3F2FDE2-9112-4358-87E6-4F00F9C3A335} and
// {33AD4F3A-6699-11CF-B70C-00AA0060D393} in their stored layout.
inline constexpr Identifier kIdentifier1{0x71, 0x2e, 0xd0, 0xd8, 0x5c, 0xd5, 0x52, 0x46,
                                         0x80, 0x39, 0xa6, 0x42, 0xe8, 0xed, 0x39, 0xf5};
inline constexpr Identifier kIdentifier2{0xe2, 0xfd, 0xf2, 0xd3, 0x12, 0x91, 0x58, 0x43,
                                         0x87, 0xe6, 0x4f, 0x00, 0xf9, 0xc3, 0xa3, 0x35};
inline constexpr Identifier kIdentifier3{0x3a, 0x4f, 0xad, 0x33, 0x99, 0x66, 0xcf, 0x11,
                                         0xb7, 0x0c, 0x00, 0xaa, 0x00, 0x60, 0xd3, 0x93};

inline constexpr std::uint32_t kPictureValueLength = 810'806;
inline constexpr std::uint32_t kPictureFileLength = 810'798;

struct StoredControl {
  std::uint8_t id;
  std::string_view name;
  RecordKind kind;
  std::size_t listCodeOffset;
  std::uint32_t recordLength;
  std::array<std::uint16_t, 4> placement;  // left, top, width, height in twips
  std::uint16_t tabPosition;
  std::string_view caption;             // buttons only
  std::optional<std::uint8_t> enabled;  // stored by offnappy alone
  std::string_view pictureFile;         // picture boxes only: the file it stores
};

inline constexpr std::array<StoredControl, 10> kControls{{
    {1,
     "toponly",
     RecordKind::PictureBox,
     160,
     810'845,
     {4320, 7800, 735, 615},
     9,
     "",
     {},
     "toponly.bmp"},
    {2,
     "naked",
     RecordKind::PictureBox,
     811'006,
     810'843,
     {3480, 7800, 735, 615},
     8,
     "",
     {},
     "naked.bmp"},
    {3,
     "offnappy",
     RecordKind::CommandButton,
     1'621'850,
     50,
     {4080, 7080, 4095, 375},
     7,
     "Take off Nappy",
     0,
     ""},
    {4,
     "nappytop",
     RecordKind::PictureBox,
     1'621'901,
     810'846,
     {2640, 7800, 735, 615},
     6,
     "",
     {},
     "nappytop.bmp"},
    {5,
     "nappy",
     RecordKind::PictureBox,
     2'432'748,
     810'843,
     {1800, 7800, 735, 615},
     5,
     "",
     {},
     "nappy.bmp"},
    {6,
     "bottomtop",
     RecordKind::PictureBox,
     3'243'592,
     810'847,
     {960, 7800, 735, 615},
     4,
     "",
     {},
     "bottomtop.bmp"},
    {7,
     "bottoms",
     RecordKind::PictureBox,
     4'054'440,
     810'845,
     {120, 7800, 735, 615},
     3,
     "",
     {},
     "bottoms.bmp"},
    {8,
     "offpants",
     RecordKind::CommandButton,
     4'865'286,
     48,
     {4080, 6720, 4095, 375},
     2,
     "Take off Pants",
     {},
     ""},
    {9,
     "offtop",
     RecordKind::CommandButton,
     4'865'335,
     44,
     {4080, 6360, 4095, 375},
     1,
     "Take off Top",
     {},
     ""},
    {10,
     "pic",
     RecordKind::PictureBox,
     4'865'380,
     810'841,
     {120, 120, 8175, 7455},
     0,
     "",
     {},
     "bottomtop.bmp"},
}};

// The offset of a picture box's stored picture, at its value length field: after the list code,
// the record's fixed fields, the name and the opcode 0x03.
constexpr std::size_t PictureValueOffset(const StoredControl& box) {
  return box.listCodeOffset + 10 + box.name.size() + 1;
}

}  // namespace birlo::definition::testing

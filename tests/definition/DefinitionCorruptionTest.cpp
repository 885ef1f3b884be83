// The reader against corrupt copies of the embedded definition: each corruption is refused with an
// error that names the faulty field and its offset in the definition.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EmbeddedProgram.h"
#include "Form1Layout.h"
#include "Refusal.h"
#include "definition/DefinitionReader.h"

namespace birlo::definition::testing {
namespace {

using Bytes = std::vector<std::byte>;
using Corrupt = std::function<void(Bytes&)>;

// Offsets within Form1's definition, from its published layout.
constexpr std::size_t kOffnappy = 1'621'850;      // list code; offnappy is control 3
// A 2-byte count, 19 bytes after offnappy's list code.
constexpr std::size_t kCaptionCount = 1'621'869;  // of offnappy's caption
// offnappy's placement opcode, 36 bytes after its list code; its four 16-bit fields follow it.
constexpr std::size_t kOffnappyPlacement = 1'621'886;
// A 4-byte length; the picture magic follows at 182, the file length at 186 and the bitmap file at
// 190.
constexpr std::size_t kToponlyPicture = 178;  // value length of control 1's stored picture
// Bitmap field offsets add to this, so biBitCount lies at 190 + 28 = 218, and the refusal names
// control 1 as the owner.
constexpr std::size_t kToponlyBitmap = 190;
constexpr std::size_t kToponlyPlacement = 810'988;

// The four 32-bit numbers of the window's client area (45, 435, 8415, 8490: 3, 29, 561 and 566
// pixels) and the four 16-bit ones of a control's placement, after the entry's opcode.
constexpr std::size_t kClientLeft = 143;
// Each client area number takes 4 bytes, so top, width and height follow left at steps of 4.
constexpr std::size_t kClientTop = 147;
constexpr std::size_t kClientWidth = 151;
constexpr std::size_t kClientHeight = 155;
// Placement fields are 16 bits each and follow a one-byte opcode: left, top, width and height at
// +1, +3, +5 and +7.
constexpr std::size_t PlacementLeft(std::size_t opcode) {
  return opcode + 1;
}
constexpr std::size_t PlacementTop(std::size_t opcode) {
  return opcode + 3;
}
constexpr std::size_t PlacementWidth(std::size_t opcode) {
  return opcode + 5;
}
constexpr std::size_t PlacementHeight(std::size_t opcode) {
  return opcode + 7;
}

// These return corruptions, run later on each test's own copy, that write one field of 1, 2 or 4
// bytes little-endian.
Corrupt SetU8(std::size_t offset, std::uint8_t value) {
  return [=](Bytes& bytes) { PutLittleEndian(bytes, offset, value, 1); };
}
Corrupt SetU16(std::size_t offset, std::uint16_t value) {
  return [=](Bytes& bytes) { PutLittleEndian(bytes, offset, value, 2); };
}
Corrupt SetU32(std::size_t offset, std::uint32_t value) {
  return [=](Bytes& bytes) { PutLittleEndian(bytes, offset, value, 4); };
}
// Adds delta to a little-endian field of `size` bytes.
Corrupt Shift(std::size_t offset, std::size_t size, int delta) {
  return [=](Bytes& bytes) {
    // Widened to 64 bits so a negative delta is added before the cast to the field's width.
    const std::int64_t shifted = std::int64_t{LittleEndianAt(bytes, offset, size)} + delta;
    PutLittleEndian(bytes, offset, static_cast<std::uint32_t>(shifted), size);
  };
}
Corrupt Truncate(std::size_t size) {
  // The body length at 89 still states the full length, so the reader refuses that field.
  return [=](Bytes& bytes) { bytes.resize(size); };
}
// Cuts the definition and restates its body length, so the walk goes on to the cut.
Corrupt TruncateKeepingBodyLength(std::size_t size) {
  return [=](Bytes& bytes) {
    bytes.resize(size);
    // The body length counts from its own field's offset: a cut at 120 restates it as 31.
    PutLittleEndian(bytes, 89, static_cast<std::uint32_t>(size - 89), 4);
  };
}

// One corruption: the change to make, and the field name and offset the refusal must carry.
struct Corruption {
  std::string name;
  Corrupt corrupt;
  std::string field;
  std::size_t offset;
};

void PrintTo(const Corruption& corruption, std::ostream* out) {
  *out << corruption.name;
}

// Each parameter is one corruption that the reader must refuse.
class CorruptDefinition : public ::testing::TestWithParam<Corruption> {};

TEST_P(CorruptDefinition, IsRefusedNamingTheFieldAndItsOffset) {
  const std::span<const std::byte> embedded = EmbeddedDefinition();
  // Each case spoils its own copy of the embedded bytes.
  Bytes bytes(embedded.begin(), embedded.end());
  GetParam().corrupt(bytes);
  ExpectRefused([&] { ReadDefinition(bytes, kIdentifier1); }, GetParam().field, GetParam().offset);
}

// Offsets are where the reader stops. A cut record is told at its length field: cutting at
// kOffnappy + 20 leaves 1,621,870 bytes, and control 3's record length at 1,621,851 runs past
// them. A record one byte too long misplaces its end byte. One byte too short cuts into the value
// of its last entry, which is told at that value's start. Any wrong picture value length or file
// length is told at the file length, 186.
const Corruption kCorruptions[] = {
    // Truncated: the body length no longer adds up, or, restated, a length runs past the end.
    {"TruncatedInTheHeader", Truncate(50), "header", 0},
    {"TruncatedInTheWindowRecord", Truncate(120), "body length", 89},
    {"TruncatedInAButton", Truncate(kOffnappy + 20), "body length", 89},
    {"TruncatedInAPicture", Truncate(3'000'000), "body length", 89},
    {"TruncatedBeforeTheClosingByte", Truncate(kClosingByteOffset), "body length", 89},
    {"CutInTheWindowRecord", TruncateKeepingBodyLength(120), "record length of the window", 93},
    {"CutInAButton", TruncateKeepingBodyLength(kOffnappy + 20), "record length of control 3",
     kOffnappy + 1},
    {"CutInAPicture", TruncateKeepingBodyLength(3'000'000), "record length of control 5",
     2'432'749},
    {"CutBeforeTheClosingByte", TruncateKeepingBodyLength(kClosingByteOffset), "closing byte",
     kClosingByteOffset},

    // Each length off by one, either way.
    {"BodyLengthPlusOne", Shift(89, 4, 1), "body length", 89},
    {"BodyLengthMinusOne", Shift(89, 4, -1), "body length", 89},
    {"WindowRecordLengthPlusOne", Shift(93, 4, 1), "end byte of the window", 159},
    {"WindowRecordLengthMinusOne", Shift(93, 4, -1), "value of entry 0x35 of the window", 143},
    {"ButtonRecordLengthPlusOne", Shift(kOffnappy + 1, 4, 1), "end byte of control 3",
     kOffnappy + 50},
    {"ButtonRecordLengthMinusOne", Shift(kOffnappy + 1, 4, -1), "value of entry 0x11 of control 3",
     kOffnappy + 48},
    {"PictureBoxRecordLengthPlusOne", Shift(161, 4, 1), "end byte of control 1", 811'005},
    {"PictureBoxRecordLengthMinusOne", Shift(161, 4, -1), "value of entry 0x42 of control 1",
     811'004},
    {"TextCountPlusOne", Shift(kCaptionCount, 2, 1), "text of entry 0x01 of control 3",
     kOffnappyPlacement - 1},
    {"TextCountMinusOne", Shift(kCaptionCount, 2, -1),
     "zero byte after the text of entry 0x01 of control 3", kOffnappyPlacement - 2},
    {"PictureValueLengthPlusOne", Shift(kToponlyPicture, 4, 1), "file length of control 1", 186},
    {"PictureValueLengthMinusOne", Shift(kToponlyPicture, 4, -1), "file length of control 1", 186},
    {"PictureFileLengthPlusOne", Shift(186, 4, 1), "file length of control 1", 186},
    {"PictureFileLengthMinusOne", Shift(186, 4, -1), "file length of control 1", 186},
    {"PictureRunningPastItsRecord", SetU32(kToponlyPicture, 0x7fffffff),
     "picture value length of control 1", kToponlyPicture},

    // Fixed values and codes.
    {"BadSignature", SetU8(1, 0xcd), "signature", 0},
    {"HeaderValue", SetU8(2, 50), "header value", 2},
    {"WrongIdentifier1", SetU8(5, 0x70), "identifier 1", 5},
    {"WrongIdentifier3", SetU8(37, 0x3b), "identifier 3", 37},
    {"HeaderZeroFill", SetU8(60, 1), "zero fill", 60},
    {"WindowRecordId", SetU8(97, 1), "control id of the window", 97},
    {"WindowKind", SetU8(106, 0x00), "kind code of the window", 106},
    {"UnknownWindowOpcode", SetU8(117, 0x99), "opcode of the window", 117},
    {"PictureBoxOpcodeInAButton", SetU8(kOffnappyPlacement, 0x05), "opcode of control 3",
     kOffnappyPlacement},
    {"ButtonKindBecomesWindow", SetU8(kOffnappy + 17, 0x0d), "kind code of control 3",
     kOffnappy + 17},
    {"ControlIdOutOfPlace", SetU8(kOffnappy + 5, 4), "control id of control 3", kOffnappy + 5},
    {"NameWithoutItsZeroByte", SetU8(175, 'x'), "zero byte after the name of control 1", 175},
    {"UnknownListCode", SetU8(kOffnappy, 0x05), "list code", kOffnappy},
    {"FirstRecordCodeLater", SetU8(kOffnappy, 0x01), "list code", kOffnappy},
    {"LaterRecordCodeFirst", SetU8(160, 0x03), "list code", 160},
    {"ControlCountTooSmall", SetU8(4, 9), "control count", 4},
    {"ControlCountTooLarge", SetU8(4, 11), "control count", 4},
    {"BadPictureMagic", SetU8(182, 0x6d), "picture magic of control 1", 182},
    {"PictureBitCount", SetU8(kToponlyBitmap + 28, 32), "biBitCount of the picture of control 1",
     kToponlyBitmap + 28},
    {"ButtonEndByte", SetU8(4'865'379, 0x00), "end byte of control 9", 4'865'379},
    {"ClosingByte", SetU8(kClosingByteOffset, 0x05), "closing byte", kClosingByteOffset},
    {"BytesAfterTheClosingByte",
     [](Bytes& bytes) {
       // The body length is raised by one so it agrees, and the walk reaches the closing byte,
       // where the trailing byte is refused.
       bytes.push_back(std::byte{0x04});
       PutLittleEndian(bytes, 89, kBodyLength + 1, 4);
     },
     "closing byte", kClosingByteOffset},

    // A client area that shows nothing, or reaches past pixel 32767 (left 3, top 29 pixels).
    {"ClientWidthZero", SetU32(kClientWidth, 0), "client area width of the window", kClientWidth},
    {"ClientWidthUnderAPixel", SetU32(kClientWidth, 14), "client area width of the window",
     kClientWidth},
    {"ClientHeightZero", SetU32(kClientHeight, 0), "client area height of the window",
     kClientHeight},
    {"ClientWidthHuge", SetU32(kClientWidth, 0x7fffffff), "client area width of the window",
     kClientWidth},
    {"ClientWidthJustPastTheLimit", SetU32(kClientWidth, 32'765 * 15),
     "client area width of the window", kClientWidth},
    {"ClientHeightJustPastTheLimit", SetU32(kClientHeight, 32'739 * 15),
     "client area height of the window", kClientHeight},
    {"ClientLeftPastTheLimit", SetU32(kClientLeft, 0x7fffffff), "client area left of the window",
     kClientLeft},
    {"ClientTopPastTheLimit", SetU32(kClientTop, 32'767 * 15), "client area top of the window",
     kClientTop},

    // A control that shows nothing, or nothing inside the client area. Positions count from the
    // client area's corner and are never negative: only right and below lie outside.
    {"ControlWidthZero", SetU16(PlacementWidth(kOffnappyPlacement), 0),
     "placement width of control 3", PlacementWidth(kOffnappyPlacement)},
    {"ControlWidthUnderAPixel", SetU16(PlacementWidth(kOffnappyPlacement), 14),
     "placement width of control 3", PlacementWidth(kOffnappyPlacement)},
    {"ControlHeightZero", SetU16(PlacementHeight(kToponlyPlacement), 0),
     "placement height of control 1", PlacementHeight(kToponlyPlacement)},
    {"ControlFarRight", SetU16(PlacementLeft(kOffnappyPlacement), 0xffff),
     "placement left of control 3", PlacementLeft(kOffnappyPlacement)},
    {"ControlJustRight", SetU16(PlacementLeft(kOffnappyPlacement), 8415),
     "placement left of control 3", PlacementLeft(kOffnappyPlacement)},
    {"ControlFarBelow", SetU16(PlacementTop(kToponlyPlacement), 0xffff),
     "placement top of control 1", PlacementTop(kToponlyPlacement)},
    {"ControlJustBelow", SetU16(PlacementTop(kOffnappyPlacement), 8490),
     "placement top of control 3", PlacementTop(kOffnappyPlacement)},
    {"ClientAreaNarrowedToLeaveAControlOutside", SetU32(kClientWidth, 4320 + 14),
     "placement left of control 1", PlacementLeft(kToponlyPlacement)},
};

INSTANTIATE_TEST_SUITE_P(Form1, CorruptDefinition, ::testing::ValuesIn(kCorruptions),
                         [](const auto& testCase) { return testCase.param.name; });

// Values at the edge of what the reader refuses, and controls partly outside: all read.
struct Acceptable {
  std::string name;
  Corrupt change;
};

void PrintTo(const Acceptable& acceptable, std::ostream* out) {
  *out << acceptable.name;
}

class UsableDefinition : public ::testing::TestWithParam<Acceptable> {};

// Copied as above, but each change must be read without error.
TEST_P(UsableDefinition, IsRead) {
  const std::span<const std::byte> embedded = EmbeddedDefinition();
  Bytes bytes(embedded.begin(), embedded.end());
  GetParam().change(bytes);
  EXPECT_NO_THROW(ReadDefinition(bytes, kIdentifier1));
}

// At 15 twips a pixel, with leftovers dropped, 32764 * 15 + 14 twips is 32764 pixels. From left
// pixel 3 that ends at pixel 32767, the last allowed, while 32765 * 15 reaches pixel 32768 and is
// refused. Height works the same from top pixel 29. A control is kept while its corner lies inside
// the client area: left 8414 in a client area 8415 twips wide is read and 8415 is refused. A
// 0xffff width only reaches past the edge.
INSTANTIATE_TEST_SUITE_P(
    Form1, UsableDefinition,
    ::testing::Values(
        Acceptable{"ClientWidthAtTheLimit", SetU32(kClientWidth, 32'764 * 15 + 14)},
        Acceptable{"ClientHeightAtTheLimit", SetU32(kClientHeight, 32'738 * 15 + 14)},
        Acceptable{"ControlOfOnePixel", SetU16(PlacementWidth(kOffnappyPlacement), 15)},
        Acceptable{"ControlInTheLastColumn", SetU16(PlacementLeft(kOffnappyPlacement), 8414)},
        Acceptable{"ControlInTheLastRow", SetU16(PlacementTop(kToponlyPlacement), 8489)},
        Acceptable{"ControlPartlyRight", SetU16(PlacementWidth(kOffnappyPlacement), 0xffff)},
        Acceptable{"ControlPartlyBelow", SetU16(PlacementHeight(kToponlyPlacement), 0xffff)}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(CorruptDefinition, EmptyClientAreaIsToldInPixelsAndTwips) {
  const std::span<const std::byte> embedded = EmbeddedDefinition();
  Bytes bytes(embedded.begin(), embedded.end());
  // A zero width is told in twips and in pixels, together with the 15-twip least.
  SetU32(kClientWidth, 0)(bytes);
  EXPECT_THAT([&] { ReadDefinition(bytes, kIdentifier1); },
              ::testing::ThrowsMessage<DefinitionError>(::testing::StrEq(
                  "client area width of the window at offset 151: is 0 twips (0 pixels): the "
                  "client area would show no pixel; it takes at least 15 twips")));
}

TEST(CorruptDefinition, ErrorMessageSaysFieldOffsetAndProblem) {
  const std::span<const std::byte> embedded = EmbeddedDefinition();
  // Cut at kOffnappy + 20 = 1,621,870 bytes with the body length restated, so the walk reaches
  // control 3, whose record length at 1,621,851 runs past the end.
  Bytes bytes(embedded.begin(), embedded.begin() + kOffnappy + 20);
  PutLittleEndian(bytes, 89, static_cast<std::uint32_t>(bytes.size() - 89), 4);
  EXPECT_THAT([&] { ReadDefinition(bytes, kIdentifier1); },
              ::testing::ThrowsMessage<DefinitionError>(::testing::StrEq(
                  "record length of control 3 at offset 1621851: runs past the end of the "
                  "definition (1621870 bytes)")));
}

}  // namespace
}  // namespace birlo::definition::testing

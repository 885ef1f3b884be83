// Form1's stored definition as the program embeds it, byte by byte against its published layout,
// and the reader's model of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "EmbeddedProgram.h"
#include "ExpectedBytes.h"
#include "Form1Layout.h"
#include "definition/DefinitionReader.h"

namespace birlo::definition::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;

// Checks Form1's embedded definition at fixed offsets against the Form1Layout constants, then
// checks that ReadDefinition models the same values. The header test pins the fixed fields, the
// window record is spelled out whole with ExpectedBytes, the list test walks from list code to
// list code, and the button and picture-box tests rebuild each record from its kControls row.
// Bytes turns an Identifier into the vector type that BytesAt returns, so the two compare with
// EXPECT_EQ.
std::vector<std::uint8_t> Bytes(const Identifier& identifier) {
  return {identifier.begin(), identifier.end()};
}

TEST(EmbeddedDefinition, HeaderHoldsItsFixedValues) {
  const std::span<const std::byte> definition = EmbeddedDefinition();
  // Asserted first so that a definition of another size stops here, before the fixed-offset reads
  // compare the wrong bytes or throw out_of_range.
  ASSERT_EQ(definition.size(), kDefinitionSize);
  EXPECT_THAT(BytesAt(definition, 0, 2), ElementsAreArray({0xff, 0xcc}));
  // Reads are little-endian, so 49 is the byte 0x31 at offset 2 followed by 0x00.
  EXPECT_EQ(U16At(definition, 2), 49);
  EXPECT_EQ(U8At(definition, 4), 10);
  EXPECT_EQ(BytesAt(definition, 5, 16), Bytes(kIdentifier1));
  EXPECT_EQ(BytesAt(definition, 21, 16), Bytes(kIdentifier2));
  EXPECT_EQ(BytesAt(definition, 37, 16), Bytes(kIdentifier3));
  // The 36 zero bytes fill offsets 53 through 88, so the body length field starts right after
  // them, at 89.
  EXPECT_THAT(BytesAt(definition, 53, 36), Each(0));
  EXPECT_EQ(U32At(definition, 89), kBodyLength);
  // The length counts from its own field to the end: 89 + 5,676,135 = 5,676,224, the whole size.
  EXPECT_EQ(89 + U32At(definition, 89), definition.size());
  // The end-of-list code is the second-last byte and the closing byte is the last, at 5,676,223 =
  // size - 1.
  EXPECT_EQ(U8At(definition, kEndOfListOffset), 0x02);
  EXPECT_EQ(U8At(definition, kClosingByteOffset), 0x04);
}

TEST(EmbeddedDefinition, WindowRecordHoldsItsNineEntries) {
  // The record length counts from its own field through the end byte 0xff: 4 for the length, 1 for
  // the id, 8 for "Form1" (count, five characters, zero), 2 more, 9 for "Birlo!", and so on to 67.
  // The record therefore spans offsets 93 to 159, and the first control's list code is at 160.
  const std::vector<std::uint8_t> expected = ExpectedBytes()
                                                 .U32(kWindowRecordLength)
                                                 .U8(0)
                                                 .CountedText("Form1")
                                                 .U8(0x0d)
                                                 .U8(0x01)
                                                 .CountedText("Birlo!")
                                                 .U8(0x19)
                                                 .U16(1)
                                                 .U8(0x42)
                                                 .U8(0)
                                                 .U8(0x22)
                                                 .U8(1)
                                                 .U8(0x23)
                                                 .U32(0xffffffff)
                                                 .U8(0x24)
                                                 .CountedText("Form1")
                                                 .U8(0x26)
                                                 .U8(0)
                                                 .U8(0x27)
                                                 .U8(0)
                                                 .U8(0x35)
                                                 .U32(45)
                                                 .U32(435)
                                                 .U32(8415)
                                                 .U32(8490)
                                                 .U8(0xff)
                                                 .bytes();
  // Checks the spelled-out bytes themselves, so a wrong entry above shows up as a size mismatch
  // before the byte comparison.
  ASSERT_EQ(expected.size(), kWindowRecordLength);
  EXPECT_EQ(BytesAt(EmbeddedDefinition(), kWindowRecordOffset, kWindowRecordLength), expected);
}

// From each list code a step of record length + 1 leads to the next, and the tenth step to the
// end-of-list code; each record's end byte stands at its record length from its list code.
TEST(EmbeddedDefinition, ControlListStepsFromRecordToRecord) {
  const std::span<const std::byte> definition = EmbeddedDefinition();
  // The window record's length is counted from its own offset: 93 + 67 = 160, the first list code.
  std::size_t listCode = kWindowRecordOffset + U32At(definition, kWindowRecordOffset);
  std::uint64_t lengths = 0;
  for (const StoredControl& control : kControls) {
    SCOPED_TRACE(std::string(control.name));
    ASSERT_EQ(listCode, control.listCodeOffset);
    EXPECT_EQ(U8At(definition, listCode), control.id == 1 ? 0x01 : 0x03);
    // Each control's length counts from the length field after the list code through the end byte.
    // The end byte is therefore at listCode + length and the next list code one past it: toponly
    // at 160 with length 810,845 ends at 811,005, and naked starts at 811,006.
    const std::uint32_t length = U32At(definition, listCode + 1);
    EXPECT_EQ(length, control.recordLength);
    EXPECT_EQ(U8At(definition, listCode + 5), control.id);
    EXPECT_EQ(U8At(definition, listCode + length), 0xff);
    lengths += length;
    listCode += length + 1;
  }
  // The tenth step, from pic at 4,865,380 with length 810,841, lands at 5,676,222.
  EXPECT_EQ(listCode, kEndOfListOffset);
  // With the first list code and the ten one-byte list codes, the sum closes: 160 + 5,676,052 + 10
  // = 5,676,222.
  EXPECT_EQ(lengths, 5'676'052u);
}

TEST(EmbeddedDefinition, ButtonRecordsHoldTheirBytes) {
  for (const StoredControl& button : kControls) {
    if (button.kind != RecordKind::CommandButton) continue;
    SCOPED_TRACE(std::string(button.name));
    ExpectedBytes expected;
    expected.U8(0x03)
        .U32(button.recordLength)
        .U8(button.id)
        .CountedText(button.name)
        .U8(0x04)
        .U8(0x01)
        .CountedText(button.caption)
        .U8(0x04);
    for (const std::uint16_t value : button.placement) expected.U16(value);
    // Only offnappy stores an enabled entry, so its record is 50 bytes long, against 48 for
    // offpants, whose name and caption are just as long.
    if (button.enabled) expected.U8(0x08).U8(*button.enabled);
    expected.U8(0x11).U16(button.tabPosition).U8(0xff);
    // recordLength + 1 bytes from the list code covers the record through its end byte, 51 bytes
    // for offnappy.
    EXPECT_EQ(BytesAt(EmbeddedDefinition(), button.listCodeOffset, button.recordLength + 1),
              expected.bytes());
  }
}

// A picture box record around its stored picture: the fields up to the picture's value length,
// and the entries after the picture through the end byte.
TEST(EmbeddedDefinition, PictureBoxRecordsHoldTheirEntries) {
  for (const StoredControl& box : kControls) {
    if (box.kind != RecordKind::PictureBox) continue;
    SCOPED_TRACE(std::string(box.name));
    const std::vector<std::uint8_t> head = ExpectedBytes()
                                               .U8(box.id == 1 ? 0x01 : 0x03)
                                               .U32(box.recordLength)
                                               .U8(box.id)
                                               .CountedText(box.name)
                                               .U8(0x00)
                                               .U8(0x03)
                                               .U32(kPictureValueLength)
                                               .bytes();
    ExpectedBytes tail;
    tail.U8(0x05);
    for (const std::uint16_t value : box.placement) tail.U16(value);
    tail.U8(0x12).U16(box.tabPosition).U8(0x1a).U16(1).U8(0x42).U8(0).U8(0xff);

    // Everything but the name has a fixed size: length 4, id 1, count 2, zero 1, two opcodes 2,
    // value length 4, picture 810,806 and an 18-byte tail give 810,838. Adding toponly's
    // seven-character name makes 810,845.
    EXPECT_EQ(box.recordLength, 810'838 + box.name.size());
    EXPECT_EQ(BytesAt(EmbeddedDefinition(), box.listCodeOffset, head.size()), head);
    // Skips the 4-byte value length and the picture value: for toponly, 178 + 4 + 810,806 =
    // 810,988.
    const std::size_t tailOffset = PictureValueOffset(box) + 4 + kPictureValueLength;
    // The tail must end one past the record's end byte: 810,988 + 18 = 811,006 = 160 + 810,845 +
    // 1.
    EXPECT_EQ(tailOffset + tail.bytes().size(), box.listCodeOffset + box.recordLength + 1);
    EXPECT_EQ(BytesAt(EmbeddedDefinition(), tailOffset, tail.bytes().size()), tail.bytes());
  }
}

// Keeps entry order, so ElementsAreArray checks the stored order as well as which opcodes occur.
std::vector<std::uint8_t> Opcodes(const Record& record) {
  std::vector<std::uint8_t> opcodes;
  for (const Entry& entry : record.entries) opcodes.push_back(entry.info.opcode);
  return opcodes;
}

// Throws instead of dereferencing when the record has no entry for the property, so the test
// reports a failure. std::get throws in turn if the entry holds an alternative other than Value.
template <typename Value>
Value ValueOf(const Record& record, Property property) {
  const Entry* entry = record.Find(property);
  if (entry == nullptr) throw std::runtime_error("no entry for the property");
  return std::get<Value>(entry->value);
}

TEST(EmbeddedDefinition, ReaderYieldsTheStoredValues) {
  const WindowDefinition model = ReadDefinition(EmbeddedDefinition(), kIdentifier1);
  EXPECT_EQ(model.identifier2, kIdentifier2);
  EXPECT_EQ(model.identifier3, kIdentifier3);
  EXPECT_EQ(model.window.id, 0);
  EXPECT_EQ(model.window.name, "Form1");
  EXPECT_EQ(model.window.kind, RecordKind::Window);
  EXPECT_THAT(Opcodes(model.window),
              ElementsAreArray({0x01, 0x19, 0x42, 0x22, 0x23, 0x24, 0x26, 0x27, 0x35}));
  EXPECT_EQ(ValueOf<std::string_view>(model.window, Property::Caption), "Birlo!");
  // Reached by position: index 4 is the 0x23 entry and index 5 the 0x24 entry in the opcode list
  // above.
  EXPECT_EQ(std::get<std::uint32_t>(model.window.entries[4].value), 0xffffffffu);
  EXPECT_EQ(std::get<std::string_view>(model.window.entries[5].value), "Form1");
  EXPECT_EQ(ValueOf<Four32>(model.window, Property::ClientArea), (Four32{45, 435, 8415, 8490}));

  ASSERT_EQ(model.controls.size(), kControls.size());
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const StoredControl& expected = kControls[i];
    const Record& control = model.controls[i];
    SCOPED_TRACE(std::string(expected.name));
    EXPECT_EQ(control.id, expected.id);
    EXPECT_EQ(control.name, expected.name);
    EXPECT_EQ(control.kind, expected.kind);
    EXPECT_EQ(ValueOf<Four16>(control, Property::Placement), expected.placement);
    // Tab positions run down from the id: toponly (id 1) has 9 and pic (id 10) has 0.
    EXPECT_EQ(ValueOf<std::uint16_t>(control, Property::TabPosition), 10 - expected.id);
    if (expected.kind == RecordKind::PictureBox) {
      EXPECT_THAT(Opcodes(control), ElementsAreArray({0x03, 0x05, 0x12, 0x1a, 0x42}));
      EXPECT_EQ(ValueOf<PictureBytes>(control, Property::Picture).bitmapFile.size(),
                kPictureFileLength);
      continue;
    }
    EXPECT_EQ(ValueOf<std::string_view>(control, Property::Caption), expected.caption);
    const Entry* enabled = control.Find(Property::Enabled);
    // Asserts presence both ways, so a reader that invents or drops the enabled entry fails; only
    // offnappy expects one.
    ASSERT_EQ(enabled != nullptr, expected.enabled.has_value());
    if (enabled != nullptr) {
      EXPECT_EQ(std::get<std::uint8_t>(enabled->value), *expected.enabled);
    }
  }
}

}  // namespace
}  // namespace birlo::definition::testing

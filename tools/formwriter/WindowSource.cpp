/*
 * Reads one window's text source into a WindowSource: header settings, then the window record,
 * then control records, each followed by its entries. ReadWindowSource walks the lines from
 * ReadSourceLines. A line that ParseHeading recognises starts a record, and CheckRecordOrder
 * checks its place and name. Any other line must split as a setting: it joins the header group
 * until the first heading, and after that ParseEntry turns it into an entry of the latest record.
 * Once every line is read, ReadHeader takes the header values and CheckGeometry tests the client
 * area and each control's placement; PictureFileNames lists the picture files the entries name.
 */
#include "WindowSource.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "SourceText.h"
#include "ValueText.h"
#include "definition/RecordKinds.h"
#include "definition/WindowLimits.h"

namespace birlo::formwriter {
namespace {

using definition::Encoding;
using definition::OpcodeInfo;
using definition::RecordKind;

// Splits at every comma and trims spaces at both ends, keeping empty parts, so "1, 2,,3" gives
// "1", "2", "" and "3"; there is always one part more than there are commas.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // For the last part, comma is npos, so the length comes out huge and substr takes the rest of
    // the text.
    std::string_view part = text.substr(start, comma - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    parts.push_back(part);
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// Only exactly four parts pass, as in "0, 0, 320, 200", and each is parsed at the given bit width.
FourNumbers ParseFour(std::string_view text, unsigned bits, const Location& where) {
  const std::vector<std::string_view> parts = SplitCommas(text);
  if (parts.size() != 4)
    where.Fail("expected four numbers split by commas, found " + std::string(text));
  FourNumbers numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = ParseNumber(parts[i], bits, where);
  return numbers;
}

// The opcode's encoding picks both the parser and the variant alternative: one number for the
// three Bits encodings, FourNumbers for the Four encodings, a string for Text, and PictureFileName
// for StoredPicture.
EntrySourceValue ParseValue(const OpcodeInfo& info, const Setting& setting) {
  switch (info.encoding) {
    case Encoding::Bits8:
      return ParseNumber(setting.value, 8, setting.where);
    case Encoding::Bits16:
      return ParseNumber(setting.value, 16, setting.where);
    case Encoding::Bits32:
      return ParseNumber(setting.value, 32, setting.where);
    case Encoding::Four16:
      return ParseFour(setting.value, 16, setting.where);
    case Encoding::Four32:
      return ParseFour(setting.value, 32, setting.where);
    case Encoding::Text:
      return ParseQuoted(setting.value, setting.where);
    case Encoding::StoredPicture:
      return PictureFileName{ParseFileName(setting.value, setting.where)};
  }
  // Reached only for an encoding value that none of the cases above lists.
  setting.where.Fail("the entry's encoding is unknown to this writer");
}

// "0x05 placement = ...": the opcode, then the opcode table's name for it, which may be left out.
EntrySource ParseEntry(const RecordSource& record, const Setting& setting) {
  // For the key "0x05 placement", the first word is the opcode text and the rest of the key is the
  // optional name.
  std::istringstream words(setting.key);
  std::string opcodeText;
  words >> opcodeText;
  // This test lets a key that is not an opcode get its own message instead of a number-parse
  // error.
  if (!opcodeText.starts_with("0x")) {
    setting.where.Fail("an entry begins with its opcode, as in '0x01 caption = ...', not with '" +
                       opcodeText + "'");
  }
  const auto opcode = static_cast<std::uint8_t>(ParseNumber(opcodeText, 8, setting.where));
  const std::string kindName(definition::NameOf(record.kind));
  // Opcodes are looked up per record kind, so the same number can stand for different entries in
  // different kinds.
  const std::optional<OpcodeInfo> info = definition::FindOpcode(record.kind, opcode);
  if (!info) setting.where.Fail(opcodeText + " is not an opcode of a " + kindName);
  std::string name;
  // std::ws skips the spaces after the opcode, so "0x05" alone leaves the name empty, and the name
  // is then not checked.
  std::getline(words >> std::ws, name);
  if (!name.empty() && name != info->name) {
    setting.where.Fail(opcodeText + " of a " + kindName + " is '" + std::string(info->name) +
                       "', not '" + name + "'");
  }
  // Only the entries already in this record are searched, so the same opcode may appear once in
  // each record.
  for (const EntrySource& earlier : record.entries) {
    if (earlier.info.opcode == opcode) {
      setting.where.Fail(opcodeText + " is set twice in " + record.name + " (first on line " +
                         std::to_string(earlier.where.line) + ")");
    }
  }
  return {*info, ParseValue(*info, setting), setting.where};
}

// "picture box toponly": a kind's name, then the record's name.
std::optional<RecordSource> ParseHeading(const SourceLine& line) {
  // The first table entry whose name plus a space starts the line wins, so the table's order
  // decides between names where one begins the other.
  for (const definition::RecordKindName& kind : definition::kRecordKindNames) {
    const std::string prefix = std::string(kind.name) + " ";
    if (line.text.starts_with(prefix)) {
      return RecordSource{
          kind.kind, ParseSymbol(line.text.substr(prefix.size()), line.where), {}, line.where};
    }
  }
  // nullopt means the line is not a heading; the caller then reads it as a setting.
  return std::nullopt;
}

// When first is true, window.window is still default and controls is empty, so only the kind test
// can fail.
void CheckRecordOrder(const WindowSource& window, const RecordSource& record, bool first) {
  if (first && record.kind != RecordKind::Window) {
    record.where.Fail("the first record is the window's own, headed 'window <name>'");
  }
  if (!first && record.kind == RecordKind::Window) {
    record.where.Fail("a window source holds one window; '" + record.name + "' would be a second");
  }
  // A control may not take the window's name, nor the name of an earlier control.
  if (!first && record.name == window.window.name) {
    record.where.Fail("'" + record.name + "' is the window's own name");
  }
  for (const RecordSource& control : window.controls) {
    if (control.name == record.name) {
      record.where.Fail("'" + record.name + "' names two controls (first on line " +
                        std::to_string(control.where.line) + ")");
    }
  }
}

// Takes all five keys that the header group was built with.
void ReadHeader(const SettingGroup& header, WindowSource& window) {
  const auto identifier = [&](std::string_view key) {
    const Setting& setting = header.Take(key);
    return ParseIdentifier(setting.value, setting.where);
  };
  window.identifier1 = identifier("identifier 1");
  window.identifier2 = identifier("identifier 2");
  const auto number = [&](std::string_view key, unsigned bits) {
    const Setting& setting = header.Take(key);
    return ParseNumber(setting.value, bits, setting.where);
  };
  window.pictureFormat.width = number("picture width", 32);
  window.pictureFormat.height = number("picture height", 32);
  // The resolution is parsed at 31 bits, narrower than width and height.
  window.pictureFormat.pixelsPerMetre = number("picture resolution", 31);
}

// Returns the first entry with the property, or null when the record has none.
const EntrySource* FindEntry(const RecordSource& record, definition::Property property) {
  for (const EntrySource& entry : record.entries) {
    if (entry.info.property == property) return &entry;
  }
  return nullptr;
}

// The message is the entry name, the rectangle part, the owner and the problem, where owner is
// empty for the window and " of <kind> <name>" for a control.
[[noreturn]] void FailRectangle(const EntrySource& entry, const std::string& owner,
                                const definition::RectangleFault& fault) {
  entry.where.Fail(std::string(entry.info.name) + " " +
                   std::string(definition::kRectangleParts[fault.part]) + owner + " " +
                   fault.problem);
}

// The same limits as the runtime's reader: a window that can be shown, controls that show in it.
void CheckGeometry(const WindowSource& window) {
  // Without a client area entry nothing is checked, not even the controls' placements.
  const EntrySource* area = FindEntry(window.window, definition::Property::ClientArea);
  if (area == nullptr) return;
  // std::get needs the ClientArea opcode to have a four-number encoding; any other alternative
  // would throw std::bad_variant_access.
  const FourNumbers& clientArea = std::get<FourNumbers>(area->value);
  if (const auto fault = definition::ClientAreaFault(clientArea)) FailRectangle(*area, "", *fault);
  for (const RecordSource& control : window.controls) {
    const EntrySource* placement = FindEntry(control, definition::Property::Placement);
    // Controls with no placement entry are skipped; each placement that is present is checked
    // against the window's client area.
    if (placement == nullptr) continue;
    if (const auto fault =
            definition::PlacementFault(std::get<FourNumbers>(placement->value), clientArea)) {
      FailRectangle(*placement,
                    " of " + std::string(definition::NameOf(control.kind)) + " " + control.name,
                    *fault);
    }
  }
}

}  // namespace

WindowSource ReadWindowSource(const std::filesystem::path& file) {
  WindowSource window;
  window.file = file;
  // The group knows the five allowed header keys; the text names the group in its messages.
  SettingGroup header(
      Location{file}, "the window source's header",
      {"identifier 1", "identifier 2", "picture width", "picture height", "picture resolution"});
  // Stays false until the first heading; until then every setting goes to the header.
  bool windowSeen = false;
  for (const SourceLine& line : ReadSourceLines(file)) {
    if (std::optional<RecordSource> heading = ParseHeading(line)) {
      CheckRecordOrder(window, *heading, !windowSeen);
      if (windowSeen) {
        // Checked before the push, so at most kMaxControls controls are stored.
        if (window.controls.size() == definition::kMaxControls) {
          heading->where.Fail("a window holds at most " + std::to_string(definition::kMaxControls) +
                              " controls");
        }
        window.controls.push_back(std::move(*heading));
      } else {
        // The first heading becomes the window record itself, not a control.
        window.window = std::move(*heading);
      }
      windowSeen = true;
      continue;
    }
    std::optional<Setting> setting = SplitSetting(line);
    if (!setting) {
      line.where.Fail("expected 'key = value' or a record heading such as 'button offtop'");
    }
    if (!windowSeen) {
      header.Add(std::move(*setting));
      continue;
    }
    // Entries belong to the latest control, or to the window while no control heading has been
    // seen.
    RecordSource& record = window.controls.empty() ? window.window : window.controls.back();
    record.entries.push_back(ParseEntry(record, *setting));
  }
  // A file with only header lines, or an empty file, has no heading and ends here.
  if (!windowSeen) Location{file}.Fail("holds no window record ('window <name>')");
  // The header is read only after the last line, once the group holds all its settings.
  ReadHeader(header, window);
  CheckGeometry(window);
  return window;
}

// With a.bmp, b.bmp, a.bmp named in that order, the result is a.bmp, b.bmp; the window's entries
// come first, then the controls in stored order.
std::vector<std::string> PictureFileNames(const WindowSource& window) {
  std::vector<std::string> names;
  const auto add = [&](const RecordSource& record) {
    for (const EntrySource& entry : record.entries) {
      const auto* picture = std::get_if<PictureFileName>(&entry.value);
      if (picture && std::find(names.begin(), names.end(), picture->name) == names.end()) {
        names.push_back(picture->name);
      }
    }
  };
  add(window.window);
  for (const RecordSource& control : window.controls) add(control);
  return names;
}

}  // namespace birlo::formwriter

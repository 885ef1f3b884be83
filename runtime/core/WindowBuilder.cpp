/*
 * Turns a stored window definition into runtime objects. BuildWindow first checks that the stored
 * window and its controls match the program's declared window code, then builds one control per
 * stored record in stored order, and the window from its client area. The Find and Require helpers
 * read typed property values; a missing required value or an unknown kind stops start-up with a
 * StartupError naming the record.
 */
#include "WindowBuilder.h"

#include <optional>
#include <string>

#include "Latin1Text.h"
#include "objects/CommandButton.h"
#include "objects/PictureBox.h"

namespace birlo::runtime {
namespace {

using definition::Entry;
using definition::Property;
using definition::Record;
using definition::RecordKind;

std::string Describe(const Record& record) {
  return "control " + std::to_string(record.id) + " (" + std::string(record.name) + ")";
}

template <class Value>
const Value* Find(const Record& record, Property property) {
  // Null both when the property is absent and when it is stored with another value type; Require
  // reports the two alike.
  const Entry* entry = record.Find(property);
  return entry == nullptr ? nullptr : std::get_if<Value>(&entry->value);
}

template <class Value>
const Value& Require(const Record& record, Property property, std::string_view what) {
  const Value* value = Find<Value>(record, property);
  if (value == nullptr) throw StartupError(Describe(record) + " stores no " + std::string(what));
  return *value;
}

Placement PlacementOf(const Record& record) {
  const auto& stored = Require<definition::Four16>(record, Property::Placement, "position");
  return {stored[0], stored[1], stored[2], stored[3]};
}

int TabPositionOf(const Record& record) {
  const auto* stored = Find<std::uint16_t>(record, Property::TabPosition);
  // A control with no stored tab position gets 0.
  return stored == nullptr ? 0 : *stored;
}

// The runtime's kind of control that the stored kind code makes; none for the window's own.
std::optional<ControlKind> ControlKindOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::PictureBox:
      return ControlKind::PictureBox;
    case RecordKind::CommandButton:
      return ControlKind::CommandButton;
    // The window's own record falls through to no kind, so BuildControl and CheckAgainstCode both
    // refuse it as a control.
    case RecordKind::Window:
      break;
  }
  return std::nullopt;
}

std::u16string CaptionOf(const Record& record) {
  const auto* caption = Find<std::string_view>(record, Property::Caption);
  // An absent caption gives an empty text, not an error.
  return caption == nullptr ? std::u16string{} : WidenLatin1(*caption);
}

Ref<Control> BuildControl(const Record& record) {
  const std::optional<ControlKind> kind = ControlKindOf(record.kind);
  if (!kind) throw StartupError(Describe(record) + " is a window inside a window");
  switch (*kind) {
    case ControlKind::PictureBox: {
      const auto& bytes = Require<definition::PictureBytes>(record, Property::Picture, "picture");
      return MakeRef<PictureBox>(record.id, record.name, PlacementOf(record), TabPositionOf(record),
                                 Picture::Load(bytes));
    }
    case ControlKind::CommandButton: {
      // Absent means enabled, and any nonzero byte also means enabled, so a stored 2 counts as 1.
      const auto* enabled = Find<std::uint8_t>(record, Property::Enabled);
      return MakeRef<CommandButton>(record.id, record.name, PlacementOf(record),
                                    TabPositionOf(record), CaptionOf(record),
                                    enabled == nullptr || *enabled != 0);
    }
  }
  // Reached only for a kind value outside the cases above.
  throw StartupError(Describe(record) + " is of a kind this runtime cannot build");
}

void CheckAgainstCode(const definition::WindowDefinition& definition, const WindowCode& code) {
  if (definition.window.name != code.name) {
    throw StartupError("the stored window is " + std::string(definition.window.name) +
                       ", the program's code is for " + std::string(code.name));
  }
  for (const ControlDeclaration& declared : code.controls) {
    // Declared ids are 1-based positions in the stored list: id 3 is controls[2]; 0 is
    // kWindowItself and cannot name a control.
    if (declared.id == 0 || declared.id > definition.controls.size()) {
      throw StartupError("the stored window has no control " + std::to_string(declared.id) + " (" +
                         std::string(declared.name) + ")");
    }
    const Record& stored = definition.controls[declared.id - 1u];
    // A stored window record gives no kind here, which never equals a declared kind.
    if (stored.name != declared.name || ControlKindOf(stored.kind) != declared.kind) {
      throw StartupError(Describe(stored) + " is not the " + std::string(declared.name) +
                         " the program's code expects");
    }
  }
}

}  // namespace

Ref<Window> BuildWindow(const definition::WindowDefinition& definition, const WindowCode& code) {
  CheckAgainstCode(definition, code);
  const auto& area =
      Require<definition::Four32>(definition.window, Property::ClientArea, "client area");
  std::vector<Ref<Control>> controls;
  controls.reserve(definition.controls.size());
  // Stored controls that the code does not declare are still built.
  for (const Record& record : definition.controls) controls.push_back(BuildControl(record));
  // The client area's four 32-bit values become int, unlike control placements, which come from
  // 16-bit values.
  return MakeRef<Window>(definition.window.name, CaptionOf(definition.window),
                         Placement{static_cast<int>(area[0]), static_cast<int>(area[1]),
                                   static_cast<int>(area[2]), static_cast<int>(area[3])},
                         std::move(controls));
}

}  // namespace birlo::runtime

#pragma once
// The record kinds by code and by the word that names them in sources and messages.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "definition/DefinitionFormat.h"

namespace birlo::definition {

struct RecordKindName {
  RecordKind kind;
  std::string_view name;
};

inline constexpr std::array kRecordKindNames{
    RecordKindName{RecordKind::Window, "window"},
    RecordKindName{RecordKind::PictureBox, "picture box"},
    RecordKindName{RecordKind::CommandButton, "button"},
};

constexpr std::string_view NameOf(RecordKind kind) {
  for (const RecordKindName& entry : kRecordKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "record";
}

// The kind whose code this is, or nothing where no kind has it.
constexpr std::optional<RecordKind> RecordKindOfCode(std::uint8_t code) {
  for (const RecordKindName& entry : kRecordKindNames) {
    if (static_cast<std::uint8_t>(entry.kind) == code) return entry.kind;
  }
  return std::nullopt;
}

}  // namespace birlo::definition

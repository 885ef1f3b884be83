#pragma once
// The line structure shared by the project and window sources: '#' starts a comment outside
// double quotes, blank lines do not count, and a line is either "key = value" or a heading that
// opens a group of such lines.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InputError.h"

namespace birlo::formwriter {

struct SourceLine {
  Location where;
  std::string text;  // without its comment and the white space around it
};

// The source's lines, after a UTF-8 byte-order mark if it begins with one. Fails when the file is
// no regular file or above the size that a source may have.
std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& file);

struct Setting {
  std::string key;    // its words joined by single spaces
  std::string value;  // as written, trimmed
  Location where;
};

// The setting on the line, or nothing where the line has no '=' outside double quotes.
std::optional<Setting> SplitSetting(const SourceLine& line);

// The settings under one heading: each of the group's keys exactly once, and no other.
class SettingGroup {
 public:
  // where: the heading, or the file for settings before any heading; what names the group.
  SettingGroup(Location where, std::string what, std::vector<std::string_view> keys)
      : where_(std::move(where)), what_(std::move(what)), keys_(std::move(keys)) {}

  // Fails at the setting's line when its key is not the group's or is set twice.
  void Add(Setting setting);
  // The setting of a key of the group; fails at the heading when it is missing.
  const Setting& Take(std::string_view key) const;

 private:
  Location where_;
  std::string what_;
  std::vector<std::string_view> keys_;
  std::map<std::string, Setting, std::less<>> settings_;
};

}  // namespace birlo::formwriter

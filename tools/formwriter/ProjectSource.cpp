/*
 * Reads a project source in two passes. The first pass goes over the lines and sorts each setting
 * into the group of the heading above it: the project's own settings before any heading, then a
 * single window and a single type library. The second pass parses each group's values into a
 * ProjectSource. Keys are checked as they are added, so an unknown or repeated key fails at its
 * own line, while missing keys and values that do not parse fail only after every line has been
 * read.
 */
#include "ProjectSource.h"

#include <optional>

#include "SourceText.h"
#include "ValueText.h"

namespace birlo::formwriter {
namespace {

constexpr std::string_view kWindowHeading = "window ";
constexpr std::string_view kTypeLibraryHeading = "type library";

// Takes the key's setting from the group and parses it as a number of at most `bits` bits, failing
// at the setting's line.
std::uint32_t TakeNumber(const SettingGroup& group, std::string_view key, unsigned bits) {
  const Setting& setting = group.Take(key);
  return ParseNumber(setting.value, bits, setting.where);
}

std::string TakeQuoted(const SettingGroup& group, std::string_view key) {
  const Setting& setting = group.Take(key);
  return ParseQuoted(setting.value, setting.where);
}

void ReadProjectSettings(const SettingGroup& group, ProjectSource& project) {
  project.locale = TakeNumber(group, "locale", 32);
  project.threads = TakeNumber(group, "threads", 32);
}

void ReadWindowSettings(const SettingGroup& group, ProjectSource& project) {
  const Setting& source = group.Take("source");
  // The value must be a plain file name, so the window source is looked for in the project file's
  // own folder.
  project.windowSource = project.file.parent_path() / ParseFileName(source.value, source.where);
  const Setting& code = group.Take("code");
  project.windowCodeSymbol = ParseSymbol(code.value, code.where);
}

void ReadTypeLibrarySettings(const SettingGroup& group, TypeLibrarySource& library) {
  library.name = TakeQuoted(group, "name");
  library.description = TakeQuoted(group, "description");
  const Setting& identifier = group.Take("identifier");
  library.identifier = ParseIdentifier(identifier.value, identifier.where);
  const Setting& version = group.Take("version");
  const std::size_t dot = version.value.find('.');
  // Example: "1.2" gives major 1 and minor 2; "1" has no dot and fails here, and "1.2.3" fails
  // later because "2.3" is not a whole number.
  if (dot == std::string::npos) version.where.Fail("a version reads major.minor, as in 1.0");
  library.versionMajor =
      static_cast<std::uint16_t>(ParseNumber(version.value.substr(0, dot), 16, version.where));
  library.versionMinor =
      static_cast<std::uint16_t>(ParseNumber(version.value.substr(dot + 1), 16, version.where));
  library.locale = TakeNumber(group, "locale", 32);
  library.helpFolder = TakeQuoted(group, "help folder");
}

}  // namespace

ProjectSource ReadProjectSource(const std::filesystem::path& file) {
  ProjectSource project;
  project.file = file;
  // The file's name without its extension must be a symbol; e.g. Form.project gives Form, while
  // my-form.project fails.
  project.descriptionSymbol = ParseSymbol(file.stem().string(), Location{file});

  SettingGroup settings(Location{file}, "the project", {"locale", "threads"});
  std::optional<SettingGroup> window;
  std::optional<SettingGroup> typeLibrary;
  SettingGroup* current = &settings;
  for (const SourceLine& line : ReadSourceLines(file)) {
    // A line with an '=' outside quotes is a setting even when it starts like a heading, and it
    // goes into whichever group the last heading opened.
    if (std::optional<Setting> setting = SplitSetting(line)) {
      current->Add(std::move(*setting));
    } else if (line.text.starts_with(kWindowHeading)) {
      if (window) line.where.Fail("a project holds one window; this would be a second");
      project.windowName = ParseSymbol(line.text.substr(kWindowHeading.size()), line.where);
      project.windowWhere = line.where;
      // window is still empty here, so emplace builds the group in place, and current keeps
      // pointing at it until the next heading.
      current = &window.emplace(line.where, "window " + project.windowName,
                                std::vector<std::string_view>{"source", "code"});
    } else if (line.text == kTypeLibraryHeading) {
      if (typeLibrary) line.where.Fail("a project holds one type library");
      current =
          &typeLibrary.emplace(line.where, "the type library",
                               std::vector<std::string_view>{"name", "description", "identifier",
                                                             "version", "locale", "help folder"});
    } else {
      line.where.Fail("expected 'key = value', 'window <name>' or 'type library'");
    }
  }
  // Each section must appear once; the project's own group always exists, although its keys may
  // still be missing.
  if (!window) Location{file}.Fail("names no window ('window <name>')");
  if (!typeLibrary) Location{file}.Fail("has no 'type library' section");
  ReadProjectSettings(settings, project);
  ReadWindowSettings(*window, project);
  ReadTypeLibrarySettings(*typeLibrary, project.typeLibrary);
  return project;
}

}  // namespace birlo::formwriter

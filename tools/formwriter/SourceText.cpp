/*
 * Turns a source file into numbered, trimmed lines without comments, and splits those lines into
 * settings for a SettingGroup to collect. ReadSourceLines reads the whole file through InputFile
 * under a 1 MiB bound and drops a leading byte-order mark. It counts line numbers over every line
 * of the file, so messages match the lines as an editor shows them. SplitSetting treats the first
 * '=' outside quotes as the divider, and SettingGroup accepts only its declared keys, each once,
 * before Take hands them out.
 */
#include "SourceText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

#include "InputFile.h"

namespace birlo::formwriter {
namespace {

// Sources are a few kilobytes; the bound keeps a wrong name from reading something huge.
constexpr std::uintmax_t kLargestSource = 1 << 20;
// Some editors begin a UTF-8 file with it; it is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Carriage returns count as white space, so lines that end in CR LF lose the CR here.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The offset of the first `wanted` outside double quotes, or npos.
std::size_t FindOutsideQuotes(std::string_view text, char wanted) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each quote flips the state, so an unclosed quote hides every later character; e.g. in name =
    // "a#b" # x the first '#' is skipped and the comment begins at the second.
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && text[i] == wanted) return i;
  }
  return std::string_view::npos;
}

std::string JoinWords(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string joined;
  // Runs of white space between words collapse to one space, so "help   folder" matches the key
  // "help folder".
  for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

}  // namespace

std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& file) {
  InputFile input(file, kLargestSource, "a source", Location{file}, "cannot be read: ");
  const std::vector<std::byte> bytes = input.Read(static_cast<std::size_t>(input.size()));
  input.ExpectEnd();
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  std::vector<SourceLine> lines;
  // number also counts blank lines and lines holding only a comment, since it rises before any
  // line is dropped.
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    line = Trim(line.substr(0, FindOutsideQuotes(line, '#')));
    if (!line.empty()) lines.push_back({{file, number}, std::string(line)});
  }
  return lines;
}

std::optional<Setting> SplitSetting(const SourceLine& line) {
  const std::string_view text = line.text;
  const std::size_t equals = FindOutsideQuotes(text, '=');
  if (equals == std::string_view::npos) return std::nullopt;
  // Only the first '=' divides key from value, so a value may hold further '=' signs.
  Setting setting{JoinWords(text.substr(0, equals)), std::string(Trim(text.substr(equals + 1))),
                  line.where};
  if (setting.key.empty()) line.where.Fail("a setting needs a name before its '='");
  if (setting.value.empty()) line.where.Fail("'" + setting.key + "' needs a value after its '='");
  return setting;
}

void SettingGroup::Add(Setting setting) {
  // An unknown key fails with a list of the group's keys, e.g. 'source', 'code'.
  if (std::find(keys_.begin(), keys_.end(), setting.key) == keys_.end()) {
    std::string known;
    for (const std::string_view key : keys_)
      known += (known.empty() ? "'" : ", '") + std::string(key) + "'";
    setting.where.Fail("'" + setting.key + "' is no setting of " + what_ + ", which has " + known);
  }
  if (const auto found = settings_.find(setting.key); found != settings_.end()) {
    setting.where.Fail("'" + setting.key + "' is set twice in " + what_ + " (first on line " +
                       std::to_string(found->second.where.line) + ")");
  }
  // The key is copied out first, so the map's key does not come from the setting that is being
  // moved in.
  std::string key = setting.key;
  settings_.emplace(std::move(key), std::move(setting));
}

const Setting& SettingGroup::Take(std::string_view key) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  const auto found = settings_.find(key);
  if (found == settings_.end()) where_.Fail(what_ + " lacks its '" + std::string(key) + "'");
  return found->second;
}

}  // namespace birlo::formwriter

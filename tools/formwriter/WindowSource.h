#pragma once
// The text source of one window: the definition's identifiers, the format that its pictures
// share, the window's own record and its controls in stored order. What the format fixes (the
// header value, identifier 3, the control count) the writer writes itself.
//
//   identifier 1 = {D8D02E71-D55C-4652-8039-A642E8ED39F5}
//   identifier 2 = {D3F2FDE2-9112-4358-87E6-4F00F9C3A335}
//   picture width = 542
//   window Form1
//     0x01 caption = "Birlo!"
//   picture box toponly
//     0x03 picture = toponly.bmp
//
// An entry names its opcode, then, optionally, the opcode table's name for it; its value is a
// number, four numbers split by commas, a quoted text or a picture's file name, as the opcode's
// encoding says.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "InputError.h"
#include "definition/DefinitionFormat.h"

namespace birlo::formwriter {

struct PictureFileName {
  std::string name;  // in the pictures folder
};

using FourNumbers = std::array<std::uint32_t, 4>;
using EntrySourceValue = std::variant<std::uint32_t, FourNumbers, std::string, PictureFileName>;

struct EntrySource {
  definition::OpcodeInfo info;
  EntrySourceValue value;
  Location where;
};

struct RecordSource {
  definition::RecordKind kind = definition::RecordKind::Window;
  std::string name;
  std::vector<EntrySource> entries;
  Location where;
};

// What every stored picture of the window must be, besides 24 bits a pixel and uncompressed.
struct PictureFormat {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t pixelsPerMetre = 0;
};

struct WindowSource {
  std::filesystem::path file;
  definition::Identifier identifier1{};
  definition::Identifier identifier2{};
  PictureFormat pictureFormat;
  RecordSource window;
  std::vector<RecordSource> controls;  // in stored order
};

WindowSource ReadWindowSource(const std::filesystem::path& file);

// The picture files that the window's entries name, each once, in the order first named.
std::vector<std::string> PictureFileNames(const WindowSource& window);

}  // namespace birlo::formwriter

// Birlo.exe as a file: a 32-bit GUI program that imports only system libraries and carries
// exactly its icon group and version block, each in one language. Looked at through the
// system's own readers: the image helpers for the headers, imports and relocations, the loader
// for the resources, the version library for the version block.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BirloResources.h"
#include "BirloSymbols.h"
#include "ExecutableFile.h"
#include "HostPath.h"

namespace birlo::windows_tests {
namespace {

struct IconImageRow {
  WORD id;
  int side;
  WORD bitsPerPixel;
  UINT colourChoice;  // what LookupIconIdFromDirectoryEx is asked for
};

constexpr std::array kIconImages{
    IconImageRow{30001, 32, 1, LR_MONOCHROME},
    IconImageRow{30002, 32, 4, LR_DEFAULTCOLOR},
    IconImageRow{30003, 16, 4, LR_DEFAULTCOLOR},
};

const ExecutableFile& Birlo() {
  static const ExecutableFile file(ReadHostFile(BIRLO_EXE_PATH));
  return file;
}

std::uint32_t RelativeAddress(std::uint32_t symbolAddress) {
  return symbolAddress - Birlo().ImageBase();
}

TEST(BirloExe, IsA32BitWindowsGuiProgram) {
  const IMAGE_NT_HEADERS32& headers = Birlo().Headers();
  EXPECT_EQ(headers.FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(headers.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  EXPECT_EQ(headers.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_TRUE(headers.FileHeader.Characteristics & IMAGE_FILE_EXECUTABLE_IMAGE);
  EXPECT_TRUE(headers.FileHeader.Characteristics & IMAGE_FILE_32BIT_MACHINE);
  EXPECT_FALSE(headers.FileHeader.Characteristics & IMAGE_FILE_DLL);
}

// Linked statically: no runtime library of the compiler's needs to travel with the program.
TEST(BirloExe, ImportsOnlyLibrariesOfTheSystem) {
  std::array<char, MAX_PATH> system{};
  ASSERT_NE(GetSystemDirectoryA(system.data(), MAX_PATH), 0u);
  const std::vector<std::string> libraries = Birlo().ImportedLibraries();
  ASSERT_FALSE(libraries.empty());
  for (const std::string& library : libraries) {
    const std::string path = std::string(system.data()) + "\\" + library;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES)
        << library << " is not a library of the system";
  }
}

// The stored window definition and the project description sit in a section no code can write.
TEST(BirloExe, ProgramDataIsReadOnly) {
  for (const auto& [name, address] :
       {std::pair{"the stored block", birlo_symbols::kDefinitionBlock},
        std::pair{"the project description", birlo_symbols::kProjectDescription}}) {
    SCOPED_TRACE(name);
    const IMAGE_SECTION_HEADER& section = Birlo().SectionOf(RelativeAddress(address), name);
    EXPECT_TRUE(section.Characteristics & IMAGE_SCN_MEM_READ);
    EXPECT_FALSE(section.Characteristics & IMAGE_SCN_MEM_WRITE)
        << std::string(reinterpret_cast<const char*>(section.Name), sizeof section.Name);
  }
}

// The stored block's address fields hold addresses, as a 32-bit build stores them: image base
// plus the relative address of what they lead to, each a field that the loader adjusts when it
// places the image elsewhere. The records lie where the layout puts them: the table of windows
// just before the description, the type-library record just after it, ending the block.
TEST(BirloExe, AddressFieldsHoldImageBasePlusRelativeAddresses) {
  const ExecutableFile& birlo = Birlo();
  const std::uint32_t description = RelativeAddress(birlo_symbols::kProjectDescription);
  const std::uint32_t table = description - 80;
  const std::uint32_t typeLibrary = description + 88;
  EXPECT_EQ(birlo.U32At(table, "the row's size"), 80u);
  EXPECT_EQ(birlo.U32At(typeLibrary, "the type-library signature"), 0x314C5442u);  // "BTL1"
  EXPECT_EQ(typeLibrary + birlo.U32At(typeLibrary + 4, "the type-library size"),
            RelativeAddress(birlo_symbols::kDefinitionBlockEnd));

  const struct {
    const char* name;
    std::uint32_t field;
    std::uint32_t target;
  } fields[]{
      {"the row's definition address", table + 72,
       RelativeAddress(birlo_symbols::kDefinitionBlock)},
      {"the description's table address", description + 76, table},
      {"the description's type-library address", description + 84, typeLibrary},
      {"the description's window code address", description + 48,
       RelativeAddress(birlo_symbols::kWindowCode)},
  };
  const std::vector<std::uint32_t> relocated = birlo.RelocatedFields();
  for (const auto& [name, field, target] : fields) {
    SCOPED_TRACE(name);
    EXPECT_EQ(birlo.U32At(field, name), birlo.ImageBase() + target);
    EXPECT_NE(std::ranges::find(relocated, field), relocated.end()) << "not relocated";
  }
}

// Callbacks of the resource enumeration: each level collects into the keys that lParam points to.
struct Enumeration {
  ResourceKey key;
  std::vector<ResourceKey> found;
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
  auto& enumeration = *reinterpret_cast<Enumeration*>(context);
  enumeration.found.push_back({enumeration.key.type, enumeration.key.name, language});
  return TRUE;
}

// A named rather than numbered resource counts as number 0, which no expected resource has.
BOOL CALLBACK CollectName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) {
  auto& enumeration = *reinterpret_cast<Enumeration*>(context);
  enumeration.key.name = IS_INTRESOURCE(name) ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) : 0;
  EnumResourceLanguagesW(module, type, name, &CollectLanguage, context);
  return TRUE;
}

BOOL CALLBACK CollectType(HMODULE module, LPWSTR type, LONG_PTR context) {
  auto& enumeration = *reinterpret_cast<Enumeration*>(context);
  enumeration.key.type = IS_INTRESOURCE(type) ? LOWORD(reinterpret_cast<ULONG_PTR>(type)) : 0;
  EnumResourceNamesW(module, type, &CollectName, context);
  return TRUE;
}

class LoadedAsData : public testing::Test {
 protected:
  void SetUp() override {
    module_ =
        LoadLibraryExW(WideHostPath(BIRLO_EXE_PATH).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  std::span<const std::byte> Resource(ResourceKey key) const {
    const HRSRC found = FindResourceExW(module_, MAKEINTRESOURCEW(key.type),
                                        MAKEINTRESOURCEW(key.name), key.language);
    if (found == nullptr) return {};
    return {static_cast<const std::byte*>(LockResource(LoadResource(module_, found))),
            SizeofResource(module_, found)};
  }

  HMODULE module_ = nullptr;
};

TEST_F(LoadedAsData, CarriesExactlyTheIconGroupAndTheVersionBlockEachInOneLanguage) {
  Enumeration enumeration;
  EnumResourceTypesW(module_, &CollectType, reinterpret_cast<LONG_PTR>(&enumeration));
  std::ranges::sort(enumeration.found);
  EXPECT_EQ(enumeration.found, kBirloResources);
}

// Each image of the group occurs in the icon file byte for byte, as the bitmap of its size and
// colour depth, with its mask below it.
TEST_F(LoadedAsData, IconImagesAreThoseOfTheIconFile) {
  const std::vector<std::byte> iconFile = ReadHostFile(BIRLO_ICON_PATH);
  for (const IconImageRow& row : kIconImages) {
    SCOPED_TRACE(row.id);
    const std::span<const std::byte> image = Resource({kIconImageType, row.id, kNeutral});
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    EXPECT_NE(std::ranges::search(iconFile, image).begin(), iconFile.end());
    BITMAPINFOHEADER header{};
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biWidth, row.side);
    EXPECT_EQ(header.biHeight, 2 * row.side);
    EXPECT_EQ(header.biBitCount, row.bitsPerPixel);
  }
}

// The group names each image by its id: asked for an image of its size and colour depth,
// Windows picks that one.
TEST_F(LoadedAsData, WindowsPicksEachIconImageFromTheGroup) {
  const std::span<const std::byte> group = Resource({kIconGroupType, kIconGroupId, kNeutral});
  ASSERT_FALSE(group.empty());
  auto* directory = reinterpret_cast<BYTE*>(const_cast<std::byte*>(group.data()));
  for (const IconImageRow& row : kIconImages) {
    EXPECT_EQ(LookupIconIdFromDirectoryEx(directory, TRUE, row.side, row.side, row.colourChoice),
              row.id);
  }
}

class VersionBlock : public testing::Test {
 protected:
  void SetUp() override {
    const std::wstring path = WideHostPath(BIRLO_EXE_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    block_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block_.data()));
  }

  std::span<const std::byte> Value(const std::wstring& query) const {
    void* value = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(block_.data(), query.c_str(), &value, &bytes)) return {};
    return {static_cast<const std::byte*>(value), bytes};
  }

  std::optional<std::wstring> Text(const std::wstring& query) const {
    void* value = nullptr;
    UINT characters = 0;
    if (!VerQueryValueW(block_.data(), query.c_str(), &value, &characters)) return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(value);
    return std::wstring(text, wcsnlen(text, characters));
  }

  std::vector<std::byte> block_;
};

TEST_F(VersionBlock, FixedPartHoldsTheProjectsVersion) {
  const std::span<const std::byte> value = Value(L"\\");
  ASSERT_EQ(value.size(), sizeof(VS_FIXEDFILEINFO));
  VS_FIXEDFILEINFO fixed{};
  std::memcpy(&fixed, value.data(), sizeof fixed);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwStrucVersion, 0x00010000u);
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);  // 1.0.0.0
  EXPECT_EQ(fixed.dwFileVersionLS, 0u);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0u);
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed.dwFileFlags, 0u);
  EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed.dwFileSubtype, 0u);
  EXPECT_EQ(fixed.dwFileDateMS, 0u);
  EXPECT_EQ(fixed.dwFileDateLS, 0u);
}

// One translation, US English in UTF-16, whose table holds the project's values.
TEST_F(VersionBlock, StringsAreTheProjectsInItsOneTranslation) {
  const std::span<const std::byte> translation = Value(L"\\VarFileInfo\\Translation");
  ASSERT_EQ(translation.size(), 2 * sizeof(WORD));
  std::array<WORD, 2> languageAndCodePage{};
  std::memcpy(languageAndCodePage.data(), translation.data(), translation.size());
  EXPECT_EQ(languageAndCodePage[0], kEnglishUnitedStates);
  EXPECT_EQ(languageAndCodePage[1], 0x04B0);  // UTF-16

  const std::map<std::wstring, std::wstring> expected{
      {L"ProductName", L"Birlo!"},         {L"FileVersion", L"1.00"},
      {L"ProductVersion", L"1.00"},        {L"InternalName", L"Birlo"},
      {L"OriginalFilename", L"Birlo.exe"},
  };
  for (const auto& [key, text] : expected) {
    EXPECT_EQ(Text(L"\\StringFileInfo\\040904B0\\" + key), text)
        << std::string(key.begin(), key.end());
  }
}

}  // namespace
}  // namespace birlo::windows_tests

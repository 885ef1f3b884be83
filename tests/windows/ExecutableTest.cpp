// Birlo.exe as a file: a 32-bit GUI program that imports only system libraries and carries
// exactly its icon group and version block, each in one language. Read from the file itself,
// then cross-checked through the Windows API.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "HostPath.h"
#include "IconDirectory.h"
#include "PeImage.h"
#include "VersionResource.h"

namespace birlo::windows_tests {
namespace {

constexpr std::uint16_t kIconImage = 3;
constexpr std::uint16_t kIconGroup = 14;
constexpr std::uint16_t kVersion = 16;
constexpr std::uint16_t kNeutral = 0;
constexpr std::uint16_t kEnglishUnitedStates = 0x0409;

const std::vector<ResourceKey> kExpectedResources{
    {kIconImage, 30001, kNeutral},       {kIconImage, 30002, kNeutral},
    {kIconImage, 30003, kNeutral},       {kIconGroup, 1, kNeutral},
    {kVersion, 1, kEnglishUnitedStates},
};

struct IconImageRow {
  std::uint16_t id;
  int side;
  std::uint16_t bitsPerPixel;
  std::uint8_t colourCount;
};

constexpr std::array kIconImages{
    IconImageRow{30001, 32, 1, 2},
    IconImageRow{30002, 32, 4, 16},
    IconImageRow{30003, 16, 4, 16},
};

const PeImage& Birlo() {
  static const PeImage image(FileBytes::Read(HostPath(BIRLO_EXE_PATH)));
  return image;
}

std::span<const std::byte> ResourceData(ResourceKey key) {
  static const std::vector<Resource> resources = Birlo().Resources();
  const auto found = std::ranges::find(resources, key, &Resource::key);
  if (found == resources.end()) {
    throw FormatError("Birlo.exe has no resource " + std::to_string(key.type) + "/" +
                      std::to_string(key.name) + "/" + std::to_string(key.language));
  }
  return found->data;
}

std::vector<ResourceKey> Sorted(std::vector<ResourceKey> keys) {
  std::ranges::sort(keys);
  return keys;
}

TEST(BirloExe, IsA32BitWindowsGuiProgram) {
  EXPECT_EQ(Birlo().Machine(), IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(Birlo().OptionalHeaderMagic(), IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  EXPECT_EQ(Birlo().Subsystem(), IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_TRUE(Birlo().FileCharacteristics() & IMAGE_FILE_EXECUTABLE_IMAGE);
  EXPECT_TRUE(Birlo().FileCharacteristics() & IMAGE_FILE_32BIT_MACHINE);
  EXPECT_FALSE(Birlo().FileCharacteristics() & IMAGE_FILE_DLL);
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

TEST(BirloExe, CarriesExactlyTheIconGroupAndTheVersionBlock) {
  std::vector<ResourceKey> keys;
  for (const Resource& resource : Birlo().Resources()) keys.push_back(resource.key);
  EXPECT_EQ(Sorted(keys), kExpectedResources);
}

TEST(BirloExe, IconImagesAreThoseOfTheIconFile) {
  const FileBytes iconFile = FileBytes::Read(HostPath(BIRLO_ICON_PATH));
  const std::vector<FileIconImage> drawn = ReadIconFile(iconFile);
  ASSERT_EQ(drawn.size(), kIconImages.size());
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImageRow& row = kIconImages[i];
    SCOPED_TRACE(row.id);
    const auto data = ResourceData({kIconImage, row.id, kNeutral});
    EXPECT_TRUE(std::ranges::equal(data, drawn[i].image));
    const FileBytes image("icon image", {data.begin(), data.end()});
    EXPECT_EQ(image.U32(4, "biWidth"), static_cast<std::uint32_t>(row.side));
    EXPECT_EQ(image.U32(8, "biHeight"), static_cast<std::uint32_t>(2 * row.side));  // with mask
    EXPECT_EQ(image.U16(14, "biBitCount"), row.bitsPerPixel);
  }
}

TEST(BirloExe, IconGroupNamesItsImagesByTheirIds) {
  const auto data = ResourceData({kIconGroup, 1, kNeutral});
  const std::vector<GroupIconEntry> group =
      ReadIconGroup(FileBytes("icon group", {data.begin(), data.end()}));
  ASSERT_EQ(group.size(), kIconImages.size());
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImageRow& row = kIconImages[i];
    const IconEntry& entry = group[i].entry;
    SCOPED_TRACE(row.id);
    EXPECT_EQ(group[i].id, row.id);
    EXPECT_EQ(entry.width, row.side);
    EXPECT_EQ(entry.height, row.side);
    EXPECT_EQ(entry.colourCount, row.colourCount);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitsPerPixel, row.bitsPerPixel);
    EXPECT_EQ(entry.bytes, ResourceData({kIconImage, row.id, kNeutral}).size());
  }
}

const std::map<std::u16string, std::u16string> kVersionStrings{
    {u"ProductName", u"Birlo!"}, {u"FileVersion", u"1.00"},           {u"ProductVersion", u"1.00"},
    {u"InternalName", u"Birlo"}, {u"OriginalFilename", u"Birlo.exe"},
};

TEST(BirloExe, VersionBlockHoldsExactlyTheProjectsValues) {
  const VersionNode root = ReadVersionResource(ResourceData({kVersion, 1, kEnglishUnitedStates}));
  EXPECT_EQ(root.key, u"VS_VERSION_INFO");
  ASSERT_EQ(root.value.size(), sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(root.Word32(0), 0xFEEF04BDu);  // signature
  const std::array<std::uint32_t, 11> fixed{
      0x00010000,     0,                 // file version 1.0.0.0
      0x00010000,     0,                 // product version 1.0.0.0
      0x3F,           0,                 // flags mask, flags
      VOS__WINDOWS32, VFT_APP, 0, 0, 0,  // date
  };
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    EXPECT_EQ(root.Word32(i + 2), fixed[i]) << "field " << i + 2 << " of the fixed part";
  }

  ASSERT_EQ(root.children.size(), 2u);
  const VersionNode& stringInfo = root.children[0];
  EXPECT_EQ(stringInfo.key, u"StringFileInfo");
  ASSERT_EQ(stringInfo.children.size(), 1u);
  const VersionNode& table = stringInfo.children[0];
  EXPECT_EQ(table.key, u"040904B0");
  std::map<std::u16string, std::u16string> strings;
  for (const VersionNode& entry : table.children) {
    EXPECT_TRUE(entry.isText);
    EXPECT_TRUE(strings.emplace(entry.key, entry.Text()).second) << "a key appears twice";
  }
  EXPECT_EQ(strings, kVersionStrings);

  const VersionNode& varInfo = root.children[1];
  EXPECT_EQ(varInfo.key, u"VarFileInfo");
  ASSERT_EQ(varInfo.children.size(), 1u);
  const VersionNode& translation = varInfo.children[0];
  EXPECT_EQ(translation.key, u"Translation");
  ASSERT_EQ(translation.value.size(), 4u);
  EXPECT_EQ(translation.Word16(0), kEnglishUnitedStates);
  EXPECT_EQ(translation.Word16(1), 0x04B0);  // UTF-16
}

// The stored window definition and the project description sit in a section no code can write.
TEST(BirloExe, ProgramDataIsReadOnly) {
  for (const char* symbol : {"_birlo_definition_block", "_Project1"}) {
    SCOPED_TRACE(symbol);
    const std::optional<Section> section = Birlo().SectionOfSymbol(symbol);
    ASSERT_TRUE(section.has_value());
    EXPECT_TRUE(section->characteristics & IMAGE_SCN_MEM_READ);
    EXPECT_FALSE(section->characteristics & IMAGE_SCN_MEM_WRITE) << section->name;
  }
}

// The stored block's address fields hold addresses, as a 32-bit build stores them: image base
// plus the relative address of what they lead to, each a field that the loader adjusts when it
// places the image elsewhere. The records lie where the layout puts them: the table of windows
// just before the description, the type-library record just after it, ending the block.
TEST(BirloExe, AddressFieldsHoldImageBasePlusRelativeAddresses) {
  const PeImage& birlo = Birlo();
  const std::optional<std::uint32_t> block = birlo.SymbolAddress("_birlo_definition_block");
  const std::optional<std::uint32_t> blockEnd = birlo.SymbolAddress("_birlo_definition_block_end");
  const std::optional<std::uint32_t> description = birlo.SymbolAddress("_Project1");
  const std::optional<std::uint32_t> windowCode = birlo.SymbolAddress("_Form1Code");
  ASSERT_TRUE(block && blockEnd && description && windowCode);
  const std::uint32_t table = *description - 80;
  const std::uint32_t typeLibrary = *description + 88;
  EXPECT_EQ(birlo.U32At(table, "the row's size"), 80u);
  EXPECT_EQ(birlo.U32At(typeLibrary, "the type-library signature"), 0x314C5442u);  // "BTL1"
  EXPECT_EQ(typeLibrary + birlo.U32At(typeLibrary + 4, "the type-library size"), *blockEnd);

  const std::uint32_t base = birlo.ImageBase();
  const struct {
    const char* name;
    std::uint32_t field;
    std::uint32_t target;
  } fields[]{
      {"the row's definition address", table + 72, *block},
      {"the description's table address", *description + 76, table},
      {"the description's type-library address", *description + 84, typeLibrary},
      {"the description's window code address", *description + 48, *windowCode},
  };
  const std::vector<std::uint32_t> relocated = birlo.RelocatedFields();
  for (const auto& [name, field, target] : fields) {
    SCOPED_TRACE(name);
    EXPECT_EQ(birlo.U32At(field, name), base + target);
    EXPECT_NE(std::ranges::find(relocated, field), relocated.end()) << "not relocated";
  }
}

// Callbacks of the resource enumeration: each level collects into the keys that lParam points to.
struct Enumeration {
  HMODULE module;
  ResourceKey key;
  std::vector<ResourceKey> found;
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
  auto& enumeration = *reinterpret_cast<Enumeration*>(context);
  enumeration.found.push_back({enumeration.key.type, enumeration.key.name, language});
  return TRUE;
}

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
  HMODULE module_ = nullptr;
};

TEST_F(LoadedAsData, WindowsFindsEachResourceInOneLanguageOnly) {
  Enumeration enumeration{module_, {}, {}};
  EnumResourceTypesW(module_, &CollectType, reinterpret_cast<LONG_PTR>(&enumeration));
  EXPECT_EQ(Sorted(enumeration.found), kExpectedResources);
}

TEST_F(LoadedAsData, WindowsPicksEachIconImageFromTheGroup) {
  const HRSRC found =
      FindResourceExW(module_, MAKEINTRESOURCEW(kIconGroup), MAKEINTRESOURCEW(1), kNeutral);
  ASSERT_NE(found, nullptr);
  auto* group = static_cast<BYTE*>(LockResource(LoadResource(module_, found)));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(LookupIconIdFromDirectoryEx(group, TRUE, 32, 32, LR_MONOCHROME), 30001);
  EXPECT_EQ(LookupIconIdFromDirectoryEx(group, TRUE, 32, 32, LR_DEFAULTCOLOR), 30002);
  EXPECT_EQ(LookupIconIdFromDirectoryEx(group, TRUE, 16, 16, LR_DEFAULTCOLOR), 30003);
}

TEST(BirloExe, WindowsReadsTheVersionStrings) {
  const std::wstring path = WideHostPath(BIRLO_EXE_PATH);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<std::byte> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  for (const auto& [key, expected] : kVersionStrings) {
    const std::wstring query =
        L"\\StringFileInfo\\040904B0\\" + std::wstring(key.begin(), key.end());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), &value, &length)) << query;
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(value)), expected);
  }
}

}  // namespace
}  // namespace birlo::windows_tests

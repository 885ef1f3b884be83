#pragma once
// The fixed layout of the project description and of the type-library record that it points to,
// shared by the build-time writer and the runtime's walk so the two can never disagree.
//
// The block begins with the stored window definitions and goes on with the table of windows, the
// project description and the type-library record, back to back. Its address fields (the row's
// definition address, the description's table, window code and type-library addresses) hold
// distances, in bytes, from the block's first byte where a 32-bit field cannot hold an address
// (64-bit builds), and addresses, as the loader relocates them, where it can (32-bit builds).

#include <array>
#include <cstddef>
#include <cstdint>

namespace birlo::definition {

enum class AddressForm : std::uint8_t { Distance, Address };

// The form that a program built like this one stores: the build's own rule.
inline constexpr AddressForm kNativeAddressForm =
    sizeof(std::uintptr_t) == 4 ? AddressForm::Address : AddressForm::Distance;

// The project description: 88 bytes, little-endian; every byte that no field below covers is 0.
inline constexpr std::array<std::uint8_t, 4> kDescriptionSignature{'B', 'P', 'D', '1'};
inline constexpr std::uint32_t kDescriptionSize = 88;
inline constexpr std::size_t kDescriptionSignatureOffset = 0;
inline constexpr std::size_t kDescriptionSizeOffset = 4;
inline constexpr std::size_t kDescriptionLocaleOffset = 36;
inline constexpr std::size_t kDescriptionStartupOffset = 44;     // 0: no start-up procedure
inline constexpr std::size_t kDescriptionWindowCodeOffset = 48;  // the program's window code
inline constexpr std::size_t kDescriptionThreadsOffset = 64;
inline constexpr std::size_t kDescriptionWindowCountOffset = 68;        // 16-bit
inline constexpr std::size_t kDescriptionOutsideComponentsOffset = 70;  // 16-bit
inline constexpr std::size_t kDescriptionTableOffset = 76;
inline constexpr std::size_t kDescriptionTypeLibraryOffset = 84;

// The type-library record, little-endian:
//   0  4   signature "BTL1"
//   4  4   size of the whole record
//   8  16  identifier
//   24 2   version, major
//   26 2   version, minor
//   28 4   locale
//   32 2   count of objects to register: 0, and no list follows
//   34     name, description and help folder: each a 16-bit length, then that many bytes
inline constexpr std::array<std::uint8_t, 4> kTypeLibrarySignature{'B', 'T', 'L', '1'};
inline constexpr std::size_t kTypeLibrarySignatureOffset = 0;
inline constexpr std::size_t kTypeLibrarySizeOffset = 4;
inline constexpr std::size_t kTypeLibraryIdentifierOffset = 8;
inline constexpr std::size_t kTypeLibraryMajorOffset = 24;
inline constexpr std::size_t kTypeLibraryMinorOffset = 26;
inline constexpr std::size_t kTypeLibraryLocaleOffset = 28;
inline constexpr std::size_t kTypeLibraryRegisterCountOffset = 32;
inline constexpr std::size_t kTypeLibraryTextsOffset = 34;
inline constexpr std::size_t kTypeLibraryTextCount = 3;
inline constexpr std::size_t kTypeLibraryMaxSize =
    kTypeLibraryTextsOffset + kTypeLibraryTextCount * (2 + 0xffff);

}  // namespace birlo::definition

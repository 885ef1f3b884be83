/*
 * Declares start and end symbols for six bitmap files held in the binary, and wraps each pair as a
 * read-only byte span that can be decoded into a picture.
 */
#pragma once
// The six outfit pictures that the build puts into the hand-written window's binary, as bitmap
// files.

#include <cstddef>
#include <span>

extern "C" {
// C linkage keeps these names unmangled so that they can match symbols defined outside C++; each
// End name marks one past the last byte of its picture.
extern const std::byte handWrittenBottomtop[], handWrittenBottomtopEnd[];
extern const std::byte handWrittenBottoms[], handWrittenBottomsEnd[];
extern const std::byte handWrittenNappytop[], handWrittenNappytopEnd[];
extern const std::byte handWrittenNappy[], handWrittenNappyEnd[];
extern const std::byte handWrittenToponly[], handWrittenToponlyEnd[];
extern const std::byte handWrittenNaked[], handWrittenNakedEnd[];
}

namespace birlo::bench {

struct EmbeddedPictures {
  // Each span runs from a start symbol to its end symbol, so its size is the file's length with no
  // separate count stored.
  std::span<const std::byte> bottomtop{handWrittenBottomtop, handWrittenBottomtopEnd};
  std::span<const std::byte> bottoms{handWrittenBottoms, handWrittenBottomsEnd};
  std::span<const std::byte> nappytop{handWrittenNappytop, handWrittenNappytopEnd};
  std::span<const std::byte> nappy{handWrittenNappy, handWrittenNappyEnd};
  std::span<const std::byte> toponly{handWrittenToponly, handWrittenToponlyEnd};
  std::span<const std::byte> naked{handWrittenNaked, handWrittenNakedEnd};
};

}  // namespace birlo::bench

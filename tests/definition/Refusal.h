#pragma once
// Spoiling stored bytes, and expecting a read of them to be refused with the field and offset that
// the error should name.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "definition/DefinitionError.h"

namespace birlo::definition::testing {

inline void PutLittleEndian(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value,
                            std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes.at(offset + i) = static_cast<std::byte>(value >> (8 * i));
  }
}

template <typename Read>
void ExpectRefused(Read read, const std::string& field, std::size_t offset) {
  try {
    read();
    ADD_FAILURE() << "accepted";
  } catch (const DefinitionError& error) {
    EXPECT_EQ(error.field(), field) << error.what();
    EXPECT_EQ(error.offset(), offset) << error.what();
  }
}

}  // namespace birlo::definition::testing

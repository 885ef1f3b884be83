# Writes a header with the addresses of some of Birlo.exe's symbols, from the symbol table that
# the linker leaves in it, as the cross toolchain's nm lists it: the tests find the stored block,
# the project description and the window code there without reading the symbol table themselves.
#
# cmake -DNM=<nm> -DPROGRAM=<Birlo.exe> -DOUTPUT=<header> -P BirloSymbols.cmake
set(symbols
  _birlo_definition_block kDefinitionBlock
  _birlo_definition_block_end kDefinitionBlockEnd
  _Project1 kProjectDescription
  _Form1Code kWindowCode
)

execute_process(COMMAND "${NM}" --defined-only --format=posix "${PROGRAM}"
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
# One symbol a line: name, type, value in hexadecimal, size.
set(listing "\n${listing}")
set(constants "")
while(symbols)
  list(POP_FRONT symbols symbol constant)
  if(NOT listing MATCHES "\n${symbol} [A-Za-z] ([0-9a-fA-F]+)")
    message(FATAL_ERROR "${PROGRAM} has no symbol ${symbol}")
  endif()
  string(APPEND constants "inline constexpr std::uint32_t ${constant} = 0x${CMAKE_MATCH_1};\n")
endwhile()

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT [[
#pragma once
// Written by the build (BirloSymbols.cmake) from Birlo.exe's symbol table: the addresses at which
// the linker placed these symbols, image base included.

#include <cstdint>

namespace birlo::windows_tests::birlo_symbols {

@constants@
}  // namespace birlo::windows_tests::birlo_symbols
]])

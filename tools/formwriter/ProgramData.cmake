# birlo_formwriter(<command-var> <dependency-var>)
#
# Sets <command-var> to the formwriter to run and <dependency-var> to what a custom command that
# runs it depends on: the file that BIRLO_FORMWRITER names; in a cross-build, the writer built for
# the build machine; else the formwriter target.
function(birlo_formwriter command_var dependency_var)
  if(BIRLO_FORMWRITER)
    set(${command_var} "${BIRLO_FORMWRITER}" PARENT_SCOPE)
    set(${dependency_var} "${BIRLO_FORMWRITER}" PARENT_SCOPE)
  elseif(TARGET host_formwriter)
    get_target_property(host_formwriter host_formwriter BIRLO_FORMWRITER_FILE)
    set(${command_var} "${host_formwriter}" PARENT_SCOPE)
    set(${dependency_var} host_formwriter "${host_formwriter}" PARENT_SCOPE)
  else()
    set(${command_var} "$<TARGET_FILE:formwriter>" PARENT_SCOPE)
    set(${dependency_var} formwriter PARENT_SCOPE)
  endif()
endfunction()

# birlo_add_program_data(<target> PROJECT <file> PICTURES_DIR <dir>
#                        [SYMBOL_PREFIX <prefix>] [OBJECT_FORMAT elf|coff]
#                        [ADDRESS_FIELDS distances|addresses])
#
# Runs formwriter at build time on the project source, the window source that it names and the
# pictures in PICTURES_DIR, and makes <target>, an OBJECT library of the assembler source that
# puts the result into the program as read-only data. The symbols are birlo_definition_block,
# birlo_definition_block_end (the byte after the block) and the project file's name without
# extension (e.g. Project1); the data refers to the project's window code symbol, which the program
# must define. SYMBOL_PREFIX and OBJECT_FORMAT default to what the target platform uses: "_" and
# coff on 32-bit Windows, none and elf elsewhere. ADDRESS_FIELDS defaults to the target's pointer
# size, as the runtime reads them: addresses where pointers are 32 bits, distances elsewhere.
#
# The writer lists every file it read in a dependency file, so a change to the window source or to
# a picture reruns it. Which formwriter runs is birlo_formwriter's choice, above.
function(birlo_add_program_data target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROJECT;PICTURES_DIR;SYMBOL_PREFIX;OBJECT_FORMAT;ADDRESS_FIELDS" "")
  if(NOT arg_PROJECT OR NOT arg_PICTURES_DIR)
    message(FATAL_ERROR "birlo_add_program_data(${target}) needs PROJECT and PICTURES_DIR")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "birlo_add_program_data(${target}): unknown ${arg_UNPARSED_ARGUMENTS}")
  endif()

  if(NOT DEFINED arg_OBJECT_FORMAT)
    set(arg_OBJECT_FORMAT elf)
    if(WIN32)
      set(arg_OBJECT_FORMAT coff)
    endif()
  endif()
  if(NOT DEFINED arg_SYMBOL_PREFIX)
    set(arg_SYMBOL_PREFIX "")
    if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(arg_SYMBOL_PREFIX "_")
    endif()
  endif()

  if(NOT DEFINED arg_ADDRESS_FIELDS)
    set(arg_ADDRESS_FIELDS distances)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(arg_ADDRESS_FIELDS addresses)
    endif()
  endif()

  birlo_formwriter(writer writer_dependency)

  get_filename_component(project "${arg_PROJECT}" ABSOLUTE)
  get_filename_component(pictures "${arg_PICTURES_DIR}" ABSOLUTE)
  get_filename_component(name "${project}" NAME_WE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(block "${out}/${name}.block")
  set(assembly "${out}/${name}.S")
  set(depfile "${out}/${name}.d")

  add_custom_command(
    OUTPUT "${block}" "${assembly}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
    COMMAND "${writer}" --project "${project}" --pictures-dir "${pictures}"
            --block "${block}" --assembly "${assembly}" --depfile "${depfile}"
            --symbol-prefix "${arg_SYMBOL_PREFIX}" --object-format "${arg_OBJECT_FORMAT}"
            --address-fields "${arg_ADDRESS_FIELDS}"
    DEPENDS "${project}" ${writer_dependency}
    DEPFILE "${depfile}"
    COMMENT "Writing the stored window definition of ${name}"
    VERBATIM
  )
  add_library(${target} OBJECT "${assembly}")
  # The assembler reads the block through .incbin, which no dependency scan sees.
  set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${block}")
endfunction()

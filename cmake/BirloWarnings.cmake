# Our warnings, for our own targets only: every target defined in this tree links birlo_warnings,
# so sources of others built here, such as GoogleTest in the cross-build, keep their own flags.
add_library(birlo_warnings INTERFACE)
target_compile_options(birlo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion
                       -Wsign-conversion -Wshadow -Wno-missing-field-initializers)

# birlo_link_warnings_in(<source-dir>)
#
# Links birlo_warnings into every compiled target defined in <source-dir> and in the directories
# below it that belong to this tree. Directories added from elsewhere (GoogleTest's sources in
# the cross-build) are left as they are. Called once, after every target is defined, so that a
# new target gets the warnings without asking for them.
function(birlo_link_warnings_in directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE birlo_warnings)
    endif()
  endforeach()

  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdirectory}" NORMALIZE in_tree)
    if(in_tree)
      birlo_link_warnings_in("${subdirectory}")
    endif()
  endforeach()
endfunction()

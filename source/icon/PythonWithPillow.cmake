# The icon tools and their tests read and write pictures with Pillow, which Debian ships for its
# own python3 (python3-pil): the first python3 on the PATH may be another one, a version
# manager's, without it. BIRLO_PYTHON_WITH_PILLOW names the first python3 that imports it.
include_guard(GLOBAL)

function(birlo_python_imports_pillow result candidate)
  execute_process(COMMAND "${candidate}" -c "import PIL.Image"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

find_program(BIRLO_PYTHON_WITH_PILLOW NAMES python3 VALIDATOR birlo_python_imports_pillow
             DOC "A python3 that imports Pillow")
if(NOT BIRLO_PYTHON_WITH_PILLOW)
  message(FATAL_ERROR "No python3 on the PATH imports Pillow: install the Debian package "
                      "python3-pil (scripts/install-deps.sh)")
endif()

# Build steps and tests that import Debian's Python packages (python3-pil, python3-pefile) need
# Debian's own python3: the first python3 on the PATH may be another one, a version manager's,
# without them.
#
#   birlo_find_python(<variable> IMPORTS <module>... PACKAGES <package>... INSTALLED_BY <script>)
#
# names in the cache variable <variable> the first python3 on the PATH that imports every module,
# and stops the configuration, naming the Debian packages and the script that installs them, if
# there is none.
include_guard(GLOBAL)

# find_program's validator: sees birlo_python_modules of the birlo_find_python that calls it.
function(birlo_python_imports_modules result candidate)
  list(JOIN birlo_python_modules ", " modules)
  execute_process(COMMAND "${candidate}" -c "import ${modules}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(birlo_find_python variable)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INSTALLED_BY" "IMPORTS;PACKAGES")
  set(birlo_python_modules ${arg_IMPORTS})
  list(JOIN arg_IMPORTS ", " modules)
  find_program(${variable} NAMES python3 VALIDATOR birlo_python_imports_modules
               DOC "A python3 that imports ${modules}")
  if(NOT ${variable})
    list(JOIN arg_PACKAGES " " packages)
    message(FATAL_ERROR "No python3 on the PATH imports ${modules}: install Debian's "
                        "${packages} (${arg_INSTALLED_BY})")
  endif()
endfunction()

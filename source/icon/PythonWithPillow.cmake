# The icon tools and their tests read and write pictures with Pillow: BIRLO_PYTHON_WITH_PILLOW
# names a python3 that imports it.
include_guard(GLOBAL)
include(${PROJECT_SOURCE_DIR}/cmake/PythonWithModules.cmake)

birlo_find_python(BIRLO_PYTHON_WITH_PILLOW IMPORTS PIL.Image PACKAGES python3-pil
                  INSTALLED_BY scripts/install-deps.sh)

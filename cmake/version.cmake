# The one version number is project()'s; C++ reads it (and LICENSE's copyright line) from the
# generated pug_version.h, which every target can include.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE PUG_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pug_version.h.in ${CMAKE_BINARY_DIR}/generated/pug_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)

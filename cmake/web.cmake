# What the WebAssembly build (EMSCRIPTEN) needs besides the toolchain file emcmake passes.

# nlohmann/json is header-only: the Debian package's headers, copied on their own into the
# build folder so that the rest of /usr/include (the host's C library) stays out of the build.
find_path(PUG_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PUG_NLOHMANN_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
set(pug_web_include ${CMAKE_BINARY_DIR}/web-include)
file(COPY ${PUG_NLOHMANN_JSON_INCLUDE}/nlohmann DESTINATION ${pug_web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${pug_web_include})

# The sanitizer presets (asan, tsan) and the full clang-tidy run compile up to 16 sources of one target as one
# unit, which parses their shared headers once. So no two sources of one library or test executable both define
# a file-local name (in an unnamed namespace or static): a helper is named for its own file's subject
# (kMeshEpsilon, not kEpsilon), or a shared one lives in a header. A clash shows there as a "redefinition of"
# error in a Unity/unity_N_cxx.cxx file; the default build compiles each source alone.

# Common compile settings for every Aisle target.
function(aisle_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(AISLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ takes each source of a unity unit for a header, where a class using an unnamed namespace's type would
  # be a fault; in a source it is not one.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(AISLE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/asan_default_options.cpp)
    endif()
  endif()
endfunction()

# aisle_library(NAME SOURCES... [LINKS targets...]): one library per source folder.
function(aisle_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  aisle_target_options(${name})
endfunction()

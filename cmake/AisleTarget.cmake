# Common compile settings for every Aisle target.
function(aisle_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(AISLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(AISLE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    # clang's undefined set also checks conversions of floats out of an integer's range, which gcc's leaves
    # out; the tests keep gcc's set (the fuzz targets add the full one after this).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(${target} PRIVATE -fno-sanitize=float-cast-overflow)
    endif()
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

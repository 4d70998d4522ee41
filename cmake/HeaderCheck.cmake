# Every header compiles on its own: for each .h under the library folders, a generated source that
# includes only that header, compiled with the include paths, dependencies and warnings of the library
# the header belongs to (the one whose folder holds it most closely: engine/detail/ is aisle_engine's,
# engine/render/ aisle_render's). The headers are globbed and the glob is checked at every build, so moved
# and new headers are covered without a word here.

# aisle_header_check(FOLDERS...): one object library <library>_header_check per library in the folders.
function(aisle_header_check)
  # The libraries are the static ones of every source directory (engine/render is added from the root).
  set(libraries "")
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_directory_property(subdirectories DIRECTORY ${directory} SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_directory_property(targets DIRECTORY ${directory} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND libraries ${target})
      endif()
    endforeach()
  endwhile()

  set(globs "")
  foreach(folder IN LISTS ARGN)
    list(APPEND globs ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${globs})
  list(REMOVE_DUPLICATES headers)

  foreach(header IN LISTS headers)
    get_filename_component(folder ${header} DIRECTORY)
    set(owner "")
    set(owner_length 0)
    foreach(library IN LISTS libraries)
      get_target_property(library_dir ${library} SOURCE_DIR)
      string(LENGTH "${library_dir}" length)
      string(FIND "${folder}/" "${library_dir}/" at)
      if(at EQUAL 0 AND length GREATER owner_length)
        set(owner ${library})
        set(owner_length ${length})
      endif()
    endforeach()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    if(NOT owner)
      message(WARNING "header check: no library builds the folder of ${relative}; it is not checked")
      continue()
    endif()
    set(source ${PROJECT_BINARY_DIR}/header_check/${relative}.cpp)
    # CONFIGURE rewrites the file only when its text changes, so a configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n")
    list(APPEND sources_${owner} ${source})
  endforeach()

  # Sources of headers that have gone since the last configure go too.
  file(GLOB_RECURSE stale ${PROJECT_BINARY_DIR}/header_check/*.cpp)
  foreach(library IN LISTS libraries)
    list(REMOVE_ITEM stale ${sources_${library}})
  endforeach()
  if(stale)
    file(REMOVE ${stale})
  endif()

  foreach(library IN LISTS libraries)
    if(sources_${library})
      add_library(${library}_header_check OBJECT ${sources_${library}})
      target_link_libraries(${library}_header_check PRIVATE ${library})
      aisle_target_options(${library}_header_check)
      # The check is of the header's text: a source that only includes it emits no code worth optimising
      # or describing, so the parse is all it costs.
      target_compile_options(${library}_header_check PRIVATE -O0 -g0)
    endif()
  endforeach()
endfunction()

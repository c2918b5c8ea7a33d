# One build target per engine module and per game subsystem, each with the modules it may use.
#
#   bw_module(<name> DIRS <folders under src/> [USES <modules>] [LIBS <third-party targets>]
#             [WRAPS <regex of the library's header names>] [WRAPPER_HEADERS <headers under src/>])
#
# A module's files may include headers of the modules it USES and of theirs, nothing else. A
# library's headers (WRAPS) may be included only by the modules that wrap it, and only from .cpp
# files and the few headers named in WRAPPER_HEADERS (the JSON type's own headers). The layering
# check (CheckLayers.cmake) fails the build on any other include, naming the file, the line and what
# is allowed. Third-party libraries in LIBS are private to the module. docs/layout.md explains the
# layers.

set(BW_MODULES "" CACHE INTERNAL "")

function(bw_module name)
  cmake_parse_arguments(M "" "" "DIRS;USES;LIBS;WRAPS;WRAPPER_HEADERS" ${ARGN})
  set(sources "")
  set(headers "")
  foreach(d ${M_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    file(GLOB h CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.h)
    list(APPEND sources ${s})
    list(APPEND headers ${h})
  endforeach()
  if(BW_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${BW_EXCLUDE_REGEX}")
  endif()
  set(target bw_${name})
  if(sources)
    # Object libraries, so every component's registration is linked into each program.
    add_library(${target} OBJECT ${sources} ${headers})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE ${headers})
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR}/src)
  foreach(u ${M_USES})
    if(NOT TARGET bw_${u})
      message(FATAL_ERROR "module ${name} uses ${u}, which is not declared before it")
    endif()
    target_link_libraries(${target} ${scope} bw_${u})
  endforeach()
  if(M_LIBS)
    if(sources)
      target_link_libraries(${target} PRIVATE ${M_LIBS})
    else()
      target_link_libraries(${target} INTERFACE ${M_LIBS})
    endif()
  endif()
  add_dependencies(${target} bw_layers)

  # The allowed folders: this module's own and those of every module it uses, transitively.
  set(allowed ${M_DIRS})
  foreach(u ${M_USES})
    list(APPEND allowed ${BW_ALLOWED_${u}})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(BW_ALLOWED_${name} ${allowed} CACHE INTERNAL "")
  set(BW_DIRS_${name} ${M_DIRS} CACHE INTERNAL "")
  set(BW_WRAPS_${name} "${M_WRAPS}" CACHE INTERNAL "")
  set(BW_WRAPPER_HEADERS_${name} "${M_WRAPPER_HEADERS}" CACHE INTERNAL "")
  set(BW_HAS_OBJECTS_${name} ${sources} CACHE INTERNAL "")
  set(BW_MODULES ${BW_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# Links every module of a layer into a program: the objects of each (registrations included) and
# their third-party libraries.
function(bw_collect interface_target)
  add_library(${interface_target} INTERFACE)
  foreach(m ${ARGN})
    if(BW_HAS_OBJECTS_${m})
      target_sources(${interface_target} INTERFACE $<TARGET_OBJECTS:bw_${m}>)
    endif()
    target_link_libraries(${interface_target} INTERFACE bw_${m})
  endforeach()
endfunction()

# Writes the table for the layering check and adds the check itself, run before any module compiles.
function(bw_layering_check)
  set(table "")
  set(all_files "")
  foreach(m ${BW_MODULES})
    string(APPEND table "set(BW_DIRS_${m} \"${BW_DIRS_${m}}\")\nset(BW_ALLOWED_${m} \"${BW_ALLOWED_${m}}\")\n")
    string(APPEND table "set(BW_WRAPS_${m} [==[${BW_WRAPS_${m}}]==])\nset(BW_WRAPPER_HEADERS_${m} [==[${BW_WRAPPER_HEADERS_${m}}]==])\n")
    foreach(d ${BW_DIRS_${m}})
      file(GLOB f CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp ${CMAKE_SOURCE_DIR}/src/${d}/*.h)
      list(APPEND all_files ${f})
    endforeach()
  endforeach()
  string(APPEND table "set(BW_MODULES \"${BW_MODULES}\")\n")
  file(WRITE ${CMAKE_BINARY_DIR}/layers-table.cmake "${table}")
  set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DTABLE=${CMAKE_BINARY_DIR}/layers-table.cmake
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${all_files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake ${CMAKE_BINARY_DIR}/layers-table.cmake
    COMMENT "Checking that every include follows the module layers"
    VERBATIM)
  set_property(TARGET bw_layers APPEND PROPERTY SOURCES ${stamp})
endfunction()

add_custom_target(bw_layers ALL)

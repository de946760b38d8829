# cmake -DROOT=<checkout> -DGRAPH=<layers.txt> -P check_layers.cmake
#
# GRAPH has one line per library, "name:dep,dep,...", with its direct
# dependencies among the project's own libraries. A file of engine/<m>/
# belongs to engine_<m>, a file of game/<m>/ (or below it) to game_<m>. Each
# #include "engine/<x>/..." or "game/<x>/..." must name the file's own
# library or one it reaches through its dependencies; engine/ never includes
# game/. Every include that breaks the order is listed, then the check fails.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${GRAPH} lines)
set(libs "")
foreach(line ${lines})
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${line}")
  set(name ${CMAKE_MATCH_1})
  string(REPLACE "," ";" deps "${CMAKE_MATCH_2}")
  set(direct_${name} ${deps})
  list(APPEND libs ${name})
endforeach()

# Everything each library reaches, itself included.
foreach(lib ${libs})
  set(reach ${lib})
  set(todo ${direct_${lib}})
  while(todo)
    list(POP_FRONT todo d)
    if(NOT d IN_LIST reach)
      list(APPEND reach ${d})
      list(APPEND todo ${direct_${d}})
    endif()
  endwhile()
  set(reach_${lib} ${reach})
endforeach()

set(bad 0)
foreach(top engine game)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp)
  foreach(f ${files})
    string(REGEX MATCH "^${top}/([^/]+)/" _ "${f}")
    set(own ${top}_${CMAKE_MATCH_1})
    if(NOT own IN_LIST libs)
      continue()  # a file of a folder that is no library (none today)
    endif()
    file(STRINGS ${ROOT}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|game)/")
    foreach(inc ${includes})
      string(REGEX MATCH "\"(engine|game)/([^/\"]+)/" _ "${inc}")
      set(target ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
      if(top STREQUAL "engine" AND CMAKE_MATCH_1 STREQUAL "game")
        message("${f}: the engine includes the game: ${inc}")
        math(EXPR bad "${bad} + 1")
      elseif(NOT target IN_LIST reach_${own})
        message("${f}: ${own} may not include ${target}: ${inc}")
        math(EXPR bad "${bad} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad GREATER 0)
  message(FATAL_ERROR "${bad} include(s) run against the order of the libraries (docs/architecture.md)")
endif()
list(LENGTH libs n)
message(STATUS "layers: every include follows the order of ${n} libraries")

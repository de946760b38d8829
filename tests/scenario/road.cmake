# The game's road from its own start: the splash, the loading scene and the
# store played last (store 1 on a first launch, built out with
# --unlock-all), cleared at once; the autoplay opens the map, enters the
# next store and plays it. A restart on the same data folder comes back to
# the store played last.
set(RUN_SEED 3)

function(run_game seconds summary)
  execute_process(COMMAND ${EXE} --headless ${ARGN} --sim-seconds ${seconds} --seed ${RUN_SEED}
                          --assets ${ASSETS} --data-dir ${WORK}/data --summary ${summary}
                          --log-file ${summary}.log --log-level info
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run exited with ${rc}: ${err}")
  endif()
endfunction()

function(expect_key summary key want)
  file(READ ${summary} json)
  string(JSON value ERROR_VARIABLE jerr GET "${json}" ${key})
  if(jerr)
    message(FATAL_ERROR "the summary lacks '${key}': ${json}")
  endif()
  if(NOT value STREQUAL want)
    message(FATAL_ERROR "${key} is '${value}', not '${want}'")
  endif()
endfunction()

function(list_key summary key out)
  file(READ ${summary} json)
  string(JSON n LENGTH "${json}" ${key})
  set(items "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON item GET "${json}" ${key} ${i})
      list(APPEND items ${item})
    endforeach()
  endif()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

run_game(420 ${WORK}/road.json --unlock-all --autoplay)
list_key(${WORK}/road.json scenes_loaded scenes)
if(NOT scenes STREQUAL "Intro;0.Loading;Stage1;1.WorldMap;Stage2.Cat")
  message(FATAL_ERROR "the scenes loaded were '${scenes}'")
endif()
list_key(${WORK}/road.json stores_cleared cleared)
if(NOT cleared STREQUAL "Stage1")
  message(FATAL_ERROR "the stores cleared were '${cleared}'")
endif()
expect_key(${WORK}/road.json stage Stage2.Cat)
expect_key(${WORK}/road.json books_balanced ON)
expect_key(${WORK}/road.json stuck_figures 0)
file(READ ${WORK}/road.json json)
string(JSON left GET "${json}" money_left_on_piles)
message(STATUS "store 1 left with ${left} on its piles; store 2 played")

run_game(14 ${WORK}/again.json)
list_key(${WORK}/again.json scenes_loaded scenes2)
if(NOT scenes2 STREQUAL "Intro;0.Loading;Stage2.Cat")
  message(FATAL_ERROR "after the restart the scenes loaded were '${scenes2}'")
endif()
expect_key(${WORK}/again.json store_ready ON)
expect_key(${WORK}/again.json books_balanced ON)

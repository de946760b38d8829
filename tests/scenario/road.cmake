# The game's road from its own start: the splash, the loading scene and the
# store played last (store 1 on a first launch, built out with
# --unlock-all), cleared at once; the autoplay opens the map, spends the
# store's points in the office, comes back to the map, enters the next store
# and plays it. A restart on the same data folder comes back to
# the store played last.
set(RUN_SEED 3)

include(${CMAKE_CURRENT_LIST_DIR}/store_runs.cmake)

function(expect_key summary key want)
  read_key(${summary} ${key} value)
  if(NOT value STREQUAL want)
    message(FATAL_ERROR "${key} is '${value}', not '${want}'")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

run_game(420 ${WORK}/road.json --unlock-all --autoplay)
list_key(${WORK}/road.json scenes_loaded scenes)
if(NOT scenes STREQUAL "Intro;0.Loading;Stage1;1.WorldMap;3.Office;Stage1;1.WorldMap;Stage2.Cat")
  message(FATAL_ERROR "the scenes loaded were '${scenes}'")
endif()
list_key(${WORK}/road.json stores_cleared cleared)
if(NOT cleared STREQUAL "Stage1")
  message(FATAL_ERROR "the stores cleared were '${cleared}'")
endif()
expect_key(${WORK}/road.json stage Stage2.Cat)
expect_key(${WORK}/road.json books_balanced ON)
expect_key(${WORK}/road.json stuck_figures 0)
read_key(${WORK}/road.json office_objects furnished)
if(NOT furnished GREATER 0)
  message(FATAL_ERROR "the office was left unfurnished (office_objects ${furnished})")
endif()
read_key(${WORK}/road.json money_left_on_piles left)
message(STATUS "store 1 left with ${left} on its piles; store 2 played")

run_game(14 ${WORK}/again.json)
list_key(${WORK}/again.json scenes_loaded scenes2)
if(NOT scenes2 STREQUAL "Intro;0.Loading;Stage2.Cat")
  message(FATAL_ERROR "after the restart the scenes loaded were '${scenes2}'")
endif()
expect_key(${WORK}/again.json store_ready ON)
expect_key(${WORK}/again.json books_balanced ON)

# The fully built second store played by the autoplay (EVENTS_SECONDS,
# shorter in sanitizer builds): the flash sale and the fan signing each run
# their whole cycle and their crowds pay, rotation items are taken, a
# streamer and a delivery man are served, and a finished mission is claimed
# in the mission list. Nothing gets stuck and the money books balance. Then
# the same data folder starts again without the autoplay: the missions come
# back with the levels and counts the first run left.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(RUN_SEED 5)
include(${CMAKE_CURRENT_LIST_DIR}/store_runs.cmake)
if(NOT DEFINED EVENTS_SECONDS)
  set(EVENTS_SECONDS 2400)
endif()

run_game(${EVENTS_SECONDS} ${WORK}/first.json --stage Stage2.Cat --unlock-all --autoplay)
foreach(key sale_events fan_sign_events event_customers rotation_items_taken utubers_served deliveries_served
            missions_claimed)
  read_key(${WORK}/first.json ${key} ${key})
  message(STATUS "${key}: ${${key}}")
  if(${key} LESS 1)
    message(FATAL_ERROR "the run ended with ${key} ${${key}}")
  endif()
endforeach()
# Every sale and signing crowd is 16 customers, and each paid.
math(EXPR crowds "16 * (${sale_events} + ${fan_sign_events})")
if(event_customers LESS crowds)
  message(FATAL_ERROR "${event_customers} event customers paid for ${sale_events} sales and ${fan_sign_events} "
                      "signings")
endif()
read_key(${WORK}/first.json stuck_figures stuck)
read_key(${WORK}/first.json books_balanced balanced)
if(NOT stuck EQUAL 0 OR NOT balanced)
  message(FATAL_ERROR "stuck figures ${stuck}, books balanced ${balanced}")
endif()
list_key(${WORK}/first.json missions first_missions)
message(STATUS "missions: ${first_missions}")

run_game(60 ${WORK}/again.json --stage Stage2.Cat)
list_key(${WORK}/again.json missions again_missions)
if(NOT first_missions STREQUAL again_missions)
  message(FATAL_ERROR "the missions came back as ${again_missions}, not ${first_missions}")
endif()
read_key(${WORK}/again.json missions_counting counting)
if(NOT counting)
  message(FATAL_ERROR "after the restart the missions no longer count")
endif()

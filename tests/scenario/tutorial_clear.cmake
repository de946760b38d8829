# A new player's first store, played by the autoplay from a fresh save for a
# simulated hour: it follows store 1's script to its end (carrying, selling,
# cleaning, hiring, buying levels in the panels) and clears the store within
# 40 minutes, nobody stuck, the books balanced. Then the program starts
# again on the same data folder and the store comes back as it was.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(RUN_SEED 7)
include(${CMAKE_CURRENT_LIST_DIR}/store_runs.cmake)

run_store(3600 ${WORK}/first.json --autoplay)
foreach(key ${PROGRESS_KEYS} tutorial_number stuck_figures books_balanced)
  read_key(${WORK}/first.json ${key} first_${key})
endforeach()
message(STATUS "tutorial ${first_tutorial_number} (done ${first_tutorial_done}), cleared ${first_store_cleared}, "
               "points ${first_points_percent} %")
if(NOT first_tutorial_done)
  message(FATAL_ERROR "the script stopped at step ${first_tutorial_number} (log: ${WORK}/first.json.log)")
endif()
if(NOT first_store_cleared)
  message(FATAL_ERROR "the store was not cleared in an hour: ${first_points_percent} % of its points")
endif()
read_key(${WORK}/first.json cleared_at_s cleared_at)
message(STATUS "cleared at ${cleared_at} s")
if(cleared_at GREATER 2400)
  message(FATAL_ERROR "the store took ${cleared_at} s to clear (40 minutes at most)")
endif()
foreach(level player_speed_lv player_stack_lv player_money_lv employ_speed_lv employ_stack_lv employ_count_lv)
  if(first_${level} LESS 1)
    message(FATAL_ERROR "${level} is ${first_${level}}: the autoplay bought no level on that line")
  endif()
endforeach()
if(NOT first_stuck_figures EQUAL 0)
  message(FATAL_ERROR "${first_stuck_figures} figures were stuck")
endif()
if(NOT first_books_balanced)
  message(FATAL_ERROR "the money books do not balance")
endif()

run_store(12 ${WORK}/second.json)
foreach(key ${PROGRESS_KEYS} tutorial_number)
  read_key(${WORK}/second.json ${key} second)
  if(NOT second STREQUAL first_${key})
    message(FATAL_ERROR "after the restart ${key} is ${second}, it was ${first_${key}}")
  endif()
endforeach()

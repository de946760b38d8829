# A headless run leaves out the work only a drawn frame needs (figures'
# poses nobody reads, the UI's layout while nothing touches or reads it).
# The same seed played with --eager-frames, which does all of it every
# frame, must end with the same figures: a fresh store, whose autoplay taps
# through the tutorial's panels, and the fully built one with its crowd.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(RUN_SEED 5)
include(${CMAKE_CURRENT_LIST_DIR}/store_runs.cmake)

# What a seed plays: money, points, the road of customers and cars, staff.
set(keys money money_collected money_piled money_on_piles money_paid_in money_spent tips points tutorial_number
         sections_built staff sales customers_spawned cars_served longest_customer_stay_s objects_max frames)

function(play name seconds)
  set(base ${WORK})
  foreach(mode lazy eager)
    set(WORK ${base}/${name}_${mode})
    file(MAKE_DIRECTORY ${WORK})
    if(mode STREQUAL "eager")
      run_store(${seconds} ${WORK}/s.json ${ARGN} --eager-frames)
    else()
      run_store(${seconds} ${WORK}/s.json ${ARGN})
    endif()
  endforeach()
  set(a ${base}/${name}_lazy/s.json)
  set(b ${base}/${name}_eager/s.json)
  foreach(key ${keys})
    read_key(${a} ${key} va)
    read_key(${b} ${key} vb)
    if(NOT "${va}" STREQUAL "${vb}")
      message(FATAL_ERROR "${name}: '${key}' is ${va} headless but ${vb} with every frame posed and laid out")
    endif()
  endforeach()
  read_key(${a} sales sales)
  read_key(${a} money_piled piled)
  message(STATUS "${name}: the same figures either way (sales ${sales}, money piled ${piled})")
  if(sales EQUAL 0)
    message(FATAL_ERROR "${name}: nothing was sold, so the runs compared no play")
  endif()
endfunction()

play(fresh 120 --autoplay)
play(built 60 --unlock-all --autoplay)

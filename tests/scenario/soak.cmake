# The fully built first store for two simulated hours (SOAK_SECONDS; shorter
# in sanitizer builds, see CMakeLists.txt): --unlock-all on a fresh data
# folder, the autoplay collecting money while the staff and the cars do the
# rest. Nothing may get stuck (the run's stuck watch times every customer
# and car), the pools and the world's objects stay bounded, the resident
# memory at the end is close to the reading at 30 minutes, and the money
# books balance. Then the same data folder starts again without the option:
# the save that --unlock-all wrote brings the same built store back.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Bounds of the run's figures.
set(MIN_STAFF 8)            # five roaming, the two cashiers and the packer
set(MAX_POOLED 1000)        # pooled figures, goods, money and effects together
set(MAX_PEAK_RSS_MB 3000)   # sanitizer builds keep freed memory in quarantine
set(MAX_RSS_GROWTH_MB 96)   # from the 30-minute reading to the end
set(MAX_OBJECT_GROWTH 600)  # objects of the world, from 30 minutes to the end

set(RUN_SEED 11)
include(${CMAKE_CURRENT_LIST_DIR}/store_runs.cmake)

# How many sections the summary lists as built.
function(built_count summary out)
  built_list(${summary} names)
  list(LENGTH names n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

if(NOT DEFINED SOAK_SECONDS)
  set(SOAK_SECONDS 7200)
endif()
run_store(${SOAK_SECONDS} ${WORK}/soak.json --unlock-all --autoplay)
set(S ${WORK}/soak.json)
foreach(key stuck_figures books_balanced staff cars_served sales customers_left tutorial_number points
            pooled_objects objects_max peak_rss_mb rss_end_mb longest_customer_stay_s longest_car_stay_s
            money_collected money_piled money_on_piles wall_seconds)
  read_key(${S} ${key} ${key})
endforeach()
built_count(${S} built)
message(STATUS "soak: ${wall_seconds} s wall; staff ${staff}, cars served ${cars_served}, sales ${sales}, "
               "customers left ${customers_left}, stuck ${stuck_figures} (longest stays: customer "
               "${longest_customer_stay_s} s, car ${longest_car_stay_s} s); books ${books_balanced} (piled "
               "${money_piled}, on piles ${money_on_piles}, collected ${money_collected}); pooled ${pooled_objects}, "
               "objects ${objects_max}; memory peak ${peak_rss_mb} MB, end ${rss_end_mb} MB")

if(NOT stuck_figures EQUAL 0)
  message(FATAL_ERROR "${stuck_figures} figures got stuck (the log names them: ${S}.log)")
endif()
if(NOT books_balanced STREQUAL "ON" AND NOT books_balanced STREQUAL "true")
  message(FATAL_ERROR "the money books do not balance (the log says how: ${S}.log)")
endif()
if(staff LESS MIN_STAFF)
  message(FATAL_ERROR "only ${staff} staff work in the fully built store (expected at least ${MIN_STAFF})")
endif()
if(cars_served LESS_EQUAL 0 OR sales LESS_EQUAL 0 OR customers_left LESS_EQUAL 0)
  message(FATAL_ERROR "the store did not run: cars served ${cars_served}, sales ${sales}, left ${customers_left}")
endif()
# The autoplay collects: the notices that the built store opens over the
# screen are closed, the piles emptied.
if(money_collected LESS_EQUAL 0)
  message(FATAL_ERROR "the autoplay collected no money (${money_on_piles} lies on the piles)")
endif()
if(pooled_objects GREATER MAX_POOLED)
  message(FATAL_ERROR "the pools grew to ${pooled_objects} objects (bound ${MAX_POOLED})")
endif()
if(peak_rss_mb GREATER MAX_PEAK_RSS_MB)
  message(FATAL_ERROR "the run peaked at ${peak_rss_mb} MB (bound ${MAX_PEAK_RSS_MB} MB)")
endif()
if(SOAK_SECONDS GREATER_EQUAL 1800)
  read_key(${S} rss_30min_mb rss_mid)
  # Whole megabytes: CMake's arithmetic knows integers only.
  string(REGEX REPLACE "\\..*" "" mid_mb "${rss_mid}")
  string(REGEX REPLACE "\\..*" "" end_mb "${rss_end_mb}")
  math(EXPR growth "${end_mb} - ${mid_mb}")
  if(growth GREATER MAX_RSS_GROWTH_MB)
    message(FATAL_ERROR "memory grew from ${rss_mid} MB at 30 minutes to ${rss_end_mb} MB at the end")
  endif()
  read_key(${S} objects_30min objects_mid)
  read_key(${S} objects_end objects_end)
  math(EXPR object_growth "${objects_end} - ${objects_mid}")
  if(object_growth GREATER MAX_OBJECT_GROWTH)
    message(FATAL_ERROR "the world grew from ${objects_mid} objects at 30 minutes to ${objects_end} at the end")
  endif()
endif()

# The fully built store is cleared in its first seconds, and its script is done.
foreach(key ${PROGRESS_KEYS})
  read_key(${S} ${key} soak_${key})
endforeach()
has_key(${S} cleared_at_s cleared_now)
if(NOT soak_tutorial_done OR NOT soak_store_cleared OR NOT cleared_now)
  message(FATAL_ERROR "the fully built store shows tutorial_done ${soak_tutorial_done}, store_cleared "
                      "${soak_store_cleared}, cleared in this run: ${cleared_now}")
endif()
read_key(${S} cleared_at_s cleared_at)
if(cleared_at GREATER 15)
  message(FATAL_ERROR "the fully built store was cleared only after ${cleared_at} s")
endif()

# A normal start on the same save: the same built store, with its staff.
run_store(14 ${WORK}/again.json)
# Cleared before this run: still cleared, with no time of its own.
has_key(${WORK}/again.json cleared_at_s cleared_again)
read_key(${WORK}/again.json store_cleared still_cleared)
if(NOT still_cleared OR cleared_again)
  message(FATAL_ERROR "after the restart store_cleared is ${still_cleared}, and a clear time was written: ${cleared_again}")
endif()
read_key(${WORK}/again.json tutorial_number tutorial2)
read_key(${WORK}/again.json staff staff2)
built_count(${WORK}/again.json built2)
if(NOT tutorial2 EQUAL tutorial_number OR NOT built2 EQUAL built)
  message(FATAL_ERROR "the restart shows tutorial ${tutorial2} and ${built2} sections; the soak left "
                      "${tutorial_number} and ${built}")
endif()
if(staff2 LESS MIN_STAFF)
  message(FATAL_ERROR "after the restart only ${staff2} staff came back")
endif()

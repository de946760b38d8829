# What the store scenarios share: running the program on the scenario's data
# folder and reading its summary. The including script sets EXE, WORK,
# ASSETS and RUN_SEED.

# One headless run of the game for `seconds`, with the options in ARGN.
function(run_game seconds summary)
  execute_process(COMMAND ${EXE} --headless ${ARGN} --sim-seconds ${seconds} --seed ${RUN_SEED}
                          --assets ${ASSETS} --data-dir ${WORK}/data --summary ${summary}
                          --log-file ${summary}.log --log-level info
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run exited with ${rc}: ${err}")
  endif()
endfunction()

# One headless run of the first store for `seconds`, with the options in ARGN.
function(run_store seconds summary)
  run_game(${seconds} ${summary} ${ARGN} --stage Stage1)
endfunction()

# A list of the summary, as a CMake list.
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

function(read_key summary key out)
  file(READ ${summary} json)
  string(JSON value ERROR_VARIABLE jerr GET "${json}" ${key})
  if(jerr)
    message(FATAL_ERROR "the summary lacks '${key}': ${json}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The names of the sections the summary lists as built.
function(built_list summary out)
  file(READ ${summary} json)
  string(JSON n LENGTH "${json}" sections_built)
  set(names "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON name GET "${json}" sections_built ${i})
      list(APPEND names ${name})
    endforeach()
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# True in `out` when the summary has `key`.
function(has_key summary key out)
  file(READ ${summary} json)
  string(JSON value ERROR_VARIABLE jerr GET "${json}" ${key})
  if(jerr)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The store's progress keys: the script's end, the clear and the six levels.
set(PROGRESS_KEYS tutorial_done store_cleared points_percent player_speed_lv player_stack_lv player_money_lv
                  employ_speed_lv employ_stack_lv employ_count_lv)

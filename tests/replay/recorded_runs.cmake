# A run of the game's own start, built out and steered by the autoplay, is
# recorded: store 1 is cleared and the autoplay walks on to the world map and
# the office. Its recording is replayed twice without the autoplay, each in a
# fresh data folder and without saying how long to run: both stop where the
# recording ended and reach its state_hash. A second session, recorded after
# a restart on the first one's data folder, replays in a fresh folder (the
# recording brings the save it started from) to its own state_hash, plays on
# in a folder that holds that save, and is refused in one holding another. A changed asset is named at the
# start of a replay.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  execute_process(COMMAND ${EXE} --headless --assets ${ASSETS} --summary ${WORK}/${name}.json
                          --log-file ${WORK}/${name}.log ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run '${name}' exited with ${rc}: ${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(read_key summary key out)
  file(READ ${summary} json)
  string(JSON value ERROR_VARIABLE jerr GET "${json}" ${key})
  if(jerr)
    message(FATAL_ERROR "${summary} lacks '${key}'")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(expect_same key a b)
  read_key(${WORK}/${a}.json ${key} va)
  read_key(${WORK}/${b}.json ${key} vb)
  if(NOT va STREQUAL vb)
    message(FATAL_ERROR "${key}: the run '${a}' has '${va}', the run '${b}' '${vb}'")
  endif()
endfunction()

# The first session: from the splash through store 1's clear to the map.
play(first --data-dir ${WORK}/first --seed 5 --unlock-all --autoplay --sim-seconds 150
     --record ${WORK}/first.rec)
read_key(${WORK}/first.json scenes_loaded scenes)
if(NOT scenes MATCHES "Stage1.*1.WorldMap")
  message(FATAL_ERROR "the first session did not get from the store to the map: ${scenes}")
endif()
read_key(${WORK}/first.json frames frames)
file(STRINGS ${WORK}/first.rec last_line REGEX "^[0-9]+ end$")
if(NOT last_line STREQUAL "${frames} end")
  message(FATAL_ERROR "the recording ends with '${last_line}', the run played ${frames} frames")
endif()

foreach(again replay_a replay_b)
  play(${again} --data-dir ${WORK}/${again} --replay ${WORK}/first.rec)
  if(err MATCHES "--replay:")
    message(FATAL_ERROR "the replay '${again}' reported differences: ${err}")
  endif()
  foreach(key frames state_hash scenes_loaded money points stage)
    expect_same(${key} first ${again})
  endforeach()
endforeach()

# The second session starts where the first left off.
file(COPY ${WORK}/first/ DESTINATION ${WORK}/second)
play(second --data-dir ${WORK}/second --seed 9 --autoplay --sim-seconds 40 --record ${WORK}/second.rec)
read_key(${WORK}/first.json state_hash first_hash)
read_key(${WORK}/second.json state_hash second_hash)
if(first_hash STREQUAL second_hash)
  message(FATAL_ERROR "forty seconds of play left the state as it was (${first_hash})")
endif()
play(replay_second --data-dir ${WORK}/replay_second --replay ${WORK}/second.rec)
foreach(key frames state_hash scenes_loaded money)
  expect_same(${key} second replay_second)
endforeach()

# A folder that holds the save the second session started from (where the
# first one's replay ended) is played on as it is; one with another save
# (where the second session ended) is refused and kept as it was.
file(COPY ${WORK}/replay_a/ DESTINATION ${WORK}/same_start)
play(same_start --data-dir ${WORK}/same_start --replay ${WORK}/second.rec)
expect_same(state_hash second same_start)
file(SHA256 ${WORK}/replay_second/GlobalData.json before)
execute_process(COMMAND ${EXE} --headless --assets ${ASSETS} --data-dir ${WORK}/replay_second
                        --replay ${WORK}/second.rec
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(SHA256 ${WORK}/replay_second/GlobalData.json after)
if(rc EQUAL 0 OR NOT err MATCHES "holds another save than the one the recording started from")
  message(FATAL_ERROR "a replay over another save was not refused (exit ${rc}): ${err}")
endif()
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the refused replay changed the data folder's save")
endif()

# A changed table is named when the replay starts.
file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
file(APPEND ${WORK}/assets/tables/upTable.csv "\n")
file(MAKE_DIRECTORY ${WORK}/changed)
execute_process(COMMAND ${EXE} --headless --assets ${WORK}/assets --data-dir ${WORK}/changed --frames 1
                        --replay ${WORK}/first.rec
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "assets changed since the recording: tables/upTable.csv")
  message(FATAL_ERROR "the changed table was not reported (exit ${rc}): ${err}")
endif()
message(STATUS "state hashes: first session ${first_hash}, second ${second_hash}")

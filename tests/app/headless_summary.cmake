# Runs coastique headless for 60 simulated seconds and checks the summary;
# then checks that a wrong command line exits with 2 and names the option.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --headless --sim-seconds 60 --seed 1 --assets ${ASSETS}
                        --data-dir ${WORK}/data --summary ${WORK}/s.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run exited with ${rc}: ${err}")
endif()
file(READ ${WORK}/s.json summary)
foreach(key frames sim_seconds wall_seconds seed)
  string(JSON value ERROR_VARIABLE jerr GET "${summary}" ${key})
  if(jerr)
    message(FATAL_ERROR "summary lacks '${key}': ${summary}")
  endif()
endforeach()
string(JSON frames GET "${summary}" frames)
string(JSON sim GET "${summary}" sim_seconds)
string(JSON seed GET "${summary}" seed)
if(NOT frames EQUAL 3600 OR NOT seed EQUAL 1)
  message(FATAL_ERROR "unexpected figures: frames=${frames} seed=${seed}")
endif()
if(sim LESS 59.99 OR sim GREATER 60.01)
  message(FATAL_ERROR "unexpected sim_seconds=${sim}")
endif()

# The run leaves the global files, the store files and the preference store.
foreach(f GlobalData.json GlobalSetting.json Stage1.json Stage8.TopEpic.json prefs.sqlite)
  if(NOT EXISTS ${WORK}/data/${f})
    message(FATAL_ERROR "the data folder lacks ${f}")
  endif()
endforeach()

# The test room: both agents arrive and the door sees them go through.
execute_process(COMMAND ${EXE} --headless --scene TestRoom --sim-seconds 30 --assets ${ASSETS}
                        --data-dir ${WORK}/data --summary ${WORK}/room.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "TestRoom run exited with ${rc}: ${err}")
endif()
file(READ ${WORK}/room.json room)
string(JSON arrived GET "${room}" agents_arrived)
string(JSON enters GET "${room}" trigger_enter)
string(JSON exits GET "${room}" trigger_exit)
if(NOT arrived EQUAL 2 OR enters LESS 2 OR exits LESS 2)
  message(FATAL_ERROR "TestRoom: ${room}")
endif()
execute_process(COMMAND ${EXE} --headless --scene NoSuchScene --frames 1 --assets ${ASSETS} --data-dir ${WORK}/data
                RESULT_VARIABLE rc ERROR_VARIABLE err)
string(FIND "${err}" "NoSuchScene" at)
if(NOT rc EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "an unknown scene gave ${rc}: ${err}")
endif()

foreach(bad "--no-such-option" "--frames;ten" "--sim-seconds;-1" "--seed" "--unlock-all;--scene;TestRoom" "--clock-offset;soon"
            "--language;zh" "--language;klingon" "--open;Lobby")
  execute_process(COMMAND ${EXE} ${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  list(GET bad 0 opt)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${bad}' exited with ${rc}, not 2")
  endif()
  string(FIND "${err}" "${opt}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${bad}': the message does not name ${opt}: ${err}")
  endif()
endforeach()

execute_process(COMMAND ${EXE} --headless --frames 1 --assets ${WORK}/no-such-folder
                RESULT_VARIABLE rc ERROR_VARIABLE err)
string(FIND "${err}" "no-such-folder" at)
if(NOT rc EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "a missing assets folder gave ${rc}: ${err}")
endif()

# A language given on the command line is the one the game starts in and
# keeps, as if the player had chosen it.
execute_process(COMMAND ${EXE} --headless --frames 300 --assets ${ASSETS} --data-dir ${WORK}/lang --language ko
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a run in Korean exited with ${rc}: ${err}")
endif()
file(READ ${WORK}/lang/GlobalSetting.json setting)
string(JSON language GET "${setting}" language)
if(NOT language EQUAL 6)
  message(FATAL_ERROR "a run in Korean kept the language ${language}, not 6 (Korean)")
endif()

# A log or summary file that cannot be written (its folder is a file) is
# named in a message and the program exits with 2 before it runs.
foreach(bad "--log-file;${WORK}/s.json/run.log" "--summary;${WORK}/s.json/out.json")
  execute_process(COMMAND ${EXE} --headless --frames 1 --assets ${ASSETS} --data-dir ${WORK}/data ${bad}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  list(GET bad 1 path)
  string(FIND "${err}" "${path}" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1)
    message(FATAL_ERROR "'${bad}' gave ${rc}: ${err}")
  endif()
endforeach()

# The store is ready (set up from its save) after the launch and its start
# delay, not two frames in: the summary says which.
foreach(frames_ready "2;OFF" "600;ON")
  list(GET frames_ready 0 frames)
  list(GET frames_ready 1 expected)
  execute_process(COMMAND ${EXE} --headless --frames ${frames} --assets ${ASSETS} --data-dir ${WORK}/data
                          --summary ${WORK}/ready.json RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "a run of ${frames} frames exited with ${rc}: ${err}")
  endif()
  file(READ ${WORK}/ready.json ready)
  string(JSON value GET "${ready}" store_ready)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "after ${frames} frames store_ready is ${value}, not ${expected}")
  endif()
endforeach()

# --open: the office opens in place of the store once the store plays; a
# screen this build has not got only says so.
foreach(screen_scenes "Office;3.Office" "Skin;2.Skin")
  list(GET screen_scenes 0 screen)
  list(GET screen_scenes 1 last)
  execute_process(COMMAND ${EXE} --headless --stage Stage1 --open ${screen} --sim-seconds 12 --assets ${ASSETS}
                          --data-dir ${WORK}/data --summary ${WORK}/open.json
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--open ${screen} exited with ${rc}: ${err}")
  endif()
  file(READ ${WORK}/open.json opened)
  string(JSON count LENGTH "${opened}" scenes_loaded)
  math(EXPR lastIndex "${count} - 1")
  string(JSON scene GET "${opened}" scenes_loaded ${lastIndex})
  if(NOT scene STREQUAL last)
    message(FATAL_ERROR "after --open ${screen} the last scene loaded is ${scene}, not ${last}")
  endif()
  string(FIND "${out}${err}" "is not available in this build" missing)
  if(NOT missing EQUAL -1)
    message(FATAL_ERROR "--open ${screen} said its screen is missing: ${out}${err}")
  endif()
endforeach()

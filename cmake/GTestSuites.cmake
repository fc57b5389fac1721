# Run by hub_test after each link (cmake -P): lists the cases of the GoogleTest program EXE and writes
# OUT, which registers with ctest one entry per test suite, named "<suite>.*", running that suite's
# cases in one process. A process's start costs a sanitizer build about a fifth of a second, more than
# most cases take; a suite's cases share their fixture's set-up and tear-down, as in one run of the
# program. A case the suite names DISABLED_ gets an entry of its own that ctest reports as not run.
# A value-parameterised suite named in PER_PARAM gets one entry per parameter instead, "<suite>.*/<param>",
# running that parameter's cases in one process (they may share its one long run of the program).
# With TMPDIR, every entry runs with that temporary folder (made here).
#   -DEXE=... -DOUT=... -DLABELS=a,b -DPER_PARAM=Instance/Suite,... [-DTMPDIR=folder]
execute_process(COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${EXE}"
                        --gtest_list_tests
                RESULT_VARIABLE rc OUTPUT_VARIABLE listing ERROR_VARIABLE errors TIMEOUT 60)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}): ${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(disabled "")
set(suite "")
string(REPLACE "," ";" per_param "${PER_PARAM}")
set(params "")
foreach(line IN LISTS lines)
  # A comment after a name (a type or value parameter) is not part of it.
  string(REGEX REPLACE "  #.*" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  elseif(line MATCHES "^  ([^ ]+)$" AND suite)
    set(case "${CMAKE_MATCH_1}")
    if(suite MATCHES "(^|/)DISABLED_" OR case MATCHES "^DISABLED_")
      string(REGEX REPLACE "(^|/)DISABLED_" "\\1" shown "${suite}.${case}")
      string(REGEX REPLACE "\\.DISABLED_" "." shown "${shown}")
      list(APPEND disabled "${shown}")
    else()
      list(FIND per_param "${suite}" at)
      if(at GREATER -1 AND case MATCHES "^[^/]+/(.+)$")
        list(APPEND params "${suite}.*/${CMAKE_MATCH_1}")
      endif()
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
list(REMOVE_DUPLICATES params)
if(per_param)
  list(REMOVE_ITEM suites ${per_param})
endif()
set(text "")
string(REPLACE "," ";" labels "${LABELS}")
set(env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
if(TMPDIR)
  file(MAKE_DIRECTORY "${TMPDIR}")
  string(APPEND env ";TMPDIR=${TMPDIR}")
endif()
foreach(s IN LISTS suites)
  string(APPEND text "add_test([=[${s}.*]=] [=[${EXE}]=] [=[--gtest_filter=${s}.*]=])\n"
         "set_tests_properties([=[${s}.*]=] PROPERTIES LABELS \"${labels}\" "
         "ENVIRONMENT [=[${env}]=])\n")
endforeach()
foreach(p IN LISTS params)
  string(APPEND text "add_test([=[${p}]=] [=[${EXE}]=] [=[--gtest_filter=${p}]=])\n"
         "set_tests_properties([=[${p}]=] PROPERTIES LABELS \"${labels}\" "
         "ENVIRONMENT [=[${env}]=])\n")
endforeach()
foreach(d IN LISTS disabled)
  string(APPEND text "add_test([=[${d}]=] [=[${EXE}]=] [=[--gtest_filter=${d}]=])\n"
         "set_tests_properties([=[${d}]=] PROPERTIES DISABLED TRUE LABELS \"${labels}\")\n")
endforeach()
file(WRITE "${OUT}" "${text}")

cmake_minimum_required(VERSION 3.20)
# Runs the hub once and checks its exit status and what it printed.
#   cmake -DHUB=path -DEXIT=0|nonzero|N -DARGS="a|b" -DMATCH="regex|regex" [-DNOMATCH=regex] -DWORK=dir -P RunHub.cmake
# Arguments and patterns are separated by | (ctest would split a ;). %WORK% in an argument is a fresh
# folder of this run (removed afterwards); the data folder is always a fresh one.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "%WORK%" "${WORK}" args "${args}")
execute_process(COMMAND "${HUB}" --data-dir "${WORK}/data" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
set(all "${out}${err}")
if(EXIT STREQUAL "0" AND NOT rc EQUAL 0)
  message(FATAL_ERROR "expected exit 0, got ${rc}:\n${all}")
elseif(EXIT STREQUAL "nonzero" AND rc EQUAL 0)
  message(FATAL_ERROR "expected a failing exit, got 0:\n${all}")
elseif(EXIT MATCHES "^[1-9][0-9]*$" AND NOT rc EQUAL EXIT)
  message(FATAL_ERROR "expected exit ${EXIT}, got ${rc}:\n${all}")
endif()
string(REPLACE "|" ";" patterns "${MATCH}")
foreach(p IN LISTS patterns)
  if(NOT all MATCHES "${p}")
    message(FATAL_ERROR "the output does not match '${p}':\n${all}")
  endif()
endforeach()
if(NOMATCH AND all MATCHES "${NOMATCH}")
  message(FATAL_ERROR "the output matches '${NOMATCH}':\n${all}")
endif()

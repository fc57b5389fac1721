# Every folder below DIR that has a CMakeLists.txt is added, so a new game, tool or test folder
# needs no edit of the files above it. The glob is checked again at each build (CONFIGURE_DEPENDS), so
# a folder added to a tree that is already configured is built without running cmake by hand.
function(hub_add_subdirectories dir)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}"
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt")
  set(children "")
  foreach(list IN LISTS lists)
    get_filename_component(child "${list}" DIRECTORY)
    list(APPEND children "${child}")
  endforeach()
  list(SORT children)
  foreach(child IN LISTS children)
    add_subdirectory("${dir}/${child}")
  endforeach()
endfunction()

# Every .cpp below the current folder, leaving out folders that have a CMakeLists.txt of their own.
function(hub_collect_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE lists RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    get_filename_component(sub "${list}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  # A folder's fuzz targets (fuzz/, see hub_fuzz) are programs of their own.
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/fuzz/")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A library made of every .cpp below the current folder (not of sub-folders with their own CMakeLists),
# but the files named after EXCEPT (paths from the current folder), which a library of their own holds.
function(hub_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCEPT" ${ARGN})
  hub_collect_sources(sources)
  foreach(file IN LISTS ARG_EXCEPT)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A GoogleTest executable made of every .cpp below the current folder, registered with ctest. LOOPS marks
# a test whose own code does the heavy looping (it keeps the tree's flags, see below). OWN_TMPDIR runs its
# entries with TMPDIR set to a folder of their own in the build tree, far from /tmp and longer than it:
# what a test makes there, and the programs it starts, must not depend on where the temporary folder is.
function(hub_test name)
  cmake_parse_arguments(ARG "LOOPS;OWN_TMPDIR" "" "DEPS;LABELS;PER_PARAM" ${ARGN})
  hub_collect_sources(sources)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE HUB_TEST_RESOURCES="${HUB_RESOURCE_DIR}"
                                             HUB_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  # The test command compiles the tests' own code at -O0 in its sanitizer tree: that code mostly drives
  # the libraries (built as configured) and costs far more to optimise than it saves at run time. The
  # re-checks of every shipped level (label data) and the tests marked LOOPS loop in their own code, so
  # they keep the tree's flags.
  if(HUB_TEST_CODE_FLAGS AND NOT "data" IN_LIST labels AND NOT ARG_LOOPS)
    separate_arguments(test_code_flags UNIX_COMMAND "${HUB_TEST_CODE_FLAGS}")
    target_compile_options(${name} PRIVATE ${test_code_flags})
  endif()
  # One ctest entry per test suite, listed from the program after each link (cmake/GTestSuites.cmake);
  # the value-parameterised suites named PER_PARAM, whose cases are long, one entry per parameter.
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  string(REPLACE ";" "," label_list "${labels}")
  string(REPLACE ";" "," per_param "${ARG_PER_PARAM}")
  set(tmpdir "")
  if(ARG_OWN_TMPDIR)
    set(tmpdir "${CMAKE_BINARY_DIR}/Testing/temporary-folder-of-its-own/${name}")
  endif()
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}> -DOUT=${suites} -DLABELS=${label_list}
                             -DPER_PARAM=${per_param} -DTMPDIR=${tmpdir} -P
                             ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
                     VERBATIM)
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include}"
       "if(EXISTS [=[${suites}]=])\n  include([=[${suites}]=])\nelse()\n"
       "  add_test([=[${name}_NOT_BUILT]=] [=[${name}_NOT_BUILT]=])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

# The tools' programs (their own sources, not the libraries they link, which the tests drive as they
# are): in the sanitizer tree the tests only run them for their command lines (a refused word, --help,
# one small job whose work is in those libraries), so with HUB_TEST_CODE_FLAGS their own code takes the
# tests' flags, as the benchmarks' does. The programs named after EXCEPT are run at length by the tests
# and keep the tree's flags. Called from the top folder once the tools' folders are added.
function(hub_tool_programs)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  if(NOT HUB_TEST_CODE_FLAGS)
    return()
  endif()
  separate_arguments(flags UNIX_COMMAND "${HUB_TEST_CODE_FLAGS}")
  get_property(folders DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  list(FILTER folders INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tools/")
  foreach(folder IN LISTS folders)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_property(type TARGET ${target} PROPERTY TYPE)
      if(type STREQUAL "EXECUTABLE" AND NOT target IN_LIST ARG_EXCEPT)
        target_compile_options(${target} PRIVATE ${flags})
      endif()
    endforeach()
  endforeach()
endfunction()

# A game's part of a test or benchmark every game joins (the move-path walk, the reward after leaving, the
# frame bench): SOURCES (paths from the current folder) built into the shared TARGET, linked with DEPS,
# so that the part lives in the game's own folder and the shared test names no game. Joined once every folder is added
# (hub_join_test_parts, at the end of the top CMakeLists.txt), as the test games' folders come before the
# shared tests and some games' bench folders before the frame bench.
function(hub_test_part target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_property(GLOBAL APPEND PROPERTY HUB_TEST_PART_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY HUB_TEST_PART_SOURCES_${target} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY HUB_TEST_PART_DEPS_${target} ${ARG_DEPS})
endfunction()

function(hub_join_test_parts)
  get_property(targets GLOBAL PROPERTY HUB_TEST_PART_TARGETS)
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    # A test or benchmark this tree does not build (the benchmarks without Google Benchmark).
    if(NOT TARGET ${target})
      continue()
    endif()
    get_property(sources GLOBAL PROPERTY HUB_TEST_PART_SOURCES_${target})
    get_property(deps GLOBAL PROPERTY HUB_TEST_PART_DEPS_${target})
    target_sources(${target} PRIVATE ${sources})
    target_link_libraries(${target} PRIVATE ${deps})
  endforeach()
endfunction()

# Runs of the real program, headless, one after another on one fresh data folder (so a later script
# sees what an earlier one stored, as after a restart), each driven by a script of touches and checks.
function(hub_script_test name)
  if(NOT TARGET hub)
    return()
  endif()
  set(runs "")
  foreach(script IN LISTS ARGN)
    string(APPEND runs " && $<TARGET_FILE:hub> --headless --data-dir \"$d\" --script ${script}")
  endforeach()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                   sh -c "d=$(mktemp -d) && (true${runs}); rc=$?; rm -rf \"$d\"; exit $rc")
  set_tests_properties(${name} PROPERTIES LABELS "app" TIMEOUT 180)
endfunction()

# A game: the library game_NAME made of every .cpp below the current folder (but those after EXCEPT, as
# hub_library), added to the list of built games (or, with TEST_ONLY, to the list the whole-app tests use
# besides). Its folder must hold one declaration, QUORVALE_GAME(NAME) { ... } (hub/services/GameDeclaration.hpp).
function(hub_game name)
  cmake_parse_arguments(ARG "TEST_ONLY" "" "DEPS;EXCEPT" ${ARGN})
  hub_library(game_${name} DEPS ${ARG_DEPS} EXCEPT ${ARG_EXCEPT})
  if(ARG_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY HUB_TEST_GAMES ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY HUB_GAMES ${name})
  endif()
endfunction()

# A library TARGET that defines Quorvale::BuiltGames() as the declarations of GAMES, in that order,
# and RegisterBuiltGames() over them, and links their libraries and the hub menu.
function(hub_game_list target)
  cmake_parse_arguments(ARG "" "" "GAMES" ${ARGN})
  set(decls "")
  set(refs "")
  foreach(game IN LISTS ARG_GAMES)
    string(APPEND decls "QUORVALE_GAME(${game});\n")
    string(APPEND refs "      &QuorvaleGame_${game}(),\n")
  endforeach()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  file(CONFIGURE OUTPUT "${file}" CONTENT "// Made by the build from the game folders; do not edit.
#include \"hub/menu/BuiltGames.hpp\"

${decls}
namespace Quorvale {

const std::vector<const GameDeclaration*>& BuiltGames() {
  static const std::vector<const GameDeclaration*> games = {
${refs}  };
  return games;
}

int RegisterBuiltGames() { return RegisterGames(BuiltGames()); }

}  // namespace Quorvale
")
  add_library(${target} "${file}")
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC hub_menu)
  foreach(game IN LISTS ARG_GAMES)
    target_link_libraries(${target} PUBLIC game_${game})
  endforeach()
endfunction()

# hub_fuzz(NAME DEPS library... SEEDS folder...), only in the fuzzing tree (clang with -DHUB_FUZZ=ON):
# the libFuzzer target fuzz_NAME from fuzz/NAME_fuzz.cpp below the current folder (or NAME_fuzz.cpp
# beside it, as in fuzz/ itself), built by fuzz_all, and the ctest entry fuzz_NAME that runs it for
# HUB_FUZZ_SECONDS on a corpus grown from the seed folders (paths from the project's root; read, never
# written). Only the libraries named are built, so the fuzz tree stays small: a game names its rules
# library, not the game. A game declares its targets in its own CMakeLists.txt.
function(hub_fuzz name)
  if(NOT HUB_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;SEEDS" ${ARGN})
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}_fuzz.cpp")
  if(NOT EXISTS "${source}")
    set(source "${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp")
  endif()
  add_executable(fuzz_${name} "${source}")
  target_include_directories(fuzz_${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz_${name} PRIVATE HUB_RESOURCE_DIR="${HUB_RESOURCE_DIR}")
  add_dependencies(fuzz_all fuzz_${name})
  set(seeds "")
  foreach(s IN LISTS ARG_SEEDS)
    string(APPEND seeds " \"${PROJECT_SOURCE_DIR}/${s}\"")
  endforeach()
  add_test(NAME fuzz_${name}
           COMMAND sh -c "mkdir -p corpus/${name} && exec \"$<TARGET_FILE:fuzz_${name}>\" -max_total_time=${HUB_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 corpus/${name}${seeds}")
  math(EXPR limit "${HUB_FUZZ_SECONDS} * 3 + 120")
  # SDL and the libraries below it keep allocations for the life of the process. The tree is built with
  # HUB_SANITIZE (address, undefined and float-cast-overflow, none recovering): an undefined-behaviour
  # finding stops the run as a crash does, with its stack, however the test is started.
  set_tests_properties(fuzz_${name} PROPERTIES LABELS "fuzz" TIMEOUT ${limit} ENVIRONMENT
                       "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

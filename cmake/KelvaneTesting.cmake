# Under the sanitizers every program runs several times slower, the whole program of a large deliverable most of
# all; their build gives each test's time limit the same margin instead of weakening or dropping slow tests.
if(KELVANE_SANITIZE)
  set(KELVANE_TEST_TIME_FACTOR 4)
else()
  set(KELVANE_TEST_TIME_FACTOR 1)
endif()

option(KELVANE_TEST_EACH_CASE "Also run every test case in a process of its own" OFF)

# kelvane_test_timeout(<variable> <seconds>): the time limit for a test that takes about <seconds> at most in a
# plain build.
function(kelvane_test_timeout variable seconds)
  math(EXPR limit "${seconds} * ${KELVANE_TEST_TIME_FACTOR}")
  set(${variable} ${limit} PARENT_SCOPE)
endfunction()

# The folders a test, benchmark or fuzz program reads are given to it relative to the top of the sources or of the
# build (testing_support::BuildFolders makes them whole when the program runs), so that no checkout's path reaches
# a compile command and the compiler cache serves a build in any clone. The programs find the sources through
# this file beside them.
file(CONFIGURE OUTPUT ${KELVANE_PROGRAM_FOLDER}/KelvaneSourceFolder CONTENT "${CMAKE_SOURCE_DIR}\n")

# kelvane_in_sources(<variable> <path>): <path>, a path in the sources, relative to their top.
function(kelvane_in_sources variable path)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
  set(${variable} ${relative} PARENT_SCOPE)
endfunction()

# kelvane_in_build(<variable> <path>): <path>, a path in the build, relative to the build folder.
function(kelvane_in_build variable path)
  file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${path})
  set(${variable} ${relative} PARENT_SCOPE)
endfunction()

# kelvane_add_test_program(<Deliverable> SOURCES ... [LIBRARIES ...] [ENVIRONMENT VAR=value ...])
# Builds <Deliverable>Tests and registers it with CTest as <Deliverable>.WholeProgram, which runs every case in one
# process, so that `ctest -R '^<Deliverable>'` runs one deliverable's tests and a case that passes only when it runs
# first fails; a failing case is named in the program's output ("[  FAILED  ] <Suite>.<Case>"), and one that
# crashes by the last "[ RUN      ]" line before it. With KELVANE_TEST_EACH_CASE on, each case is registered as
# <Deliverable>.<Suite>.<Case> as well and runs in a process of its own, which finds a case that passes only after
# another has run; that costs a process start (a Qt application, a virtual display) per case, several times the
# whole programs' time, so the test command leaves it off.
function(kelvane_add_test_program deliverable)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  set(program ${deliverable}Tests)
  add_executable(${program} ${ARG_SOURCES})
  target_link_libraries(${program} PRIVATE ${ARG_LIBRARIES} KelvaneTesting GTest::gmock GTest::gtest_main)
  if(NOT KELVANE_SANITIZE AND NOT KELVANE_FUZZ)
    # The code under test keeps the libraries' optimisation. The tests' own code, mostly GoogleTest's templates,
    # compiles a fifth faster at -Og than at -O1, and -Og keeps the warnings that need the optimiser's flow analysis.
    target_compile_options(${program} PRIVATE -Og)
  endif()
  kelvane_in_sources(testData ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  target_compile_definitions(${program} PRIVATE KELVANE_TEST_DATA="${testData}")
  set(environment "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}")
  set(sanitizerProperties)
  if(KELVANE_SANITIZER_TEST_ENVIRONMENT)
    set(sanitizerProperties ENVIRONMENT_MODIFICATION "${KELVANE_SANITIZER_TEST_ENVIRONMENT}")
  endif()
  kelvane_test_timeout(listingTimeout 60)
  kelvane_test_timeout(caseTimeout 300)
  kelvane_test_timeout(wholeProgramTimeout 900)
  if(KELVANE_TEST_EACH_CASE)
    # Cases are listed when CTest runs, not at build time: a Qt test program aborts without a display.
    gtest_discover_tests(${program}
      TEST_PREFIX "${deliverable}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${listingTimeout}
      PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${caseTimeout} ${sanitizerProperties})
  endif()
  add_test(NAME ${deliverable}.WholeProgram COMMAND ${program} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${deliverable}.WholeProgram PROPERTIES ENVIRONMENT "${environment}"
    TIMEOUT ${wholeProgramTimeout} ${sanitizerProperties})
endfunction()

# kelvane_add_unprivileged_test(<Deliverable> <Suite>.<Case> [FROM_A_CLOSED_FOLDER])
# Registers <Deliverable>.<Suite>.<Case>.Unprivileged: the case run by an unprivileged user when CTest runs as
# the superuser, so that a case about permissions, which skips itself for the superuser, still runs there. With
# FROM_A_CLOSED_FOLDER, registered as <Deliverable>.<Suite>.<Case>.UnprivilegedFromAClosedFolder, the program is
# reached through a folder that only its owner may enter, as a build in the superuser's home is.
function(kelvane_add_unprivileged_test deliverable testCase)
  cmake_parse_arguments(ARG "FROM_A_CLOSED_FOLDER" "" "" ${ARGN})
  set(name ${deliverable}.${testCase}.Unprivileged)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RunUnprivileged.cmake)
  set(closedFolderArguments)
  if(ARG_FROM_A_CLOSED_FOLDER)
    set(name ${name}FromAClosedFolder)
    set(closedFolderArguments -DRUN_UNPRIVILEGED=${script})
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/UnprivilegedFromAClosedFolder.cmake)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${deliverable}Tests> -DCASE=${testCase}
            ${closedFolderArguments} -P ${script})
  kelvane_test_timeout(caseTimeout 300)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${caseTimeout})
  if(KELVANE_SANITIZER_TEST_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${KELVANE_SANITIZER_TEST_ENVIRONMENT}")
  endif()
endfunction()

# Runs one case of a test program (-DPROGRAM=, -DCASE=) as an unprivileged user when CTest runs as the
# superuser, whom permission bits do not stop, and as the current user otherwise. The case must run and pass:
# a skip fails.
execute_process(COMMAND id -u OUTPUT_VARIABLE userId OUTPUT_STRIP_TRAILING_WHITESPACE)
set(command "${PROGRAM}" "--gtest_filter=${CASE}")
set(folder "")
set(workingFolder)
if(userId STREQUAL "0")
  # A folder of the user's own, outside the superuser's temporary folder, which may lie where the user cannot
  # enter: their temporary folder and home.
  execute_process(COMMAND mktemp -d -p /tmp OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make a temporary folder")
  endif()
  execute_process(COMMAND chown nobody:nogroup "${folder}")
  # The build may lie where the user cannot enter either (a checkout in the superuser's home): the program runs
  # from a copy in that folder, with the libraries it loads from its own folder and the file naming the sources
  # beside it, as in the build.
  file(REAL_PATH "${PROGRAM}" program)
  get_filename_component(programFolder "${program}" DIRECTORY)
  execute_process(COMMAND ldd "${program}" OUTPUT_VARIABLE loaded RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "cannot list the libraries of ${program}")
  endif()
  string(REGEX MATCHALL "=> [^ \n]+" loaded "${loaded}")
  set(copied "${program}" "${programFolder}/KelvaneSourceFolder")
  foreach(library IN LISTS loaded)
    string(SUBSTRING "${library}" 3 -1 library)
    get_filename_component(libraryFolder "${library}" DIRECTORY)
    file(REAL_PATH "${libraryFolder}" libraryFolder)
    if(libraryFolder STREQUAL programFolder)
      list(APPEND copied "${library}")
    endif()
  endforeach()
  set(copyFolder "${folder}/bin")
  file(COPY ${copied} DESTINATION "${copyFolder}" FOLLOW_SYMLINK_CHAIN)
  get_filename_component(programName "${program}" NAME)
  set(command setpriv --reuid=nobody --regid=nogroup --clear-groups
      env -u XDG_RUNTIME_DIR "TMPDIR=${folder}" "HOME=${folder}" "LD_LIBRARY_PATH=${copyFolder}"
      "${copyFolder}/${programName}" "--gtest_filter=${CASE}")
  set(workingFolder WORKING_DIRECTORY "${folder}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output
                ${workingFolder})
if(folder)
  file(REMOVE_RECURSE "${folder}")
endif()
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the case failed (${result})")
endif()
if(output MATCHES "SKIPPED" OR NOT output MATCHES "\\[  PASSED  \\] 1 test")
  message(FATAL_ERROR "the case did not run")
endif()

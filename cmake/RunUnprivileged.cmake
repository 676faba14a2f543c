# Runs one case of a test program (-DPROGRAM=, -DCASE=) as an unprivileged user when CTest runs as the
# superuser, whom permission bits do not stop, and as the current user otherwise. The case must run and pass:
# a skip fails.
execute_process(COMMAND id -u OUTPUT_VARIABLE userId OUTPUT_STRIP_TRAILING_WHITESPACE)
set(command "${PROGRAM}" "--gtest_filter=${CASE}")
set(folder "")
if(userId STREQUAL "0")
  # The user's own temporary folder and home, as the root's are not theirs to write.
  execute_process(COMMAND mktemp -d OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make a temporary folder")
  endif()
  execute_process(COMMAND chown nobody:nogroup "${folder}")
  set(command setpriv --reuid=nobody --regid=nogroup --clear-groups
      env -u XDG_RUNTIME_DIR "TMPDIR=${folder}" "HOME=${folder}" ${command})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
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

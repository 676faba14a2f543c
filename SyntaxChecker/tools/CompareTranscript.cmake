# Runs the terminal on a command file and compares what it prints with the golden transcript beside it (.out); a
# sanitizer's report on the error stream fails the run too.
string(REGEX REPLACE "\\.in$" ".out" expected_file "${INPUT}")
execute_process(COMMAND ${TERMINAL} INPUT_FILE ${INPUT} OUTPUT_VARIABLE actual ERROR_VARIABLE errors
  RESULT_VARIABLE result TIMEOUT 60)
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "Transcript of ${INPUT} differs (exit ${result}, stderr: ${errors}).\n--- got:\n${actual}\n--- expected:\n${expected}")
endif()
if(errors MATCHES "Sanitizer|runtime error")
  message(FATAL_ERROR "Sanitizer report while running ${INPUT}:\n${errors}")
endif()

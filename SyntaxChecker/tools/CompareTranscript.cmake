# Runs the terminal on a command file and compares what it prints with the golden transcript beside it (.out); a
# sanitizer's report on the error stream fails the run too. Internal errors name the source line that reported them;
# the line number is left out of the comparison so that an edit elsewhere in that source does not fail a transcript.
function(without_source_lines text result)
  string(REGEX REPLACE "(elog_writef - [a-z]+) [0-9]+ " "\\1 <line> " text "${text}")
  string(REGEX REPLACE "(SYS FAIL - from [a-z]+),[0-9]+" "\\1,<line>" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

string(REGEX REPLACE "\\.in$" ".out" expected_file "${INPUT}")
execute_process(COMMAND ${TERMINAL} INPUT_FILE ${INPUT} OUTPUT_VARIABLE actual ERROR_VARIABLE errors
  RESULT_VARIABLE result TIMEOUT 60)
file(READ ${expected_file} expected)
without_source_lines("${actual}" actual)
without_source_lines("${expected}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "Transcript of ${INPUT} differs (exit ${result}, stderr: ${errors}).\n--- got:\n${actual}\n--- expected:\n${expected}")
endif()
if(errors MATCHES "Sanitizer|runtime error")
  message(FATAL_ERROR "Sanitizer report while running ${INPUT}:\n${errors}")
endif()

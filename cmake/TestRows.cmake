# A Qt Test suite as one test per data row, each in a process of its own: for a suite whose rows
# each take long and could run side by side, as those that listen to the program in real time
# with a sound server each. The rows are the suite's own, listed by it (-datatags) as ctest
# starts, so that a row added runs without a word here:
#   add_test_per_row(TARGET [LAUNCHER command...] [PROPERTIES name value...])
# Each test is named TARGET:function:row (TARGET:function for a function without rows) and runs
# through LAUNCHER where given, else as ctest runs the target itself.
function(add_test_per_row target)
  cmake_parse_arguments(PARSE_ARGV 1 rows "" "" "LAUNCHER;PROPERTIES")
  if(NOT rows_LAUNCHER AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(rows_LAUNCHER ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  set(command)
  foreach(part IN LISTS rows_LAUNCHER ITEMS $<TARGET_FILE:${target}>)
    string(APPEND command " [==[${part}]==]")
  endforeach()
  set(properties)
  if(rows_PROPERTIES)
    set(properties "set_tests_properties(\"\${name}\" PROPERTIES")
    foreach(part IN LISTS rows_PROPERTIES)
      string(APPEND properties " [==[${part}]==]")
    endforeach()
    string(APPEND properties ")")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_rows.cmake)
  file(GENERATE OUTPUT ${script} CONTENT "
# Listed without a display, as the rows then run.
execute_process(COMMAND [==[${CMAKE_COMMAND}]==] -E env QT_QPA_PLATFORM=offscreen${command} -datatags
                OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result)
string(REGEX MATCHALL \"[^\\n]+\" lines \"\${listed}\")
set(added 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES \"^[A-Za-z0-9_]+ ([A-Za-z0-9_]+)( (.+))?$\")
    continue()
  endif()
  set(selection \${CMAKE_MATCH_1})
  if(CMAKE_MATCH_3)
    string(APPEND selection \":\${CMAKE_MATCH_3}\")
  endif()
  set(name \"${target}:\${selection}\")
  add_test(\"\${name}\"${command} \"\${selection}\")
  ${properties}
  math(EXPR added \"\${added} + 1\")
endforeach()
# A suite that lists no rows fails where its rows would have run.
if(NOT result EQUAL 0 OR added EQUAL 0)
  set(name ${target})
  add_test(${target}${command})
  ${properties}
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

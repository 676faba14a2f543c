# kelvane_add_include_check()
# Registers the test KelvaneLayers.Includes, which fails on an #include that breaks the layers the link check
# (KelvaneTargetGraph.cmake) holds the targets to; cmake/check_include_layers.py gives the rules and their reasons.
# It is a test and not a refusal at configure time because CMake configures again only when a CMakeLists.txt
# changes, while an include changes with any edit. The check needs each target's sources and links, which only
# CMake knows: they are written here to a file the script reads.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(kelvane_add_include_check)
  _kelvane_collect_targets(${PROJECT_SOURCE_DIR} projectTargets)
  set(text "")
  foreach(target ${projectTargets})
    _kelvane_linked_targets(${target} "${projectTargets}" linkedTargets)
    get_target_property(type ${target} TYPE)
    set(sources "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(sources ${target} SOURCES)
    endif()
    get_target_property(interfaceSources ${target} INTERFACE_SOURCES)
    if(interfaceSources)
      list(APPEND sources ${interfaceSources})
    endif()
    list(FILTER sources EXCLUDE REGEX "^\\$<|-NOTFOUND$")
    get_target_property(folder ${target} SOURCE_DIR)
    string(APPEND text "${target}\t${linkedTargets}\t${sources}\t${folder}\n")
  endforeach()
  set(targetsFile ${CMAKE_BINARY_DIR}/KelvaneIncludeCheckTargets.txt)
  file(WRITE ${targetsFile} "${text}")
  add_test(NAME KelvaneLayers.Includes
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/check_include_layers.py ${PROJECT_SOURCE_DIR}
      ${targetsFile})
  kelvane_test_timeout(timeout 60)
  set_tests_properties(KelvaneLayers.Includes PROPERTIES TIMEOUT ${timeout})
endfunction()

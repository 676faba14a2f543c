# kelvane_add_component(<Name> SOURCES ... [LIBRARIES ...] [NO_REGISTRATION])
# Builds an in-process server: a shared library in the program folder that exports only DllGetClassObject,
# DllCanUnloadNow, DllRegisterServer and DllUnregisterServer. After each build kvregsvr registers it into
# the build's own registry store (${CMAKE_BINARY_DIR}/registry), unless NO_REGISTRATION is given (a
# library built for tests, which register it into stores of their own).
function(kelvane_add_component name)
  cmake_parse_arguments(ARG "NO_REGISTRATION" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE PlatformCom ${ARG_LIBRARIES})
  target_link_options(${name} PRIVATE ${KELVANE_SHARED_LINK_CHECK})
  if(NOT ARG_NO_REGISTRATION)
    set_property(GLOBAL APPEND PROPERTY KELVANE_REGISTERED_COMPONENTS ${name})
    add_dependencies(${name} kvregsvr)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E env KELVANE_REGISTRY=${CMAKE_BINARY_DIR}/registry
              $<TARGET_FILE:kvregsvr> $<TARGET_FILE:${name}>
      COMMENT "Registering ${name} into the build's registry store"
      VERBATIM)
  endif()
endfunction()

# kelvane_write_component_list(): the file names of the components the build registers, one a line, in
# ${CMAKE_BINARY_DIR}/registered-components.txt; ./run.sh refuses to start when one of them does not register.
function(kelvane_write_component_list)
  get_property(components GLOBAL PROPERTY KELVANE_REGISTERED_COMPONENTS)
  set(names)
  foreach(component ${components})
    list(APPEND names "$<TARGET_FILE_NAME:${component}>")
  endforeach()
  list(JOIN names "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/registered-components.txt CONTENT "${content}\n")
endfunction()

# Each target's sources are compiled in batches, one translation unit per batch, so that the headers they share
# (Qt, Coin, GoogleTest) are parsed once per batch instead of once per source: most of a cold build's processor
# time goes there. The sanitizer and fuzz builds compile every source alone, so that their reports name the
# source a fault is in, and so that a source missing an include of its own still fails somewhere.
if(KELVANE_SANITIZE OR KELVANE_FUZZ)
  set(unityBuildDefault OFF)
else()
  set(unityBuildDefault ON)
endif()
option(KELVANE_UNITY_BUILD "Compile each target's sources in batches" ${unityBuildDefault})
if(KELVANE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  # A batch includes its sources, so gcc takes each for a header and warns of every test fixture kept in an
  # anonymous namespace; in a source that namespace is what it should be.
  add_compile_options(-Wno-subobject-linkage)
endif()

# kelvane_keep_out_of_unity_batches(): compiles alone, in every target that compiles it, each source listed in
# cmake/UnityBuildAlone.txt (the list says why).
function(kelvane_keep_out_of_unity_batches)
  if(NOT KELVANE_UNITY_BUILD)
    return()
  endif()
  set(listFile ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/UnityBuildAlone.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listFile})
  file(STRINGS ${listFile} aloneSources REGEX "^[^#]")
  list(TRANSFORM aloneSources PREPEND ${CMAKE_SOURCE_DIR}/)
  _kelvane_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    get_target_property(sourceFolder ${target} SOURCE_DIR)
    foreach(source ${sources})
      get_filename_component(absoluteSource ${source} ABSOLUTE BASE_DIR ${sourceFolder})
      if(absoluteSource IN_LIST aloneSources)
        set_source_files_properties(${absoluteSource} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

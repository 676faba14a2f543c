# Each target's sources are compiled in batches, one translation unit per batch, so that the headers they share
# (Qt, Coin, GoogleTest) are parsed once per batch instead of once per source: most of a cold build's processor
# time goes there. The sanitizer and fuzz builds compile every source alone, so that their reports name the
# source a fault is in, and so that a source missing an include of its own still fails somewhere.
#
# The batches are written here rather than by CMake's own unity build, whose batch files name each source by its
# absolute path: a batch of one clone then never matches the same batch of another in the compiler cache, and a
# fresh clone compiles everything again. Ours name their sources relative to the top of the sources, which every
# target has as an include folder.
if(KELVANE_SANITIZE OR KELVANE_FUZZ)
  set(unityBuildDefault OFF)
else()
  set(unityBuildDefault ON)
endif()
option(KELVANE_UNITY_BUILD "Compile each target's sources in batches" ${unityBuildDefault})
set(KELVANE_UNITY_BATCH_SIZE 16)
if(KELVANE_UNITY_BUILD)
  # A batch includes its sources, so gcc takes each for a header and warns of every test fixture kept in an
  # anonymous namespace; in a source that namespace is what it should be.
  add_compile_options(-Wno-subobject-linkage)
endif()

# A source a batch may take: one of the project's own C++ sources, not one made by the build, not listed in
# cmake/UnityBuildAlone.txt (the list says why), and without flags of its own (a batch has only one set).
function(_kelvane_batchable source target aloneSources resultVariable)
  set(${resultVariable} FALSE PARENT_SCOPE)
  if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source IN_LIST aloneSources)
    return()
  endif()
  string(FIND "${source}" "${CMAKE_BINARY_DIR}/" inBuildFolder)
  string(FIND "${source}" "${CMAKE_SOURCE_DIR}/" inSources)
  if(inBuildFolder EQUAL 0 OR NOT inSources EQUAL 0)
    return()
  endif()
  foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  set(${resultVariable} TRUE PARENT_SCOPE)
endfunction()

# Writes a batch only when its text changed, so that a new configuration does not rebuild it.
function(_kelvane_write_batch batchFile sources codeBeforeEachSource)
  set(text "// Made by the build: a batch of sources compiled as one.\n")
  foreach(source ${sources})
    file(RELATIVE_PATH relativeSource ${CMAKE_SOURCE_DIR} ${source})
    if(codeBeforeEachSource)
      string(APPEND text "${codeBeforeEachSource}\n")
    endif()
    string(APPEND text "#include \"${relativeSource}\"\n")
  endforeach()
  set(oldText "")
  if(EXISTS ${batchFile})
    file(READ ${batchFile} oldText)
  endif()
  if(NOT oldText STREQUAL text)
    file(WRITE ${batchFile} "${text}")
  endif()
endfunction()

function(_kelvane_batch_target_sources target aloneSources)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()
  get_target_property(sourceFolder ${target} SOURCE_DIR)
  set(batchable "")
  foreach(source ${sources})
    if(source MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(absoluteSource ${source} ABSOLUTE BASE_DIR ${sourceFolder})
    _kelvane_batchable(${absoluteSource} ${target} "${aloneSources}" takesIt)
    if(takesIt)
      list(APPEND batchable ${absoluteSource})
    endif()
  endforeach()
  list(LENGTH batchable count)
  if(count EQUAL 0)
    return()
  endif()
  # The scene's sources need the Win32 types before Coin's TRUE and FALSE; a target says so in CMake's own
  # property for that.
  get_target_property(codeBeforeEachSource ${target} UNITY_BUILD_CODE_BEFORE_INCLUDE)
  set(batchIndex 0)
  while(batchable)
    list(SUBLIST batchable 0 ${KELVANE_UNITY_BATCH_SIZE} batch)
    list(LENGTH batchable left)
    if(left GREATER KELVANE_UNITY_BATCH_SIZE)
      list(SUBLIST batchable ${KELVANE_UNITY_BATCH_SIZE} -1 batchable)
    else()
      set(batchable "")
    endif()
    set(batchFile ${CMAKE_BINARY_DIR}/batches/${target}/batch_${batchIndex}.cpp)
    _kelvane_write_batch(${batchFile} "${batch}" "${codeBeforeEachSource}")
    # Every target of a folder that compiles a source batches it, so marking it once for the folder is right
    # for each of them.
    set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batchFile})
    math(EXPR batchIndex "${batchIndex} + 1")
  endwhile()
endfunction()

# kelvane_batch_sources(): puts the sources of every target of the project into batches.
function(kelvane_batch_sources)
  if(NOT KELVANE_UNITY_BUILD)
    return()
  endif()
  set(listFile ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/UnityBuildAlone.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listFile})
  file(STRINGS ${listFile} aloneSources REGEX "^[^#]")
  list(TRANSFORM aloneSources PREPEND ${CMAKE_SOURCE_DIR}/)
  _kelvane_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    _kelvane_batch_target_sources(${target} "${aloneSources}")
  endforeach()
endfunction()

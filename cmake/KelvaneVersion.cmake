# kelvane_add_version_record(<target>)
# Builds the suite's version record into the target (see Shared/Language/VersionRecord.h): FileVersion,
# ProductVersion, ProductName and OriginalFilename, read by language loading and by the file information.
# The top-level CMakeLists.txt gives it to every executable and library with kelvane_add_version_records.
set(KELVANE_FILE_VERSION "${PROJECT_VERSION}.0" CACHE INTERNAL "The FileVersion of every binary of the suite")

function(kelvane_add_version_record target)
  get_target_property(present ${target} KELVANE_VERSION_RECORD)
  if(present)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.cpp)
  # The batches (cmake/KelvaneUnityBuild.cmake) take the record in with the target's own sources.
  set_target_properties(${target} PROPERTIES KELVANE_VERSION_RECORD ${source})
  set(record "")
  foreach(text FileVersion ${KELVANE_FILE_VERSION} ProductVersion ${KELVANE_FILE_VERSION}
               ProductName "Kelvane for Linux" OriginalFilename "$<TARGET_FILE_NAME:${target}>")
    # Separate literals, so that no digit after a zero continues its escape.
    string(APPEND record "\"${text}\" \"\\0\" ")
  endforeach()
  file(GENERATE OUTPUT ${source} CONTENT
"// Generated: the version record of ${target}.
namespace {
[[gnu::used, gnu::section(\".kelvane_version\")]] const char versionRecord[] = ${record};
}
")
  target_sources(${target} PRIVATE ${source})
endfunction()

# kelvane_add_version_records(<folder>)
# Gives every executable and shared library defined in the folder and below it its version record.
function(kelvane_add_version_records folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT imported)
      kelvane_add_version_record(${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    kelvane_add_version_records(${subfolder})
  endforeach()
endfunction()

# kelvane_add_translation(<target> <ts file> <qm file>)
# Compiles a translation source into the translation file a module loads, as part of <target>.
find_program(KELVANE_LRELEASE NAMES lrelease PATHS /usr/lib/qt5/bin NO_DEFAULT_PATH)
find_program(KELVANE_LRELEASE NAMES lrelease-qt5 lrelease)

function(kelvane_add_translation target ts qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${KELVANE_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling the translation ${qm}"
    VERBATIM)
  target_sources(${target} PRIVATE ${qm})
endfunction()

# kelvane_add_test_translations(<test target> <module>)
# Makes the two German translations a module's language tests load from tests/data/<module>_deu.ts.in: one
# carrying this build's file version (<module>_deu_same.qm) and one of another build (<module>_deu_other.qm),
# in the binary folder that KELVANE_TRANSLATIONS names to the tests.
function(kelvane_add_test_translations target module)
  foreach(build same other)
    if(build STREQUAL "same")
      set(TRANSLATION_VERSION ${KELVANE_FILE_VERSION})
    else()
      set(TRANSLATION_VERSION 0.0.0.1)
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${module}_deu_${build}.ts)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/tests/data/${module}_deu.ts.in ${source} @ONLY)
    kelvane_add_translation(${target} ${source} ${CMAKE_CURRENT_BINARY_DIR}/${module}_deu_${build}.qm)
  endforeach()
  kelvane_in_build(translations ${CMAKE_CURRENT_BINARY_DIR})
  target_compile_definitions(${target} PRIVATE KELVANE_TRANSLATIONS="${translations}")
endfunction()

# One static library per src/ folder. Sources are collected from the folder so that
# adding a file needs no edit here; dependencies point down only.
# WINDOWS marks a library of windows and their event handling (the editor, the Viewer's forms, the
# installer): it compiles at -Og, which halves its compile time, while the picture,
# sound and page code below it keeps -O2. Nothing in those windows runs long enough to show the
# difference; their optimisation was a third of the clean build.
function(quorelle_library name)
  cmake_parse_arguments(ARG "WINDOWS" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # A folder without code yet still takes its place in the dependency chain.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
  # A warning stops the build where it is written; the test programs keep the compiler's defaults.
  target_compile_options(${name} PRIVATE -Wall -Wextra -Werror)
  if(ARG_WINDOWS AND NOT QUORELLE_ASAN)
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
    # A precompiled header is used only with the optimisation it was made with.
    quorelle_precompile_qt(${name} window_library)
  else()
    quorelle_precompile_qt(${name} library)
  endif()
  quorelle_unity(${name})
endfunction()

# Sources are compiled in batches, each batch as one unit, so that the headers and the
# templates every file instantiates are compiled once per batch instead of once per file.
# Names inside an anonymous namespace or declared static must therefore be unique in their
# library or test program; configure with -DQUORELLE_UNITY=OFF to compile file by file.
option(QUORELLE_UNITY "Compile each library and test program in batches of sources" ON)
# Sixteen: a batch of sixteen costs about three quarters of two batches of eight, as the shared
# headers and the inline code they bring are compiled once, and the largest library and test
# program still make ten or more batches for an eight-core machine.
set(QUORELLE_UNITY_BATCH 16 CACHE STRING "Sources per batch of a unity build")
function(quorelle_unity target)
  if(QUORELLE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORELLE_UNITY_BATCH})
    # A source read into a batch counts as a header, so a class of its own with a member of a
    # file-local type would be reported although the file is still compiled once.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Whether a target reaches another (a Qt module, say) through its own libraries.
function(quorelle_reaches target wanted out)
  set(todo ${target})
  set(seen)
  set(found FALSE)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL wanted)
      set(found TRUE)
      break()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS libs ilibs)
      if(l AND NOT l MATCHES "NOTFOUND|^\\$<")
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Precompiled Qt headers keep a clean CI build short. The header is compiled once per kind of
# target (library or program) and reused by the others of that kind, which compile with the same
# flags (GoogleTest's definitions and the test programs' optimisation count too). Only targets that
# reach the widgets get one: compiling the header costs 12 to 17 s, which the parse of QtWidgets
# saved in every batch repays, while a Core or Gui batch parses its few Qt classes in under a second.
function(quorelle_precompile_qt target role)
  quorelle_reaches(${target} Qt6::Widgets widgets)
  if(NOT widgets)
    return()
  endif()
  quorelle_reaches(${target} GTest::gtest gtest)
  set(headers <QtCore/QtCore> <QtWidgets/QtWidgets>)
  set(kind widgets)
  if(gtest)
    # Every test file includes GoogleTest; parsed once per target instead of once per batch.
    list(APPEND headers <gtest/gtest.h>)
    string(APPEND kind _gtest)
  endif()
  get_property(owner GLOBAL PROPERTY QUORELLE_PCH_${role}_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY QUORELLE_PCH_${role}_${kind} ${target})
  endif()
endfunction()

# One test program per src/ folder: every *.cpp under tests/<dir> goes into it, or the SOURCES
# named (relative to tests/) for a program that runs a few tests in a build of its own.
function(quorelle_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUORELLE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    QUORELLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORELLE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Test code is short-lived glue around the libraries, which keep their optimisation; optimising it
  # was most of the clean build's compile time while the tests spend their time in the libraries
  # and in Qt. The programs' precompiled header is compiled with these flags too.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0>)
  # A program of a few named sources (the sanitizer build's learner's sessions) parses the Qt
  # classes it uses in less time than the precompiled header takes to make, and that header
  # would be the last step before it links.
  if(NOT ARG_SOURCES)
    quorelle_precompile_qt(${name} program)
  endif()
  quorelle_unity(${name})
  # One ctest entry per test suite, listed from the program once it is linked.
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>" -D "TEST_PROGRAM=${name}"
            -D "CTEST_FILE=${suites_file}" -D TIMEOUT=180
            -D "COST_FILE=${PROJECT_BINARY_DIR}/Testing/Temporary/CTestCostData.txt"
            -D "SHIPPED_COST_FILE=${PROJECT_SOURCE_DIR}/tests/suite-times.txt"
            -D "TEMP_ROOT=${QUORELLE_TEST_TEMP_ROOT}"
            -P "${PROJECT_SOURCE_DIR}/cmake/QuorelleTestSuites.cmake"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "else()\n"
    "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, so that a new
# engine or game folder only needs its own CMakeLists.txt.
function(glubbara_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND EXISTS "${entry}/CMakeLists.txt")
      add_subdirectory("${entry}")
    endif()
  endforeach()
endfunction()

# glubbara_library(NAME SOURCES... [LIBS ...]): a static library of one folder.
function(glubbara_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  # Listed for the layering test (tests/build), which checks what each library includes.
  set_property(GLOBAL APPEND PROPERTY GLUBBARA_LIBRARIES ${name})
endfunction()

# glubbara_test(NAME SOURCES... [LIBS ...] [PROPERTIES ...]): a GoogleTest executable registered
# with CTest; PROPERTIES (name value pairs) go to every test it holds.
function(glubbara_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT ARG_SOURCES)
    # A test folder still being written; say so rather than fail the whole configure.
    message(WARNING "${name}: no test sources yet, not built")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GLUBBARA_CONTENT_DIR="${GLUBBARA_CONTENT_DIR}"
    GLUBBARA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    # One variable per property: discovery writes a list value out as separate arguments.
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
    ENVIRONMENT_MODIFICATION "GLUBBARA_CONTENT_DIR=set:${GLUBBARA_CONTENT_DIR}"
    ${ARG_PROPERTIES})
endfunction()

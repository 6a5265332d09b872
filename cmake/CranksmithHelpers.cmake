# Small helpers shared by every folder's CMakeLists.

# cs_core_library(NAME SOURCES ... DEPS ...): a toolkit-free static library of the core.
function(cs_core_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # Position independent, so the help and print module (a shared library) can link the rooms its
  # windows use; the Qt libraries are built so already.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# cs_ui_library(NAME SOURCES ... DEPS ...): a Qt static library of the window program.
function(cs_ui_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# Test programs are named test_<folder under tests/>, with _<what> added for a second program of
# the same folder: test_engine, test_engine_allocations, test_ui_main_program.
function(cs_check_test_name name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT name MATCHES "^test_${folder}(_[a-z0-9_]+)?$")
    message(FATAL_ERROR "test program ${name} in tests/${folder}: name it test_${folder} or test_${folder}_<what>")
  endif()
endfunction()

# cs_test(NAME SOURCES ... LIBS ...): a core GoogleTest suite (no display needed).
function(cs_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  cs_check_test_name(${name})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# cs_gui_test(NAME SOURCES ... LIBS ... [OFFSCREEN]): a GUI suite. It runs on the X server
# named by DISPLAY (scripts/test starts Xvfb with openbox); OFFSCREEN runs it on Qt's offscreen
# platform instead. tests/support/gui_main.cpp creates the QApplication after GoogleTest's set-up.
function(cs_gui_test name)
  cmake_parse_arguments(A "OFFSCREEN" "" "SOURCES;LIBS" ${ARGN})
  cs_check_test_name(${name})
  add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/gui_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${A_LIBS} Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  if(A_OFFSCREEN)
    set(env "QT_QPA_PLATFORM=offscreen")
  else()
    set(env "QT_QPA_PLATFORM=xcb")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" RUN_SERIAL TRUE)
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt, but those named in
# the list CRANKSMITH_SKIP_DIRS (for partial developer builds) and, when the GUI is not built,
# those named ui_*.
macro(cs_add_subfolders)
  file(GLOB _cs_children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _cs_children)
  foreach(_cs_child ${_cs_children})
    get_filename_component(_cs_name ${_cs_child} NAME)
    if(IS_DIRECTORY ${_cs_child} AND EXISTS ${_cs_child}/CMakeLists.txt
       AND NOT _cs_name IN_LIST CRANKSMITH_SKIP_DIRS
       AND (CRANKSMITH_BUILD_GUI OR NOT _cs_name MATCHES "^ui_"))
      add_subdirectory(${_cs_child})
    endif()
  endforeach()
endmacro()

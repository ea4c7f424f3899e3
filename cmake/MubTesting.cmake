# Test helpers shared by every module.
#
#   mub_add_gtest(NAME n SOURCES a.cpp ... LIBS lib ... [DISPLAY])
#     A GoogleTest executable. DISPLAY runs it under its own Xvfb in a scratch
#     folder holding PYM.dat (see tests/support/run-with-display).
#
#   mub_add_fuzz_replay(NAME n ARGS corpus ...)
#     Replays a fuzz target's seeds and found inputs through its entry n.
#
#   mub_add_e2e(NAME n SCRIPT cases/x.py [EXCLUSIVE])
#     An end-to-end case: the real game under Xvfb, driven with xdotool.
#     EXCLUSIVE: no other game runs beside it (it times what it sees).

set(MUB_TEST_SUPPORT ${CMAKE_SOURCE_DIR}/tests/support)
set(MUB_GAME_DIR ${CMAKE_BINARY_DIR}/game)

# Test helpers every module's tests share (tests/support/cpp): log lines read
# back, the toolkit's test screen and pixel reads. It comes first on each
# test's link line, so what a helper calls in the game's libraries is found
# there, and a test that uses no helper of a library does not need it.
file(GLOB MUB_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${MUB_TEST_SUPPORT}/cpp/*.cpp)
add_library(mub_testsupport STATIC ${MUB_TEST_SUPPORT_SOURCES})
target_link_libraries(mub_testsupport PUBLIC mub_system)

function(mub_add_gtest)
  cmake_parse_arguments(T "DISPLAY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE mub_testsupport ${T_LIBS} GTest::gtest GTest::gtest_main mub_system)
  if(T_DISPLAY)
    add_test(NAME ${T_NAME}
             COMMAND ${MUB_TEST_SUPPORT}/run-with-display $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES
      ENVIRONMENT "MUB_GAME_DIR=${MUB_GAME_DIR};MUB_TEST_SUPPORT=${MUB_TEST_SUPPORT}"
      LABELS screen
      TIMEOUT 300)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
      ENVIRONMENT "MUB_GAME_DIR=${MUB_GAME_DIR};MUB_TEST_SUPPORT=${MUB_TEST_SUPPORT}"
      LABELS unit
      TIMEOUT 300)
  endif()
endfunction()

function(mub_add_fuzz_replay)
  cmake_parse_arguments(T "" "NAME" "ARGS" ${ARGN})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
  set_tests_properties(${T_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# Games run side by side in lanes, one game a lane; the cases hold on a busy
# machine. A case that times what the player sees (EXCLUSIVE) holds every
# lane, so no other game runs beside it.
set(MUB_E2E_LANES 3)

function(mub_add_e2e)
  cmake_parse_arguments(T "EXCLUSIVE" "NAME;SCRIPT" "" ${ARGN})
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(cases GLOBAL PROPERTY MUB_E2E_CASES)
  if(NOT cases)
    set(cases 0)
  endif()
  math(EXPR lane "${cases} % ${MUB_E2E_LANES}")
  math(EXPR cases "${cases} + 1")
  set_property(GLOBAL PROPERTY MUB_E2E_CASES ${cases})
  set(locks mub_e2e_lane${lane})
  if(T_EXCLUSIVE)
    set(locks "")
    math(EXPR last "${MUB_E2E_LANES} - 1")
    foreach(i RANGE ${last})
      list(APPEND locks mub_e2e_lane${i})
    endforeach()
  endif()
  add_test(NAME e2e_${T_NAME}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/${T_SCRIPT})
  set_tests_properties(e2e_${T_NAME} PROPERTIES
    ENVIRONMENT "MUB_GAME_DIR=${MUB_GAME_DIR};MUB_GAME_EXE=$<TARGET_FILE:mub3d>;MUB_CLOSE_WINDOW=$<TARGET_FILE:mub_close_window>;MUB_FRAME_STEP_LIB=$<TARGET_FILE:mub_frame_step>;MUB_TEST_SUPPORT=${MUB_TEST_SUPPORT};PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e"
    RESOURCE_LOCK "${locks}"
    LABELS e2e
    TIMEOUT 300)
endfunction()

#   mub_module(name LIBS lib ... [TESTLIBS lib ...])
#     The folder's static library from every *.cpp in it. Each
#     tests/*_tests.cpp becomes a headless test, each tests/*_gltests.cpp a
#     test under Xvfb; tests/support_*.cpp are linked into all of them.
function(mub_module NAME)
  cmake_parse_arguments(M "" "" "LIBS;TESTLIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    # A module whose first file has not landed yet.
    add_library(${NAME} INTERFACE)
    target_link_libraries(${NAME} INTERFACE ${M_LIBS} mub_system)
  else()
    add_library(${NAME} STATIC ${srcs})
    target_link_libraries(${NAME} PUBLIC ${M_LIBS} mub_system)
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/support_*.cpp)
  file(GLOB headless CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_tests.cpp)
  file(GLOB onscreen CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_gltests.cpp)
  foreach(t ${headless})
    get_filename_component(base ${t} NAME_WE)
    mub_add_gtest(NAME ${NAME}_${base} SOURCES ${t} ${support} LIBS ${NAME} ${M_TESTLIBS})
  endforeach()
  foreach(t ${onscreen})
    get_filename_component(base ${t} NAME_WE)
    mub_add_gtest(NAME ${NAME}_${base} SOURCES ${t} ${support} LIBS ${NAME} ${M_TESTLIBS} DISPLAY)
  endforeach()
endfunction()

# One library per source folder: every .cpp/.h below it belongs to it, so adding a
# file needs no CMake edit.
set(VELMAR_WARNINGS -Wall -Wextra)
set(VELMAR_PCH <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QStringList>
               <vector> <memory> <functional> <optional>)

# Every library shares one precompiled header and every test binary another: a header per
# target took some 170 MB each, enough to fill a small disk. The hosts see only Qt Core: a
# header built with another module's marker macro defined is refused where that macro is not.
add_library(velmar_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(velmar_pch PRIVATE Qt6::Core)
target_compile_options(velmar_pch PRIVATE ${VELMAR_WARNINGS} -Winvalid-pch)
target_precompile_headers(velmar_pch PRIVATE ${VELMAR_PCH})
add_library(velmar_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(velmar_test_pch PRIVATE Qt6::Core GTest::gtest)
target_compile_options(velmar_test_pch PRIVATE ${VELMAR_WARNINGS} -Winvalid-pch)
target_precompile_headers(velmar_test_pch PRIVATE ${VELMAR_PCH} <gtest/gtest.h>)
set_target_properties(velmar_pch velmar_test_pch PROPERTIES AUTOMOC OFF)

function(velmar_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${VELMAR_WARNINGS} -Winvalid-pch)
  target_precompile_headers(${name} REUSE_FROM velmar_pch)
endfunction()

# One test binary per folder under tests/.
function(velmar_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE velmar_testkit ${ARG_DEPS})
  target_compile_options(${target} PRIVATE ${VELMAR_WARNINGS} -Winvalid-pch)
  target_precompile_headers(${target} REUSE_FROM velmar_test_pch)
  # Parameter dumps would put pointer bytes into test names, which then differ run to run.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# One library per source folder: every .cpp/.h below it belongs to it, so adding a
# file needs no CMake edit.
set(VELMAR_WARNINGS -Wall -Wextra)
set(VELMAR_PCH <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QStringList>
               <vector> <memory> <functional> <optional>)

# Libraries share two precompiled headers (Qt Core alone, and the widgets) and test binaries a
# third: a header per target took some 170 MB each, enough to fill a small disk. A host links
# the Qt modules that every user of its header links too, no more: a header built with a
# module's marker macro defined is refused where that macro is not.
set(VELMAR_WIDGETS_PCH ${VELMAR_PCH} <QtWidgets/QWidget> <QtWidgets/QDialog>
                       <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
                       <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QTreeWidget>
                       <QtWidgets/QTableWidget> <QtWidgets/QApplication>)
add_library(velmar_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(velmar_pch PRIVATE Qt6::Core)
target_precompile_headers(velmar_pch PRIVATE ${VELMAR_PCH})
add_library(velmar_widgets_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(velmar_widgets_pch PRIVATE Qt6::Widgets Qt6::Sql)
target_precompile_headers(velmar_widgets_pch PRIVATE ${VELMAR_WIDGETS_PCH})
add_library(velmar_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(velmar_test_pch PRIVATE Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Test
                      GTest::gtest)
target_precompile_headers(velmar_test_pch PRIVATE ${VELMAR_WIDGETS_PCH} <QtTest/QTest>
                          <gtest/gtest.h>)
foreach(host velmar_pch velmar_widgets_pch velmar_test_pch)
  target_compile_options(${host} PRIVATE ${VELMAR_WARNINGS} -Winvalid-pch)
  set_target_properties(${host} PROPERTIES AUTOMOC OFF)
endforeach()

# CORE: the library uses no widgets, so it takes the Qt Core header.
function(velmar_library name folder)
  cmake_parse_arguments(ARG "CORE" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${VELMAR_WARNINGS} -Winvalid-pch)
  if(ARG_CORE)
    target_precompile_headers(${name} REUSE_FROM velmar_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM velmar_widgets_pch)
  endif()
endfunction()

# The socket folder of the test server the "postgresql" tests start.
set(VELMAR_TEST_PGHOST ${CMAKE_BINARY_DIR}/pg-test)

# One test binary per folder under tests/. X11: the tests press keys in shown, active windows;
# they run one at a time, labelled "x11", under the X server scripts/test starts. BOTH_ENGINES:
# the tests run on data folders (label "sqlite") and again, named "pg.<test>", on the test
# server (label "postgresql"), but for the tests PG_PENDING names (gtest patterns): what does
# not run on the server yet. X11 with ON_SERVER: the windows' tests run on the test server only,
# named "pg.<test>". FILL_FREED: glibc overwrites memory as it is freed, its per-thread cache (which
# keeps a freed block's text as it was) off, so that a read of freed memory reads other bytes and
# fails its test in the normal build, where a sanitizer would take a second build.
function(velmar_test folder)
  cmake_parse_arguments(ARG "X11;BOTH_ENGINES;ON_SERVER;FILL_FREED" "" "DEPS;PG_PENDING" ${ARGN})
  set(freed "")
  if(ARG_FILL_FREED)
    set(freed ENVIRONMENT_MODIFICATION
              "GLIBC_TUNABLES=set:glibc.malloc.tcache_count=0:glibc.malloc.perturb=165")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE velmar_testkit ${ARG_DEPS})
  target_compile_options(${target} PRIVATE ${VELMAR_WARNINGS} -Winvalid-pch)
  target_precompile_headers(${target} REUSE_FROM velmar_test_pch)
  # Parameter dumps would put pointer bytes into test names, which then differ run to run. Listing
  # the tests of a large binary on a loaded machine can take longer than the default 5 s.
  if(ARG_X11 AND ARG_ON_SERVER)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES TEST_PREFIX "pg."
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb"
                                    ENVIRONMENT_MODIFICATION "VELMAR_TEST_ENGINE=set:postgresql"
                                    LABELS x11 RESOURCE_LOCK x11_display FIXTURES_REQUIRED pg_server)
  elseif(ARG_X11)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" LABELS x11
                                    RESOURCE_LOCK x11_display)
  elseif(ARG_BOTH_ENGINES)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS sqlite ${freed})
    set(pending "")
    if(ARG_PG_PENDING)
      list(JOIN ARG_PG_PENDING ":" pending)
      set(pending "-${pending}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES TEST_PREFIX "pg."
                         TEST_LIST ${target}_PG_TESTS TEST_FILTER "${pending}"
                         PROPERTIES ENVIRONMENT "VELMAR_TEST_ENGINE=postgresql"
                                    LABELS postgresql FIXTURES_REQUIRED pg_server ${freed})
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

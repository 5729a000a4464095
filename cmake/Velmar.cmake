# One library per source folder: every .cpp/.h below it belongs to it, so adding a
# file needs no CMake edit.
set(VELMAR_WARNINGS -Wall -Wextra)
set(VELMAR_PCH <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QStringList>
               <vector> <memory> <functional> <optional>)

function(velmar_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${VELMAR_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${VELMAR_PCH})
endfunction()

# One test binary per folder under tests/.
function(velmar_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE velmar_testkit ${ARG_DEPS})
  target_compile_options(${target} PRIVATE ${VELMAR_WARNINGS})
  target_precompile_headers(${target} PRIVATE ${VELMAR_PCH} <gtest/gtest.h>)
  # Parameter dumps would put pointer bytes into test names, which then differ run to run.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

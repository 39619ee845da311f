# Dialogs in front of the tool windows that stay in front: only a real X server with a window
# manager decides stacking and focus. run_under_wm.sh starts Xvfb and openbox and skips the test
# without them; the test reads the window manager's view through xcb.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(XCB QUIET IMPORTED_TARGET xcb)
endif()
if(NOT XCB_FOUND)
  message(STATUS "ui/qt/qt_stacking_test: no xcb development files, not built")
  return()
endif()
add_executable(test_ui_qt_qt_stacking_test ui/qt/qt_stacking_test.cpp)
target_include_directories(test_ui_qt_qt_stacking_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_ui_qt_qt_stacking_test PRIVATE pug_program pug_qt PkgConfig::XCB
                      GTest::gtest GTest::gtest_main)
add_test(NAME x11.dialog_stacking
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/ui/qt/run_under_wm.sh
                 $<TARGET_FILE:test_ui_qt_qt_stacking_test>)
set_tests_properties(x11.dialog_stacking PROPERTIES LABELS "gui;x11" SKIP_RETURN_CODE 77
                     ENVIRONMENT QT_QPA_PLATFORM=xcb TIMEOUT 300)

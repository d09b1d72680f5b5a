# Start-up of the window program: from process start to the main window
# painted on the demo data, against a bare Qt window started the same way.
add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/bench_bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE Qt6::Widgets)

add_executable(bench_app ${CMAKE_CURRENT_LIST_DIR}/bench_app.cpp)
target_link_libraries(bench_app PRIVATE benchmark::benchmark)
add_dependencies(bench_app zorel zorel-cli bench_bare_window)
target_compile_definitions(bench_app PRIVATE
  ZOREL_BIN="$<TARGET_FILE:zorel>"
  ZOREL_CLI_BIN="$<TARGET_FILE:zorel-cli>"
  BARE_WINDOW_BIN="$<TARGET_FILE:bench_bare_window>"
  ZOREL_SOURCE="${CMAKE_CURRENT_LIST_DIR}/..")

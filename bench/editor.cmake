# Plan editor widget: repaint after zoom and scroll, drag of one object, on a
# drawing of 100,000 objects.
add_executable(bench_editor ${CMAKE_CURRENT_LIST_DIR}/bench_editor.cpp)
target_link_libraries(bench_editor PRIVATE zorel_app Qt6::Widgets benchmark::benchmark)

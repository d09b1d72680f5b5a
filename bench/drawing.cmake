# Drawing layer: save and load of a large drawing, and painting it whole.
add_executable(bench_drawing ${CMAKE_CURRENT_LIST_DIR}/bench_drawing.cpp)
target_link_libraries(bench_drawing PRIVATE zorel_drawing_render benchmark::benchmark)

add_executable(bench_plan ${CMAKE_CURRENT_LIST_DIR}/bench_plan.cpp)
target_link_libraries(bench_plan PRIVATE zorel_session benchmark::benchmark)

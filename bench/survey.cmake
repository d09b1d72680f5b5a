add_executable(bench_survey ${CMAKE_CURRENT_LIST_DIR}/bench_survey.cpp)
target_link_libraries(bench_survey PRIVATE zorel_survey benchmark::benchmark)

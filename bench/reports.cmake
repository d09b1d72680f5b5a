# Report benchmarks: the summary table of a large case written as PDF, and
# the time per page of long documents.
add_executable(bench_reports ${CMAKE_CURRENT_LIST_DIR}/bench_reports.cpp)
target_link_libraries(bench_reports PRIVATE zorel_session zorel_reports benchmark::benchmark)

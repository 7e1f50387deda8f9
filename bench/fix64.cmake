tarvane_bench(fix64_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/fix64_bench.cpp LIBS tarvane_platform)

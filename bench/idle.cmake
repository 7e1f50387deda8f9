# The idle PVE reward over long absences on the shipped wave rows: the cost of one calculation,
# as the lobby's idle windows run it at every refresh.
if(TARGET tarvane_battle_harness)
  tarvane_bench(idle_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/idle_bench.cpp LIBS tarvane_battle_harness)
  target_compile_definitions(idle_bench PRIVATE TARVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()

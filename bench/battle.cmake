# The battle simulation over the stored robot battle: logic frames per second with the live unit
# count, and the cost of the per-frame state hash.
if(TARGET tarvane_battle_harness)
  tarvane_bench(battle_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_bench.cpp LIBS tarvane_battle_harness)
  target_compile_definitions(battle_bench PRIVATE TARVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()

# Writing the busiest states of the stored battles with our message classes and with the stock
# protocol-buffers classes (the state hash writes one every frame).
if(TARGET tarvane_stock_schemas AND TARGET tarvane_battle_harness)
  tarvane_bench(proto_battle_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/proto/BattleStateWriteBench.cpp
                LIBS tarvane_battle_harness tarvane_stock_schemas)
  target_compile_definitions(proto_battle_bench PRIVATE TARVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()

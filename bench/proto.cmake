# Our message classes against the stock protocol-buffers classes on the same content.
set(proto_bench_schemas Common BattleConfig BattleLevel Battle)
set(proto_bench_ready TRUE)
foreach(schema ${proto_bench_schemas})
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/schemas/${schema}.proto)
    set(proto_bench_ready FALSE)
  endif()
endforeach()

if(proto_bench_ready)
  find_package(Protobuf REQUIRED)
  set(stock_dir ${CMAKE_BINARY_DIR}/generated_stock)
  file(MAKE_DIRECTORY ${stock_dir})
  set(stock_sources)
  set(stock_inputs)
  set(stock_files)
  foreach(schema ${proto_bench_schemas})
    list(APPEND stock_sources ${stock_dir}/${schema}.pb.cc)
    list(APPEND stock_outputs ${stock_dir}/${schema}.pb.cc ${stock_dir}/${schema}.pb.h)
    list(APPEND stock_inputs ${CMAKE_SOURCE_DIR}/schemas/${schema}.proto)
    list(APPEND stock_files ${schema}.proto)
  endforeach()
  add_custom_command(
    OUTPUT ${stock_outputs}
    COMMAND ${Protobuf_PROTOC_EXECUTABLE} --cpp_out=${stock_dir} --proto_path=${CMAKE_SOURCE_DIR}/schemas ${stock_files}
    DEPENDS ${stock_inputs}
    COMMENT "Generating stock classes for the message benchmark"
    VERBATIM)
  add_library(tarvane_stock_schemas STATIC ${stock_sources})
  target_include_directories(tarvane_stock_schemas PUBLIC ${stock_dir})
  target_link_libraries(tarvane_stock_schemas PUBLIC protobuf::libprotobuf)
  target_compile_options(tarvane_stock_schemas PRIVATE -w)

  tarvane_bench(proto_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/proto/ProtoBench.cpp
                LIBS tarvane_schemas tarvane_stock_schemas)
endif()

# One libFuzzer program per reader of outside input (make fuzz). Built with clang into a
# folder of its own, with AddressSanitizer and UBSan, from the layers the readers need.
foreach(target stored_hero stored_item stored_fight content_file automation_line page_record)
  add_executable(${target}_fuzz ${CMAKE_SOURCE_DIR}/fuzz/${target}_fuzz.cpp)
  target_link_libraries(${target}_fuzz PRIVATE ashen_screens ashen_headless)
  target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${target}_fuzz PRIVATE
    ASHEN_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
endforeach()

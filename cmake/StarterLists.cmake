# The starter department and area files (one department, one area), written by
# kdwlists with the planner's own list code. The staged program directory gets
# them only when it has none, so lists edited while trying the planner stay.

add_executable(kdwlists ${CMAKE_SOURCE_DIR}/src/main/kdwlists.cpp)
target_compile_options(kdwlists PRIVATE ${KORDAVIN_WARNINGS})
target_link_libraries(kdwlists PRIVATE kordavin_master_data)

add_custom_target(kordavin_starter_lists ALL
    COMMAND kdwlists --keep ${KORDAVIN_STAGE_DIR}
    COMMENT "Starter lists PLAN.ABT and PLAN.BER where the staged directory has none"
    VERBATIM)

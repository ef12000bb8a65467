# The country calendars, built from their readable sources by kdwcalgen with the
# program's own calendar code, and D_KAL.DK3 as the planner's active calendar
# (a byte copy of the German one, as setup would make it).
add_executable(kdwcalgen ${CMAKE_SOURCE_DIR}/src/main/kdwcalgen.cpp)
target_compile_options(kdwcalgen PRIVATE ${KORDAVIN_WARNINGS})
target_link_libraries(kdwcalgen PRIVATE kordavin_calendar)

set(kordavin_calendar_sources ${CMAKE_SOURCE_DIR}/src/resources/calendars)
set(kordavin_calendar_files)
foreach(pair "germany;D_BRDKAL.DK3" "austria;D_AKAL.DK3" "switzerland;D_CHKAL.DK3")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(
        OUTPUT ${KORDAVIN_STAGE_DIR}/${target}
        COMMAND kdwcalgen ${kordavin_calendar_sources}/${source}.txt ${KORDAVIN_STAGE_DIR}/${target}
        DEPENDS kdwcalgen ${kordavin_calendar_sources}/${source}.txt
        COMMENT "Generating calendar ${target}"
        VERBATIM)
    list(APPEND kordavin_calendar_files ${KORDAVIN_STAGE_DIR}/${target})
endforeach()

add_custom_command(
    OUTPUT ${KORDAVIN_STAGE_DIR}/D_KAL.DK3
    COMMAND ${CMAKE_COMMAND} -E copy ${KORDAVIN_STAGE_DIR}/D_BRDKAL.DK3 ${KORDAVIN_STAGE_DIR}/D_KAL.DK3
    DEPENDS ${KORDAVIN_STAGE_DIR}/D_BRDKAL.DK3
    COMMENT "Copying the German calendar to D_KAL.DK3"
    VERBATIM)
list(APPEND kordavin_calendar_files ${KORDAVIN_STAGE_DIR}/D_KAL.DK3)

add_custom_target(kordavin_calendars ALL DEPENDS ${kordavin_calendar_files})

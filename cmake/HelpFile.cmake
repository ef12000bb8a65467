# The help file Kordavin.HLP: the readable topic files of src/resources/help,
# joined in name order into the staged program directory, where the help viewer
# looks for it. Format: docs/formats/help-file.md.

file(GLOB KORDAVIN_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/help/*.txt)
list(SORT KORDAVIN_HELP_SOURCES)
set(KORDAVIN_HELP_FILE ${KORDAVIN_STAGE_DIR}/Kordavin.HLP)

add_custom_command(
    OUTPUT ${KORDAVIN_HELP_FILE}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${KORDAVIN_HELP_FILE}" "-DSOURCES=${KORDAVIN_HELP_SOURCES}"
            -P ${CMAKE_SOURCE_DIR}/cmake/JoinHelpFile.cmake
    DEPENDS ${KORDAVIN_HELP_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/JoinHelpFile.cmake
    COMMENT "Writing Kordavin.HLP"
    VERBATIM)
add_custom_target(kordavin_help_file ALL DEPENDS ${KORDAVIN_HELP_FILE})

# The shell's tests read the staged copy, so building them builds it too. The
# tests are defined after this file is read; the call waits for the end of the
# top directory.
function(kordavin_help_file_for_tests)
    if(TARGET test_shell)
        add_dependencies(test_shell kordavin_help_file)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kordavin_help_file_for_tests)

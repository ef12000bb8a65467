# The installation medium: `cmake --build build --target medium` (or `make
# medium`) fills build/medium/ with the installer `setup`, the extractor `LHA`
# (a copy of the system's lhasa, which tools/install-deps installs) and the
# archives PROGRAMM.LZH and DATEN.LZH, written by kdwpack. The medium may be
# copied as it is to a stick or packed into a tarball. Not part of ALL: it
# needs the extractor.

set(KORDAVIN_MEDIUM_DIR ${CMAKE_BINARY_DIR}/medium)
set(KORDAVIN_MANUAL ${CMAKE_SOURCE_DIR}/docs/manual/kordavin.html)

add_custom_target(medium
    COMMAND ${CMAKE_COMMAND}
            "-DMEDIUM=${KORDAVIN_MEDIUM_DIR}"
            "-DWORK=${CMAKE_BINARY_DIR}/medium-files"
            "-DSTAGE=${KORDAVIN_STAGE_DIR}"
            "-DSETUP=$<TARGET_FILE:setup>"
            "-DKDWPACK=$<TARGET_FILE:kdwpack>"
            "-DKDWLISTS=$<TARGET_FILE:kdwlists>"
            "-DMANUAL=${KORDAVIN_MANUAL}"
            "-DICON=${CMAKE_SOURCE_DIR}/src/resources/icons/appicon.svg"
            "-DSTRIP=${CMAKE_STRIP}"
            -P ${CMAKE_SOURCE_DIR}/cmake/BuildMedium.cmake
    DEPENDS setup kdwpack kdwlists kdw kdwtool kordavin_calendars kordavin_help_file
            ${KORDAVIN_MANUAL} ${CMAKE_SOURCE_DIR}/cmake/BuildMedium.cmake
    COMMENT "Building the installation medium in ${KORDAVIN_MEDIUM_DIR}"
    VERBATIM)

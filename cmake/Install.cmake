# Installation: the program directory under <prefix>/lib/kordavin (the planner
# keeps its files beside itself), the two programs linked into <prefix>/bin, and
# a desktop entry with the program's icon so that the desktop's menu starts it.
#
#   make install PREFIX=~/.local     for one user (the program directory is writable)
#   make install                     for all users under /usr/local
#
# The desktop entry is written at install time, because `cmake --install --prefix`
# may name another prefix than the one configured.

set(KORDAVIN_INSTALL_DIR lib/kordavin)

if(TARGET kdw)
    install(TARGETS kdw RUNTIME DESTINATION ${KORDAVIN_INSTALL_DIR})
endif()
install(TARGETS kdwtool RUNTIME DESTINATION ${KORDAVIN_INSTALL_DIR})

# What the planner reads at start; each is built by its own rule (calendars, help).
install(FILES
    ${KORDAVIN_STAGE_DIR}/D_KAL.DK3
    ${KORDAVIN_STAGE_DIR}/D_BRDKAL.DK3
    ${KORDAVIN_STAGE_DIR}/D_AKAL.DK3
    ${KORDAVIN_STAGE_DIR}/D_CHKAL.DK3
    ${KORDAVIN_STAGE_DIR}/Kordavin.HLP
    DESTINATION ${KORDAVIN_INSTALL_DIR}
    OPTIONAL)

install(FILES ${CMAKE_SOURCE_DIR}/src/resources/icons/appicon.svg
    DESTINATION share/icons/hicolor/scalable/apps
    RENAME kordavin.svg)

install(CODE [[
    set(prefix "${CMAKE_INSTALL_PREFIX}")
    set(root "$ENV{DESTDIR}${prefix}")
    file(MAKE_DIRECTORY "${root}/bin" "${root}/share/applications")
    # Symbolic links: the planner finds its program directory through the link.
    foreach(program kdw kdwtool)
        if(EXISTS "${root}/lib/kordavin/${program}")
            file(REMOVE "${root}/bin/${program}")
            file(CREATE_LINK "../lib/kordavin/${program}" "${root}/bin/${program}" SYMBOLIC)
            message(STATUS "Installing: ${root}/bin/${program} -> ../lib/kordavin/${program}")
        endif()
    endforeach()
    set(entry "${root}/share/applications/kordavin.desktop")
    file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Version=1.0
Name=Kordavin
GenericName=Terminplaner
Comment=Termine nach Abteilung und Bereich planen, mit ewigem Kalender
Exec=\"${prefix}/lib/kordavin/kdw\" %f
Icon=kordavin
Terminal=false
Categories=Office;Calendar;Qt;
Keywords=Termine;Kalender;Planer;
")
    message(STATUS "Installing: ${entry}")
]])

# Script of the medium target (cmake/Medium.cmake). Writes the medium afresh:
#   MEDIUM/setup, MEDIUM/LHA, MEDIUM/PROGRAMM.LZH, MEDIUM/DATEN.LZH
# The archives hold what setup expects after unpacking (src/setup/medium_files.h).

find_program(LHA_PROGRAM lha)
if(NOT LHA_PROGRAM)
    message(FATAL_ERROR "The extractor lha is missing; tools/install-deps installs it (lhasa).")
endif()
# The system's lha is a link through the alternatives; the medium carries the program.
file(REAL_PATH "${LHA_PROGRAM}" lha_binary)

file(REMOVE_RECURSE "${MEDIUM}" "${WORK}")
file(MAKE_DIRECTORY "${MEDIUM}" "${WORK}/programm" "${WORK}/daten")

# Programs without their debugging sections: the medium is for users.
function(copy_program from to)
    file(COPY_FILE "${from}" "${to}")
    if(STRIP)
        execute_process(COMMAND "${STRIP}" --strip-debug "${to}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "strip failed on ${to}")
        endif()
    endif()
    file(CHMOD "${to}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
endfunction()

copy_program("${SETUP}" "${MEDIUM}/setup")
copy_program("${lha_binary}" "${MEDIUM}/LHA")

copy_program("${STAGE}/kdw" "${WORK}/programm/kdw")
copy_program("${STAGE}/kdwtool" "${WORK}/programm/kdwtool")
file(COPY_FILE "${STAGE}/Kordavin.HLP" "${WORK}/programm/Kordavin.HLP")
file(COPY_FILE "${MANUAL}" "${WORK}/programm/KORDAVIN.HTM")
file(COPY_FILE "${ICON}" "${WORK}/programm/kordavin.svg")

foreach(calendar D_BRDKAL.DK3 D_AKAL.DK3 D_CHKAL.DK3)
    file(COPY_FILE "${STAGE}/${calendar}" "${WORK}/daten/${calendar}")
endforeach()
execute_process(COMMAND "${KDWLISTS}" "${WORK}/daten" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "kdwlists failed")
endif()

foreach(archive programm daten)
    file(GLOB members "${WORK}/${archive}/*")
    list(SORT members)
    string(TOUPPER "${archive}" name)
    execute_process(COMMAND "${KDWPACK}" "${MEDIUM}/${name}.LZH" ${members} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "kdwpack failed on ${name}.LZH")
    endif()
endforeach()
message(STATUS "Medium: ${MEDIUM}")

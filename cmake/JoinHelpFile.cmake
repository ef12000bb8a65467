# cmake -DOUTPUT=<file> -DSOURCES=<a;b;...> -P JoinHelpFile.cmake
# Joins the topic files into one help file; each ends with a newline so that a
# topic header never runs into the last line of the file before it.
set(text "")
foreach(source IN LISTS SOURCES)
    file(READ ${source} part)
    string(APPEND text "${part}")
    if(NOT part MATCHES "\n$")
        string(APPEND text "\n")
    endif()
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})

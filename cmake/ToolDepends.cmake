# The Debian packages the PDF tool needs to run. The program carries the tool
# as data and writes it out at run time, so the package tools never see it as
# a program: its needs are worked out from the tool file itself.
#
# tarnwell_tool_depends(TOOL WORK_FOLDER VAR [PROGRAM ...]) sets VAR to a
# Depends list:
#   - a program (ELF): the packages of the shared libraries it links, with
#     their versions, as dpkg-shlibdeps finds them;
#   - a script ("#!/path/interpreter" or "#!/usr/bin/env name"): the package
#     that holds the interpreter.
# Anything else stops with an error: a package that may not run its tool is
# worse than none.
#
# As a script: cmake -DTOOL=file [-DPROGRAMS=a;b] -P ToolDepends.cmake prints
# the list.

function(_tarnwell_package_of path var)
    # dpkg records some files under /bin where /usr/bin is meant, or the
    # other way round.
    set(candidates "${path}")
    if(path MATCHES "^/usr(/.*)$")
        list(APPEND candidates "${CMAKE_MATCH_1}")
    else()
        list(APPEND candidates "/usr${path}")
    endif()
    foreach(candidate ${candidates})
        execute_process(COMMAND dpkg-query -S "${candidate}"
                        OUTPUT_VARIABLE found ERROR_QUIET RESULT_VARIABLE failed)
        string(REGEX MATCH "(^|\n)([^ \n:,]+)(:[^ \n:,]+)?(, [^\n]*)?: ${candidate}(\n|$)"
               line "${found}")
        if(NOT failed AND line)
            set(${var} "${CMAKE_MATCH_2}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "No installed Debian package holds ${path}")
endfunction()

# The Depends list of the shared libraries the given programs link, merged by
# dpkg-shlibdeps so that each package is named once, at its highest version.
function(_tarnwell_library_depends work var)
    file(REMOVE_RECURSE "${work}")
    # dpkg-shlibdeps reads the package's names from a control file.
    file(WRITE "${work}/debian/control"
         "Source: tarnwell\n\nPackage: tarnwell\nArchitecture: any\n")
    set(arguments "")
    foreach(program ${ARGN})
        list(APPEND arguments "-e${program}")
    endforeach()
    execute_process(COMMAND dpkg-shlibdeps -O ${arguments}
                    WORKING_DIRECTORY "${work}"
                    OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE failed)
    file(REMOVE_RECURSE "${work}")
    if(failed OR NOT found MATCHES "shlibs:Depends=([^\n]+)")
        message(FATAL_ERROR "dpkg-shlibdeps failed on ${ARGN}:\n${errors}")
    endif()
    set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# tarnwell_tool_depends(TOOL WORK_FOLDER VAR [PROGRAM ...]): the PROGRAMs are
# other programs of the package, whose libraries are listed together with the
# tool's.
function(tarnwell_tool_depends tool work var)
    if(NOT EXISTS "${tool}")
        message(FATAL_ERROR "The tool file ${tool} does not exist; build first")
    endif()
    set(programs ${ARGN})
    set(interpreter_package "")
    file(READ "${tool}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        list(APPEND programs "${tool}")
    else()
        file(READ "${tool}" head LIMIT 256)
        if(NOT head MATCHES "^#![ \t]*([^ \t\n]+)([ \t]+([^ \t\n]+))?")
            message(FATAL_ERROR
                    "${tool} is neither a program nor a script: its needs are unknown")
        endif()
        set(interpreter "${CMAKE_MATCH_1}")
        set(argument "${CMAKE_MATCH_3}")
        if(interpreter MATCHES "/env$" AND argument)
            # Found where packages put programs, whatever this machine's PATH.
            find_program(interpreter_path NAMES "${argument}" PATHS /usr/bin /bin /usr/sbin /sbin
                         NO_DEFAULT_PATH NO_CACHE REQUIRED)
            set(interpreter "${interpreter_path}")
        endif()
        file(REAL_PATH "${interpreter}" interpreter)
        _tarnwell_package_of("${interpreter}" interpreter_package)
    endif()
    set(depends "${interpreter_package}")
    if(programs)
        _tarnwell_library_depends("${work}" libraries ${programs})
        if(depends)
            set(depends "${depends}, ${libraries}")
        else()
            set(depends "${libraries}")
        endif()
    endif()
    set(${var} "${depends}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT TOOL)
        message(FATAL_ERROR "usage: cmake -DTOOL=file [-DWORK=folder] -P ToolDepends.cmake")
    endif()
    if(NOT WORK)
        set(WORK "${CMAKE_CURRENT_BINARY_DIR}/tool-depends")
    endif()
    tarnwell_tool_depends("${TOOL}" "${WORK}" depends ${PROGRAMS})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${depends}")
endif()

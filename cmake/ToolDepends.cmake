# The Debian packages the PDF tool needs to run. The program carries the tool
# as data and writes it out at run time, so the package tools never see it as
# a program: its needs are worked out from the tool file itself.
#
# tarnwell_tool_depends(TOOL WORK_FOLDER VAR) sets VAR to a Depends list:
#   - a program (ELF): the packages of the shared libraries it links, with
#     their versions, as dpkg-shlibdeps finds them;
#   - a script ("#!/path/interpreter" or "#!/usr/bin/env name"): the package
#     that holds the interpreter.
# Anything else stops with an error: a package that may not run its tool is
# worse than none.
#
# As a script: cmake -DTOOL=file -P ToolDepends.cmake prints the list.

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

function(tarnwell_tool_depends tool work var)
    if(NOT EXISTS "${tool}")
        message(FATAL_ERROR "The tool file ${tool} does not exist; build first")
    endif()
    file(READ "${tool}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        file(REMOVE_RECURSE "${work}")
        # dpkg-shlibdeps reads the package's names from a control file.
        file(WRITE "${work}/debian/control"
             "Source: tarnwell\n\nPackage: tarnwell\nArchitecture: any\n")
        execute_process(COMMAND dpkg-shlibdeps -O "-e${tool}"
                        WORKING_DIRECTORY "${work}"
                        OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE failed)
        file(REMOVE_RECURSE "${work}")
        if(failed OR NOT found MATCHES "shlibs:Depends=([^\n]+)")
            message(FATAL_ERROR "dpkg-shlibdeps failed on ${tool}:\n${errors}")
        endif()
        set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        return()
    endif()
    file(READ "${tool}" head LIMIT 256)
    if(head MATCHES "^#![ \t]*([^ \t\n]+)([ \t]+([^ \t\n]+))?")
        set(interpreter "${CMAKE_MATCH_1}")
        set(argument "${CMAKE_MATCH_3}")
        if(interpreter MATCHES "/env$" AND argument)
            # Found where packages put programs, whatever this machine's PATH.
            find_program(interpreter_path NAMES "${argument}" PATHS /usr/bin /bin /usr/sbin /sbin
                         NO_DEFAULT_PATH NO_CACHE REQUIRED)
            set(interpreter "${interpreter_path}")
        endif()
        file(REAL_PATH "${interpreter}" interpreter)
        _tarnwell_package_of("${interpreter}" package)
        set(${var} "${package}" PARENT_SCOPE)
        return()
    endif()
    message(FATAL_ERROR "${tool} is neither a program nor a script: its needs are unknown")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT TOOL)
        message(FATAL_ERROR "usage: cmake -DTOOL=file [-DWORK=folder] -P ToolDepends.cmake")
    endif()
    if(NOT WORK)
        set(WORK "${CMAKE_CURRENT_BINARY_DIR}/tool-depends")
    endif()
    tarnwell_tool_depends("${TOOL}" "${WORK}" depends)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${depends}")
endif()

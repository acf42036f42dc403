# Fails when a translation file is not what lupdate makes of the program's
# texts today: a new text missing, a changed or removed one left over.
# -DLUPDATE=... -DSOURCES=<list file> -DOPTIONS=<lupdate options> -DTS_FILES=<files> -DWORK=<folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(stale "")
foreach(ts ${TS_FILES})
    get_filename_component(name "${ts}" NAME)
    file(COPY_FILE "${ts}" "${WORK}/${name}")
    execute_process(
        COMMAND "${LUPDATE}" ${OPTIONS} "@${SOURCES}" -ts "${WORK}/${name}"
        RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}:\n${said}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ts}" "${WORK}/${name}"
                    RESULT_VARIABLE differs)
    if(differs)
        execute_process(COMMAND diff -u "${ts}" "${WORK}/${name}")
        list(APPEND stale "${name}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "Not up to date with the program's texts: ${stale}. Build the target "
                        "update_translations, translate what comes in unfinished, and commit.")
endif()

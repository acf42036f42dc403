# Folder walk, adding folders, drops on the list and the sample files.
tarnwell_add_test(folderwalk tst_folderwalk.cpp FolderStandIns.h)
tarnwell_add_test(addfolder tst_addfolder.cpp FolderStandIns.h)
tarnwell_add_test(drop tst_drop.cpp FolderStandIns.h)
tarnwell_add_test(samples tst_samples.cpp)

# Root reads every folder and file whatever its permissions, so the
# unreadable-folder and file cases run once more as the unprivileged user
# "nobody" when the tests run as root. They are skipped (77) when that user
# cannot reach the test program.
find_program(TARNWELL_SETPRIV setpriv)
if(TARNWELL_SETPRIV)
    add_test(NAME folderwalk_unprivileged
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as_nobody.sh $<TARGET_FILE:tst_folderwalk>
                     unreadableFolderAsOrdinaryUser fileExists)
    set_tests_properties(folderwalk_unprivileged PROPERTIES
        SKIP_RETURN_CODE 77
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TMPDIR=/tmp;HOME=/tmp")
endif()

# The sample PDFs beside the program, checked with poppler's tools.
add_test(NAME sample_pdfs
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_sample_pdfs.sh ${CMAKE_BINARY_DIR}/app/Samples)

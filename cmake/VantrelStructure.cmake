# The structure checks, on both presets: the portable libraries hold portable files only and each
# platform library the files of its platform; the portable core needs nothing that a platform
# library (or a system library behind one) defines, and the portable drawing nothing but OpenGL;
# and every test carries its labels.

set(VANTREL_CHECK_LIBRARIES bash ${CMAKE_SOURCE_DIR}/tests/check_libraries.sh)
if(WIN32)
    set(VANTREL_PLATFORM windows)
    set(VANTREL_PLATFORM_LIBRARY vantrel_win)
    # The Windows system libraries are import libraries of the cross toolchain, named on the link
    # line; the check reads their files.
    set(VANTREL_SYSTEM_FILES)
    set(VANTREL_SYSTEM_FILES_BUT_OPENGL)
    foreach(name IN LISTS VANTREL_WINDOWS_LIBS)
        find_library(VANTREL_SYSTEM_LIBRARY_${name} ${name} REQUIRED)
        list(APPEND VANTREL_SYSTEM_FILES ${VANTREL_SYSTEM_LIBRARY_${name}})
        if(NOT name STREQUAL "opengl32")
            list(APPEND VANTREL_SYSTEM_FILES_BUT_OPENGL ${VANTREL_SYSTEM_LIBRARY_${name}})
        endif()
    endforeach()
else()
    set(VANTREL_PLATFORM linux)
    set(VANTREL_PLATFORM_LIBRARY vantrel_linux vantrel_png)
    set(VANTREL_SYSTEM_FILES ${OSMESA_LIBRARY})
    set(VANTREL_SYSTEM_FILES_BUT_OPENGL)
    foreach(library IN LISTS VANTREL_LINUX_PLATFORM_LIBRARIES ITEMS PNG::PNG)
        list(APPEND VANTREL_SYSTEM_FILES $<TARGET_FILE:${library}>)
        if(NOT library STREQUAL "OpenGL::OpenGL")
            list(APPEND VANTREL_SYSTEM_FILES_BUT_OPENGL $<TARGET_FILE:${library}>)
        endif()
    endforeach()
endif()
set(VANTREL_PLATFORM_FILES)
foreach(library IN LISTS VANTREL_PLATFORM_LIBRARY)
    list(APPEND VANTREL_PLATFORM_FILES $<TARGET_FILE:${library}>)
endforeach()

vantrel_test(NAME source.library_members LABELS source ${VANTREL_PLATFORM}
             COMMAND ${VANTREL_CHECK_LIBRARIES} members ${CMAKE_AR}
                     portable $<TARGET_FILE:vantrel_core> $<TARGET_FILE:vantrel_gl>)
vantrel_test(NAME source.platform_library_members LABELS source ${VANTREL_PLATFORM}
             COMMAND ${VANTREL_CHECK_LIBRARIES} members ${CMAKE_AR}
                     ${VANTREL_PLATFORM} ${VANTREL_PLATFORM_FILES})
vantrel_test(NAME source.core_needs_no_platform LABELS source ${VANTREL_PLATFORM}
             COMMAND ${VANTREL_CHECK_LIBRARIES} symbols ${CMAKE_NM} $<TARGET_FILE:vantrel_core>
                     -- ${VANTREL_PLATFORM_FILES} ${VANTREL_SYSTEM_FILES})
vantrel_test(NAME source.drawing_needs_only_opengl LABELS source ${VANTREL_PLATFORM}
             COMMAND ${VANTREL_CHECK_LIBRARIES} symbols ${CMAKE_NM} $<TARGET_FILE:vantrel_gl>
                     -- ${VANTREL_PLATFORM_FILES} ${VANTREL_SYSTEM_FILES_BUT_OPENGL})

# Every test carries labels from the list in VantrelTests.cmake; CTest's own account of the
# tests is read, so the tests made when CTest starts (GoogleTest's) count too. It reads the
# Windows suites' listing, so it waits for Wine's other users.
set(VANTREL_LABEL_CHECK_LOCK)
if(WIN32)
    set(VANTREL_LABEL_CHECK_LOCK RESOURCE_LOCK wine)
endif()
vantrel_test(NAME source.test_labels LABELS source ${VANTREL_PLATFORM}
             COMMAND ${CMAKE_COMMAND} -DCTEST=${CMAKE_CTEST_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                     "-DLABELS=${VANTREL_TEST_LABELS}"
                     -P ${CMAKE_SOURCE_DIR}/tests/check_test_labels.cmake
             PROPERTIES ${VANTREL_LABEL_CHECK_LOCK})

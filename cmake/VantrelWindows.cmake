# Windows configuration (cross-compiled with mingw-w64): Vantrel.scr, its diagnostic twin, the
# Windows test executable and the preview host, all run under Wine by CTest.

set(VANTREL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "googletest sources to build with mingw")
set(VANTREL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Private Wine prefix for the tests")

set(VANTREL_WINDOWS_LIBS opengl32 gdi32 user32 advapi32 comctl32 shell32 comdlg32 ole32 winmm)
# Statically linked so the screensaver imports only Windows system DLLs.
set(VANTREL_STATIC_LINK -static -static-libgcc -static-libstdc++)

# The author's web site, linked from the settings window: a build setting, not source text.
set(VANTREL_SITE_HOST "vantrel.halvern.net" CACHE STRING
    "Host name of the author's web site, shown as the settings window's link")
set(VANTREL_SITE_ADDRESS "https://vantrel.halvern.net/donate" CACHE STRING
    "Address the settings window's link opens in the default browser")
foreach(text IN ITEMS "${VANTREL_SITE_HOST}" "${VANTREL_SITE_ADDRESS}")
    if(text STREQUAL "" OR text MATCHES "[\"\\\\\n]")
        message(FATAL_ERROR "VANTREL_SITE_HOST and VANTREL_SITE_ADDRESS must be non-empty and "
                            "hold no quote, backslash or line break")
    endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/site_config.h.in
               ${CMAKE_BINARY_DIR}/generated/site_config.h @ONLY)

# The Windows platform library: the shell, the registry storage, the settings window and the GDI
# title raster. The structure checks forbid the system libraries it links to the core.
add_library(vantrel_win STATIC ${VANTREL_WIN_SOURCES})
target_link_libraries(vantrel_win PUBLIC vantrel_gl ${VANTREL_WINDOWS_LIBS})
target_include_directories(vantrel_win PUBLIC ${CMAKE_BINARY_DIR}/generated)
vantrel_warnings(vantrel_win)

# The title typeface is its own resource script, so the test programs can carry it too.
set(VANTREL_TITLE_FONT_RESOURCE ${CMAKE_SOURCE_DIR}/resources/title_font.rc)
set(VANTREL_TITLE_FONT_FILE ${CMAKE_SOURCE_DIR}/data/BebasNeue-Regular.ttf)
set_source_files_properties(${VANTREL_TITLE_FONT_RESOURCE} PROPERTIES
    OBJECT_DEPENDS ${VANTREL_TITLE_FONT_FILE})
set(VANTREL_RESOURCES ${CMAKE_SOURCE_DIR}/resources/vantrel.rc)
set_source_files_properties(${VANTREL_RESOURCES} PROPERTIES
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/resources/vantrel.manifest;${VANTREL_TITLE_FONT_RESOURCE};${VANTREL_TITLE_FONT_FILE}")

function(vantrel_saver name diagnostics_source)
    add_executable(${name} WIN32 ${CMAKE_SOURCE_DIR}/shell/main_win.cpp
                   ${CMAKE_SOURCE_DIR}/shell/${diagnostics_source} ${VANTREL_RESOURCES})
    set_target_properties(${name} PROPERTIES SUFFIX ".scr")
    target_link_libraries(${name} PRIVATE vantrel_win)
    target_link_options(${name} PRIVATE ${VANTREL_STATIC_LINK} -s)
    vantrel_warnings(${name})
endfunction()

vantrel_saver(Vantrel diagnostics_off.cpp)
vantrel_saver(VantrelDiag diagnostics_file_win.cpp)

# googletest built with the same cross compiler; only our own targets carry -Werror.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${VANTREL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-session.sh.in ${CMAKE_BINARY_DIR}/wine-session.sh
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The portable tests run here too, so the core is proven under the Windows toolchain and CRT.
file(GLOB VANTREL_NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
file(GLOB VANTREL_WINDOWS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*.cpp)
# The tests drive the saver's own window set-up, so they carry the silent diagnostics and the
# title typeface. Each suite is a CTest entry of its own (windows_tests.<Suite>), one at a time
# with the other users of the build's Wine prefix, all in one Wine session that the first of
# them starts and the last stops.
add_executable(vantrel_windows_tests ${VANTREL_WINDOWS_TESTS} ${VANTREL_NATIVE_TESTS}
               ${CMAKE_SOURCE_DIR}/shell/diagnostics_off.cpp ${VANTREL_TITLE_FONT_RESOURCE})
target_link_libraries(vantrel_windows_tests PRIVATE vantrel_win gtest gtest_main)
target_link_options(vantrel_windows_tests PRIVATE ${VANTREL_STATIC_LINK})
vantrel_warnings(vantrel_windows_tests)
set(VANTREL_UNIT_SESSION ${CMAKE_BINARY_DIR}/wine-session.sh)
set(VANTREL_UNIT_SESSION_DIR ${CMAKE_BINARY_DIR}/unit-session)
vantrel_test(NAME windows_tests.session_start LABELS windows unit
             COMMAND ${VANTREL_UNIT_SESSION} start ${VANTREL_UNIT_SESSION_DIR}
             PROPERTIES FIXTURES_SETUP windows_unit_session RESOURCE_LOCK wine TIMEOUT 300)
vantrel_test(NAME windows_tests.session_stop LABELS windows unit
             COMMAND ${VANTREL_UNIT_SESSION} stop ${VANTREL_UNIT_SESSION_DIR}
             PROPERTIES FIXTURES_CLEANUP windows_unit_session RESOURCE_LOCK wine TIMEOUT 120)
vantrel_gtest_suites(vantrel_windows_tests PREFIX windows_tests LABELS windows unit
                     RUNNER ${VANTREL_UNIT_SESSION} run ${VANTREL_UNIT_SESSION_DIR}
                     ARGS --gtest_brief=1
                     PROPERTIES FIXTURES_REQUIRED windows_unit_session RESOURCE_LOCK wine
                                TIMEOUT 600)

file(GLOB VANTREL_HELPERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/helpers/*_win.cpp)
foreach(src IN LISTS VANTREL_HELPERS)
    get_filename_component(helper ${src} NAME_WE)
    string(REGEX REPLACE "_win$" "" helper ${helper})
    # Helpers may drive the real shell and drawing code, with the diagnostic build's report and
    # scene holds, and the title typeface of the product.
    add_executable(${helper} WIN32 ${src} ${CMAKE_SOURCE_DIR}/shell/diagnostics_file_win.cpp
                   ${VANTREL_TITLE_FONT_RESOURCE})
    target_link_libraries(${helper} PRIVATE vantrel_win user32 gdi32 shell32)
    target_link_options(${helper} PRIVATE ${VANTREL_STATIC_LINK})
    vantrel_warnings(${helper})
endforeach()

# buildScene timed at each detail level under Wine (bench/scene_build.sh); the same program is
# built natively, from the portable core alone.
add_executable(vantrel_scene_build ${CMAKE_SOURCE_DIR}/bench/scene_build/scene_build.cpp)
target_link_libraries(vantrel_scene_build PRIVATE vantrel_core)
target_link_options(vantrel_scene_build PRIVATE ${VANTREL_STATIC_LINK})
vantrel_warnings(vantrel_scene_build)

# End-to-end cases: each script under tests/e2e/ named *_test.sh drives the real Vantrel.scr.
# They share the build's Wine prefix, one at a time, except a case that takes a private lane (own
# prefix, display and report): it runs beside them, started first since it is the longest. A
# case that looks at pictures and says so runs again in the plain OpenGL lane (Mesa as plain as
# the generic OpenGL 1.1 of Windows, tests/plain_gl/).
file(GLOB VANTREL_E2E_CASES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test.sh)
set(VANTREL_E2E_ENVIRONMENT "VANTREL_BUILD=${CMAKE_BINARY_DIR};VANTREL_SOURCE=${CMAKE_SOURCE_DIR}")
# A case that says "# An endurance case." near its top is labelled so, and left out of the quick
# lane.
foreach(script IN LISTS VANTREL_E2E_CASES)
    get_filename_component(case ${script} NAME_WE)
    set(labels windows e2e)
    file(STRINGS ${script} endurance REGEX "^# An endurance case\\.")
    if(endurance)
        list(APPEND labels endurance)
    endif()
    file(STRINGS ${script} private_lane REGEX "^e2e_private_lane")
    if(private_lane)
        set(lane COST 1000 TIMEOUT 1200)
    else()
        set(lane RESOURCE_LOCK wine TIMEOUT 600)
    endif()
    vantrel_test(NAME e2e_${case} LABELS ${labels} COMMAND bash ${script}
                 PROPERTIES ENVIRONMENT "${VANTREL_E2E_ENVIRONMENT}" ${lane})
    file(STRINGS ${script} plain_gl_lane REGEX "^# Also run in the plain OpenGL lane\\.")
    if(plain_gl_lane)
        vantrel_test(NAME e2e_plain_gl_${case} LABELS ${labels} plain_gl COMMAND bash ${script}
                     PROPERTIES ENVIRONMENT "${VANTREL_E2E_ENVIRONMENT};VANTREL_PLAIN_GL_LANE=1"
                                RESOURCE_LOCK wine TIMEOUT 600)
    endif()
endforeach()

# What ships is one file that imports nothing but Windows system DLLs.
vantrel_test(NAME saver_imports_only_system_dlls LABELS windows packaging
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_imports.sh $<TARGET_FILE:Vantrel>)

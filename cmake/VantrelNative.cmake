# Native (Linux) configuration: the portable core and its tests, the offscreen OpenGL tests
# through OSMesa, benchmarks and the data-generating tools; the Linux platform library and the
# Linux program with its tests.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(OSMESA_LIBRARY OSMesa REQUIRED)
find_path(OSMESA_INCLUDE_DIR GL/osmesa.h REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
# The program's OpenGL: X11 and GLX on screen, EGL offscreen, all through the GLVND libraries, so
# one set of gl* entry points serves both. OSMesa, used by tools, benchmarks and pixel tests,
# brings a second set and stays out of it.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX EGL)
find_package(X11 REQUIRED)
find_package(PNG REQUIRED)

add_library(vantrel_osmesa INTERFACE)
target_link_libraries(vantrel_osmesa INTERFACE ${OSMESA_LIBRARY})
target_include_directories(vantrel_osmesa INTERFACE ${OSMESA_INCLUDE_DIR})

include(GoogleTest)

# ---- The Linux platform library: the shell (X11, GLX, EGL), the settings file and the FreeType
# title raster, with the title typeface built in as a byte array (Windows links it as a
# resource). The PNG files are a library of their own, which the toolbox shares.
set(VANTREL_PNG_SOURCES ${VANTREL_LINUX_SOURCES})
list(FILTER VANTREL_PNG_SOURCES INCLUDE REGEX "/png_file_linux\\.cpp$")
list(FILTER VANTREL_LINUX_SOURCES EXCLUDE REGEX "/png_file_linux\\.cpp$")
add_library(vantrel_png STATIC ${VANTREL_PNG_SOURCES})
target_include_directories(vantrel_png PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vantrel_png PUBLIC PNG::PNG)
vantrel_warnings(vantrel_png)

set(VANTREL_TITLE_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/embedded_title_font_linux.cpp)
add_custom_command(
    OUTPUT ${VANTREL_TITLE_FONT_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/data/BebasNeue-Regular.ttf
            -DOUTPUT=${VANTREL_TITLE_FONT_SOURCE} -DNAME=embeddedTitleFontData
            -DSIZE_NAME=embeddedTitleFontSize -DHEADER=title/title_fonts_linux.h
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/data/BebasNeue-Regular.ttf ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding the title typeface")

# What the Linux platform library links: the structure checks forbid each of them to the core.
set(VANTREL_LINUX_PLATFORM_LIBRARIES OpenGL::OpenGL OpenGL::GLX OpenGL::EGL X11::X11 X11::Xext
    Freetype::Freetype Fontconfig::Fontconfig)
add_library(vantrel_linux STATIC ${VANTREL_LINUX_SOURCES} ${VANTREL_TITLE_FONT_SOURCE})
target_link_libraries(vantrel_linux PUBLIC vantrel_gl vantrel_png
                      ${VANTREL_LINUX_PLATFORM_LIBRARIES})
vantrel_warnings(vantrel_linux)

add_executable(vantrel ${CMAKE_SOURCE_DIR}/shell/main_linux.cpp)
target_link_libraries(vantrel PRIVATE vantrel_linux)
vantrel_warnings(vantrel)

# The same program in which memory runs out on request, for tests/linux/out_of_memory_test.sh.
add_executable(vantrel_failing_new ${CMAKE_SOURCE_DIR}/shell/main_linux.cpp
               ${CMAKE_SOURCE_DIR}/tests/helpers/failing_new_linux.cpp)
target_link_libraries(vantrel_failing_new PRIVATE vantrel_linux)
target_include_directories(vantrel_failing_new PRIVATE ${CMAKE_BINARY_DIR}/generated)
vantrel_warnings(vantrel_failing_new)

# ---- The toolbox of tools, benchmarks and pixel tests (toolbox/): an offscreen OpenGL context
# through OSMesa, and the frame as an image or a PNG file.
file(GLOB VANTREL_TOOLBOX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/toolbox/*.cpp)
add_library(vantrel_toolbox STATIC ${VANTREL_TOOLBOX_SOURCES})
target_link_libraries(vantrel_toolbox PUBLIC vantrel_osmesa vantrel_png)
vantrel_warnings(vantrel_toolbox)

# ---- Tests of the portable code and the sources.
file(GLOB VANTREL_NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(vantrel_tests ${VANTREL_NATIVE_TESTS})
target_link_libraries(vantrel_tests PRIVATE vantrel_core GTest::gtest GTest::gtest_main)
vantrel_warnings(vantrel_tests)
gtest_discover_tests(vantrel_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

# The sources' structure: the folders' one-way layers and the platform headers, read from the
# includes.
file(GLOB VANTREL_SOURCE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/source/*.cpp)
add_executable(vantrel_source_tests ${VANTREL_SOURCE_TESTS})
target_link_libraries(vantrel_source_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(vantrel_source_tests PRIVATE
                           VANTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
vantrel_warnings(vantrel_source_tests)
gtest_discover_tests(vantrel_source_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS source)

# Every C++ source as the checked-in .clang-format makes it.
vantrel_test(NAME source.format LABELS source
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_format.sh ${CMAKE_SOURCE_DIR})

# ---- OpenGL pixel tests, offscreen through OSMesa.
file(GLOB VANTREL_GL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gl/*.cpp)
add_executable(vantrel_gl_tests ${VANTREL_GL_TESTS})
target_link_libraries(vantrel_gl_tests PRIVATE vantrel_gl vantrel_toolbox GTest::gtest
                      GTest::gtest_main)
vantrel_warnings(vantrel_gl_tests)
gtest_discover_tests(vantrel_gl_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS gl)

# The pixel tests once more with Mesa held to what the generic OpenGL 1.1 of Windows offers
# (tests/plain_gl/); the facts program shows the lane took effect.
add_executable(vantrel_gl_facts ${CMAKE_SOURCE_DIR}/tests/plain_gl/gl_facts_osmesa.cpp)
target_link_libraries(vantrel_gl_facts PRIVATE vantrel_toolbox)
vantrel_warnings(vantrel_gl_facts)
set(VANTREL_PLAIN_GL_LANE bash ${CMAKE_SOURCE_DIR}/tests/plain_gl/lane.sh
    $<TARGET_FILE:vantrel_gl_facts>)
vantrel_test(NAME plain_gl.pixel_tests LABELS gl plain_gl
             COMMAND ${VANTREL_PLAIN_GL_LANE} $<TARGET_FILE:vantrel_gl_tests> --gtest_brief=1)

# ---- Benchmarks.
file(GLOB VANTREL_BENCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(VANTREL_BENCHES)
    add_executable(vantrel_bench ${VANTREL_BENCHES})
    target_link_libraries(vantrel_bench PRIVATE vantrel_gl vantrel_toolbox benchmark::benchmark
                          benchmark::benchmark_main)
    vantrel_warnings(vantrel_bench)
endif()

# The frame-cost driver against three OpenGLs: one whose entry points do nothing (our own code
# alone), one that digests every call (to prove that two builds draw the same) and OSMesa at
# 64 x 64 (our code plus immediate-mode submission).
add_library(vantrel_null_gl STATIC ${CMAKE_SOURCE_DIR}/bench/gl_stubs/null_gl.cpp)
add_library(vantrel_traced_gl STATIC ${CMAKE_SOURCE_DIR}/bench/gl_stubs/traced_gl.cpp)
foreach(lib IN ITEMS vantrel_null_gl vantrel_traced_gl)
    target_include_directories(${lib} PRIVATE ${CMAKE_SOURCE_DIR})
    vantrel_warnings(${lib})
endforeach()
foreach(variant IN ITEMS null traced osmesa)
    set(driver vantrel_frame_cost_${variant})
    add_executable(${driver} ${CMAKE_SOURCE_DIR}/bench/frame_cost/frame_cost.cpp
                   ${CMAKE_SOURCE_DIR}/bench/frame_cost/target_${variant}.cpp)
    if(variant STREQUAL "osmesa")
        target_link_libraries(${driver} PRIVATE vantrel_gl vantrel_toolbox)
    else()
        target_link_libraries(${driver} PRIVATE vantrel_gl vantrel_${variant}_gl)
    endif()
    vantrel_warnings(${driver})
endforeach()

# buildScene timed at each detail level; the Windows configuration builds it too, for Wine.
add_executable(vantrel_scene_build ${CMAKE_SOURCE_DIR}/bench/scene_build/scene_build.cpp)
target_link_libraries(vantrel_scene_build PRIVATE vantrel_core)
vantrel_warnings(vantrel_scene_build)

# Generators and viewers for the built-in data tables; each tools/<name>/ builds one program.
file(GLOB VANTREL_TOOL_DIRS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tools/*)
foreach(dir IN LISTS VANTREL_TOOL_DIRS)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endforeach()

# ---- Tests of the Linux program: its command line, settings file and FreeType titles as unit
# tests, frames compared with committed references, and runs under a private Xvfb display.
file(GLOB VANTREL_LINUX_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/linux/*.cpp)
add_executable(vantrel_linux_tests ${VANTREL_LINUX_TESTS})
target_link_libraries(vantrel_linux_tests PRIVATE vantrel_linux GTest::gtest GTest::gtest_main)
target_compile_definitions(vantrel_linux_tests PRIVATE
                           VANTREL_PROGRAM="$<TARGET_FILE:vantrel>"
                           VANTREL_REFERENCE_DIR="${CMAKE_SOURCE_DIR}/tests/reference")
add_dependencies(vantrel_linux_tests vantrel)
vantrel_warnings(vantrel_linux_tests)
gtest_discover_tests(vantrel_linux_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS linux)

# The frames against the references in the plain OpenGL lane too (the program's own depth
# buffer, since Mesa's EGL gives it what it asks for).
vantrel_test(NAME plain_gl.render_regression LABELS linux plain_gl
             COMMAND ${VANTREL_PLAIN_GL_LANE} $<TARGET_FILE:vantrel_linux_tests>
                     --gtest_filter=*RenderRegression* --gtest_brief=1)

# The program run as a user and XScreenSaver run it. A script with displays of its own runs
# alone, so that the waits it times are its own; one that says "# Runs beside other tests." near
# its top runs with the others.
file(GLOB VANTREL_LINUX_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/linux/*_test.sh)
foreach(script IN LISTS VANTREL_LINUX_SCRIPTS)
    get_filename_component(name ${script} NAME_WE)
    file(STRINGS ${script} beside REGEX "^# Runs beside other tests")
    set(alone RUN_SERIAL TRUE)
    if(beside)
        set(alone)
    endif()
    vantrel_test(NAME linux.${name} LABELS linux e2e
                 COMMAND bash ${script} $<TARGET_FILE:vantrel> PROPERTIES TIMEOUT 300 ${alone})
endforeach()

# The fuzz targets replay their kept corpus once (scripts/fuzz.sh runs the campaign).
include(cmake/VantrelFuzz.cmake)

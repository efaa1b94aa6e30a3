# Native (Linux) configuration: the portable core, its tests under CTest, the offscreen OpenGL
# tests through OSMesa, benchmarks and the data-generating tools.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(OSMESA_LIBRARY OSMesa REQUIRED)
find_path(OSMESA_INCLUDE_DIR GL/osmesa.h REQUIRED)

add_library(vantrel_osmesa INTERFACE)
target_link_libraries(vantrel_osmesa INTERFACE ${OSMESA_LIBRARY})
target_include_directories(vantrel_osmesa INTERFACE ${OSMESA_INCLUDE_DIR})

include(GoogleTest)

file(GLOB VANTREL_NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(vantrel_tests ${VANTREL_NATIVE_TESTS})
target_link_libraries(vantrel_tests PRIVATE vantrel_core GTest::gtest GTest::gtest_main)
vantrel_warnings(vantrel_tests)
gtest_discover_tests(vantrel_tests DISCOVERY_TIMEOUT 60)

file(GLOB VANTREL_GL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gl/*.cpp)
add_executable(vantrel_gl_tests ${VANTREL_GL_TESTS})
target_link_libraries(vantrel_gl_tests PRIVATE vantrel_gl vantrel_osmesa GTest::gtest
                      GTest::gtest_main)
vantrel_warnings(vantrel_gl_tests)
gtest_discover_tests(vantrel_gl_tests DISCOVERY_TIMEOUT 60)

file(GLOB VANTREL_BENCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(VANTREL_BENCHES)
    add_executable(vantrel_bench ${VANTREL_BENCHES})
    target_link_libraries(vantrel_bench PRIVATE vantrel_gl vantrel_osmesa benchmark::benchmark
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
        target_link_libraries(${driver} PRIVATE vantrel_gl vantrel_osmesa)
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

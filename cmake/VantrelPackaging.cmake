# Release packages, made by CPack with `cmake --build --preset <windows|linux> --target package`:
# on Windows a zip archive with Vantrel.scr, a read-me and the licences, and a Windows Installer
# package for administrators (cmake/MakeMsi.cmake); on Linux a Debian package that installs the
# program as an XScreenSaver display mode. They carry the project's version in their names and
# get a SHA256SUMS file beside them.

set(VANTREL_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_SOURCE_DIR}/cmake/vantrel_version.h.in
               ${CMAKE_BINARY_DIR}/generated/vantrel_version.h @ONLY)

set(CPACK_PACKAGE_NAME Vantrel)
set(CPACK_PACKAGE_VENDOR Halvern)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D chess screensaver replaying 200 historical games")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/WriteSha256Sums.cmake)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(VANTREL_ARCHIVE ${CMAKE_BINARY_DIR}/Vantrel-${PROJECT_VERSION}-win64.zip)
    get_filename_component(CPACK_PACKAGE_FILE_NAME ${VANTREL_ARCHIVE} NAME_WLE)
    # The files sit at the archive's top, as "Extract All" shows them to the user.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    # Notepad of older Windows 10 releases shows a text with bare line feeds as one line.
    configure_file(${CMAKE_SOURCE_DIR}/resources/windows/README.txt.in
                   ${VANTREL_PACKAGE_FILES}/README.txt @ONLY NEWLINE_STYLE WIN32)
    install(PROGRAMS $<TARGET_FILE:Vantrel> DESTINATION .)
    install(FILES ${VANTREL_PACKAGE_FILES}/README.txt ${CMAKE_SOURCE_DIR}/LICENSE
                  ${CMAKE_SOURCE_DIR}/data/OFL.txt DESTINATION .)

    # The Windows Installer package beside the zip, made by cmake/MakeMsi.cmake from the zip's
    # Vantrel.scr once the zip is made, and listed in the same SHA256SUMS.
    set(VANTREL_MSI ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.msi)
    list(PREPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/MakeMsi.cmake)
    set(CPACK_VANTREL_MSI_SOURCE ${CMAKE_SOURCE_DIR}/resources/windows/vantrel.wxs)
    # Every release carries this upgrade code: by it a newer release finds the one installed and
    # replaces it. Never change it.
    set(CPACK_VANTREL_MSI_UPGRADE_CODE 8283F6D8-E7D5-4810-B6E8-6C335CC0C13C)
    find_program(CPACK_VANTREL_WIXL wixl REQUIRED)
    find_program(CPACK_VANTREL_MSIBUILD msibuild REQUIRED)
    find_program(CPACK_VANTREL_MSIINFO msiinfo REQUIRED)
    # Its help and support links in Programs and Features: the author's site.
    string(REGEX MATCH "^[A-Za-z][A-Za-z0-9+.-]*://" VANTREL_SITE_SCHEME "${VANTREL_SITE_ADDRESS}")
    set(CPACK_VANTREL_MSI_HELP_LINK "${VANTREL_SITE_SCHEME}${VANTREL_SITE_HOST}/")
    set(CPACK_VANTREL_MSI_LICENCE ${CMAKE_SOURCE_DIR}/LICENSE)
    set(CPACK_VANTREL_MSI_FONT_LICENCE ${CMAKE_SOURCE_DIR}/data/OFL.txt)
else()
    target_include_directories(vantrel PRIVATE ${CMAKE_BINARY_DIR}/generated)

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_PACKAGE_NAME vantrel)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    find_program(VANTREL_DPKG dpkg REQUIRED)
    execute_process(COMMAND ${VANTREL_DPKG} --print-architecture
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(CPACK_DEBIAN_PACKAGE_SECTION x11)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(VANTREL_PACKAGE_MAINTAINER "Vantrel authors <vantrel@halvern.net>" CACHE STRING
        "Maintainer field of the Debian package: a name and an e-mail address")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTREL_PACKAGE_MAINTAINER}")
    # CPack puts the summary above this text.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Vantrel replays 200 famous historical chess games, from Philidor in London
in 1783 to the 2021 World Championship in Dubai, move by move on a
black-and-white board under a slowly orbiting camera. Captured pieces glow,
burst and line up beside the board; an optional hand carries each moving
piece; each game opens with its title.
.
It runs as an XScreenSaver display mode (vantrel --add-to-xscreensaver adds
it to a user's list of modes), under MATE's screensaver, or in a window of
its own.")
    # The run-time dependencies are read from the libraries the program links.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
    set(CPACK_STRIP_FILES ON)
    set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    # XScreenSaver looks for its display modes in /usr/libexec/xscreensaver; the link in
    # /usr/bin lets a user type vantrel.
    install(TARGETS vantrel RUNTIME DESTINATION libexec/xscreensaver)
    # The relocations made read-only after start, as Debian's hardening asks.
    target_link_options(vantrel PRIVATE -Wl,-z,now)
    file(MAKE_DIRECTORY ${VANTREL_PACKAGE_FILES})
    file(CREATE_LINK ../libexec/xscreensaver/vantrel ${VANTREL_PACKAGE_FILES}/vantrel SYMBOLIC)
    install(FILES ${VANTREL_PACKAGE_FILES}/vantrel DESTINATION bin)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/xscreensaver/vantrel.xml
            DESTINATION share/xscreensaver/config)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/vantrel.desktop
            DESTINATION share/applications/screensavers)

    # Debian keeps manual pages and change logs compressed at the highest level, without a time
    # stamp. The change log's date is the configure time, or SOURCE_DATE_EPOCH when that is set.
    string(TIMESTAMP VANTREL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
    configure_file(${CMAKE_SOURCE_DIR}/resources/debian/changelog.in
                   ${VANTREL_PACKAGE_FILES}/changelog @ONLY)
    find_program(VANTREL_GZIP gzip REQUIRED)
    set(VANTREL_MANUAL_PAGE ${VANTREL_PACKAGE_FILES}/vantrel.6.gz)
    set(VANTREL_CHANGELOG ${VANTREL_PACKAGE_FILES}/changelog.gz)
    add_custom_command(
        OUTPUT ${VANTREL_MANUAL_PAGE} ${VANTREL_CHANGELOG}
        COMMAND ${VANTREL_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/resources/debian/vantrel.6
                > ${VANTREL_MANUAL_PAGE}
        COMMAND ${VANTREL_GZIP} -9 -n -c ${VANTREL_PACKAGE_FILES}/changelog > ${VANTREL_CHANGELOG}
        DEPENDS ${CMAKE_SOURCE_DIR}/resources/debian/vantrel.6 ${VANTREL_PACKAGE_FILES}/changelog
        COMMENT "Compressing the manual page and the change log")
    add_custom_target(vantrel_package_texts ALL DEPENDS ${VANTREL_MANUAL_PAGE} ${VANTREL_CHANGELOG})
    install(FILES ${VANTREL_MANUAL_PAGE} DESTINATION share/man/man6)
    install(FILES ${VANTREL_CHANGELOG} DESTINATION share/doc/vantrel)

    # The copyright file quotes the two licences from the files the sources keep them in.
    function(vantrel_copyright_licence_text file start var)
        file(READ ${file} text)
        string(FIND "${text}" "${start}" at)
        string(SUBSTRING "${text}" ${at} -1 text)
        string(REGEX REPLACE "[ \t\r]+\n" "\n" text "${text}")
        string(STRIP "${text}" text)
        # each line indented by one space, an empty one written " ."
        string(REPLACE "\n" "\n " text " ${text}")
        string(REPLACE "\n \n" "\n .\n" text "${text}")
        string(REPLACE "\n \n" "\n .\n" text "${text}")
        set(${var} "${text}" PARENT_SCOPE)
    endfunction()
    file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE VANTREL_COPYRIGHT REGEX "^Copyright")
    string(REGEX REPLACE "^Copyright \\([cC]\\) " "" VANTREL_COPYRIGHT "${VANTREL_COPYRIGHT}")
    file(STRINGS ${CMAKE_SOURCE_DIR}/data/OFL.txt VANTREL_FONT_COPYRIGHT ENCODING UTF-8
         REGEX "^Copyright" LIMIT_COUNT 1)
    string(REGEX REPLACE "^Copyright (©|\\([cC]\\)) ([0-9]+) by ([^.]*)\\.?$" "\\2 \\3"
           VANTREL_FONT_COPYRIGHT "${VANTREL_FONT_COPYRIGHT}")
    vantrel_copyright_licence_text(${CMAKE_SOURCE_DIR}/LICENSE "Permission is hereby granted"
                                   VANTREL_MIT_TEXT)
    vantrel_copyright_licence_text(${CMAKE_SOURCE_DIR}/data/OFL.txt "This Font Software is licensed"
                                   VANTREL_OFL_TEXT)
    configure_file(${CMAKE_SOURCE_DIR}/resources/debian/copyright.in
                   ${VANTREL_PACKAGE_FILES}/copyright @ONLY)
    install(FILES ${VANTREL_PACKAGE_FILES}/copyright DESTINATION share/doc/vantrel)
endif()

include(CPack)

# The packages checked as a user gets them (tests/packaging/): the first test makes them.
add_test(NAME package.build COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target package)
set_tests_properties(package.build PROPERTIES FIXTURES_SETUP packages TIMEOUT 900)
set(VANTREL_PACKAGE_TESTS ${CMAKE_SOURCE_DIR}/tests/packaging)
if(WIN32)
    add_test(NAME package.windows_archive
             COMMAND bash ${VANTREL_PACKAGE_TESTS}/windows_archive_test.sh $<TARGET_FILE:Vantrel>
                     ${VANTREL_ARCHIVE})
    set_tests_properties(package.windows_archive PROPERTIES FIXTURES_REQUIRED packages)
    add_test(NAME package.windows_msi_tables
             COMMAND bash ${VANTREL_PACKAGE_TESTS}/windows_msi_tables_test.sh
                     $<TARGET_FILE:Vantrel> ${VANTREL_MSI} ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                     ${VANTREL_SITE_HOST})
    # It installs into a Wine prefix and display of its own, so it runs beside the other cases.
    add_test(NAME package.windows_msi_install
             COMMAND bash ${VANTREL_PACKAGE_TESTS}/windows_msi_install_test.sh ${VANTREL_MSI})
    set_tests_properties(package.windows_msi_install PROPERTIES
                         ENVIRONMENT "${VANTREL_E2E_ENVIRONMENT}" TIMEOUT 600)
    set_tests_properties(package.windows_msi_tables package.windows_msi_install PROPERTIES
                         FIXTURES_REQUIRED packages LABELS packaging)
else()
    set(VANTREL_DEB
        ${CMAKE_BINARY_DIR}/vantrel_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
    add_test(NAME package.deb_contents
             COMMAND bash ${VANTREL_PACKAGE_TESTS}/deb_contents_test.sh $<TARGET_FILE:vantrel>
                     ${VANTREL_DEB})
    # It installs the package on this machine and runs it under XScreenSaver on a display of its
    # own: alone, like the other display tests.
    add_test(NAME package.deb_install
             COMMAND bash ${VANTREL_PACKAGE_TESTS}/deb_install_test.sh $<TARGET_FILE:vantrel>
                     ${VANTREL_DEB})
    set_tests_properties(package.deb_contents package.deb_install PROPERTIES
                         FIXTURES_REQUIRED packages TIMEOUT 300)
    set_tests_properties(package.deb_install PROPERTIES RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
endif()

# Every package test, as its name says, is labelled packaging and with the platform it ships to.
get_property(VANTREL_TESTS_HERE DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS VANTREL_TESTS_HERE)
    if(test MATCHES "^package\\.")
        if(WIN32)
            set_tests_properties(${test} PROPERTIES LABELS "packaging;windows")
        else()
            set_tests_properties(${test} PROPERTIES LABELS "packaging;linux")
        endif()
    endif()
endforeach()

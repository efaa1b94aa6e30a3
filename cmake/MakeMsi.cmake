# Makes Vantrel's Windows Installer package with wixl from resources/windows/vantrel.wxs.
#
# CPack runs it after making the zip (CPACK_POST_BUILD_SCRIPTS, before WriteSha256Sums.cmake):
# it packs the Vantrel.scr the zip holds into Vantrel-<version>-win64.msi beside the zip and adds
# the package to those the sums list. Run on its own it packs any Vantrel.scr under any version,
# with the rest from a build's package configuration (the packaging test makes a newer release
# this way):
#   cmake -D VANTREL_CPACK_CONFIG=build/windows/CPackConfig.cmake -D VANTREL_MSI_VERSION=1.0.0.63
#         -D VANTREL_MSI_SAVER=Vantrel.scr -D VANTREL_MSI_OUTPUT=out.msi -P cmake/MakeMsi.cmake

if(DEFINED VANTREL_CPACK_CONFIG)
    include(${VANTREL_CPACK_CONFIG})
    foreach(input IN ITEMS VANTREL_MSI_VERSION VANTREL_MSI_SAVER VANTREL_MSI_OUTPUT)
        if(NOT DEFINED ${input})
            message(FATAL_ERROR "MakeMsi.cmake needs -D ${input}=...")
        endif()
    endforeach()
else()
    set(VANTREL_MSI_VERSION ${CPACK_PACKAGE_VERSION})
    set(VANTREL_MSI_SAVER ${CPACK_TEMPORARY_DIRECTORY}/Vantrel.scr)
    set(VANTREL_MSI_OUTPUT ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
endif()

# Windows Installer compares only the first three fields of ProductVersion (at most
# 255.255.65535) when it looks for the release a new one replaces, so releases that differ only in
# the fourth field would be installed side by side. The fourth field is folded into the third as
# patch * 1000 + tweak: 1.0.0.62 is 1.0.62, 1.0.0.63 is 1.0.63, 1.0.1.0 is 1.0.1000.
function(vantrel_msi_product_version version out)
    if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$")
        message(FATAL_ERROR "MSI package: the version '${version}' is not major.minor.patch[.tweak]")
    endif()
    set(major ${CMAKE_MATCH_1})
    set(minor ${CMAKE_MATCH_2})
    set(patch ${CMAKE_MATCH_3})
    set(tweak 0)
    if(CMAKE_MATCH_5)
        set(tweak ${CMAKE_MATCH_5})
    endif()
    math(EXPR build "${patch} * 1000 + ${tweak}")
    if(major GREATER 255 OR minor GREATER 255 OR tweak GREATER 999 OR build GREATER 65535)
        message(FATAL_ERROR "MSI package: the version '${version}' does not fit Windows "
                            "Installer's 255.255.65535 with its fourth field folded into the "
                            "third (major and minor at most 255, tweak at most 999, patch * 1000 "
                            "+ tweak at most 65535)")
    endif()
    math(EXPR major "${major}") # without leading zeros, as Windows Installer writes it
    math(EXPR minor "${minor}")
    set(${out} "${major}.${minor}.${build}" PARENT_SCOPE)
endfunction()

# The file version of a Windows executable, from the VS_FIXEDFILEINFO of its version block, or
# nothing when it has none. The package gives it to Windows Installer, which then replaces an
# older copy of the file found in its place (an unversioned file never replaces a versioned one).
function(vantrel_pe_file_version file out)
    file(READ ${file} bytes HEX)
    set(version "")
    set(at -1)
    # The block opens with the UTF-16 key "VS_VERSION_INFO"; the fixed part follows, from the
    # signature 0xFEEF04BD (little-endian) and the structure's version.
    string(FIND "${bytes}" "560053005f00560045005200530049004f004e005f0049004e0046004f00" key)
    if(key GREATER_EQUAL 0)
        string(SUBSTRING "${bytes}" ${key} 200 block)
        string(FIND "${block}" "bd04effe" at)
    endif()
    if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 16") # past the signature and the structure version
        string(SUBSTRING "${block}" ${at} 16 words) # dwFileVersionMS, dwFileVersionLS
        set(fields "")
        foreach(offset IN ITEMS 4 0 12 8) # each word's high then low half, little-endian
            string(SUBSTRING "${words}" ${offset} 4 half)
            string(SUBSTRING "${half}" 2 2 high)
            string(SUBSTRING "${half}" 0 2 low)
            math(EXPR field "0x${high}${low}")
            list(APPEND fields ${field})
        endforeach()
        list(JOIN fields "." version)
    endif()
    set(${out} "${version}" PARENT_SCOPE)
endfunction()

# Stops with a tool's output when it has failed.
function(vantrel_msi_check what status output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "MSI package: ${what} failed (${status}):\n${output}")
    endif()
endfunction()

vantrel_msi_product_version(${VANTREL_MSI_VERSION} product_version)
# One product code per version, so that a package rebuilt for the same version is taken for the
# product already installed rather than installed beside it.
string(UUID product_code NAMESPACE ${CPACK_VANTREL_MSI_UPGRADE_CODE} NAME "${product_version}"
       TYPE SHA1 UPPER)
vantrel_pe_file_version(${VANTREL_MSI_SAVER} saver_version)
if(saver_version STREQUAL "")
    message(FATAL_ERROR "MSI package: ${VANTREL_MSI_SAVER} has no version block")
endif()

# The package's files are gathered in a folder of their own, where wixl finds them by name. The
# package is made under a name of its own and renamed when whole, so that a failure never leaves
# one under the release's name.
set(part ${VANTREL_MSI_OUTPUT}.part)
set(content ${VANTREL_MSI_OUTPUT}.content)
file(REMOVE_RECURSE ${part} ${content})
file(MAKE_DIRECTORY ${content})
file(COPY_FILE ${VANTREL_MSI_SAVER} ${content}/Vantrel.scr)
# The licences go to Program Files, where Notepad opens them; older Notepads need CR LF.
foreach(licence IN ITEMS "${CPACK_VANTREL_MSI_LICENCE};LICENSE.txt"
                         "${CPACK_VANTREL_MSI_FONT_LICENCE};OFL.txt")
    list(GET licence 0 source)
    list(GET licence 1 name)
    file(READ ${source} text)
    string(REGEX REPLACE "\r?\n" "\r\n" text "${text}")
    file(WRITE ${content}/${name} "${text}")
endforeach()
execute_process(
    COMMAND ${CPACK_VANTREL_WIXL} --arch x64 -D ProductVersion=${product_version}
            -D ProductCode=${product_code} -D UpgradeCode=${CPACK_VANTREL_MSI_UPGRADE_CODE}
            -D Version=${VANTREL_MSI_VERSION} -D Manufacturer=${CPACK_PACKAGE_VENDOR}
            -D Summary=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
            -D HelpLink=${CPACK_VANTREL_MSI_HELP_LINK} -o ${part} ${CPACK_VANTREL_MSI_SOURCE}
    WORKING_DIRECTORY ${content} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
vantrel_msi_check(wixl "${status}" "${output}")

# What wixl cannot express, written into its tables: SETASSAVER passed to the installing
# service even from a user's elevated install, as the condition of the component that sets the
# user's screensaver, whose values are left in place on uninstall (attributes: 4 registry key
# path + 16 permanent + 256 64-bit); and the version of Vantrel.scr.
execute_process(COMMAND ${CPACK_VANTREL_MSIINFO} export ${part} Property
                OUTPUT_VARIABLE properties RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT properties MATCHES "\nSecureCustomProperties\t([^\r\n]*)")
    message(FATAL_ERROR "MSI package: no SecureCustomProperties in wixl's Property table")
endif()
set(secure "SETASSAVER;${CMAKE_MATCH_1}")
execute_process(
    COMMAND ${CPACK_VANTREL_MSIBUILD} ${part}
        -q "UPDATE `Property` SET `Value` = '${secure}' WHERE `Property` = 'SecureCustomProperties'"
        -q "UPDATE `Component` SET `Condition` = 'SETASSAVER = 1', `Attributes` = 276
            WHERE `Component` = 'ScreensaverChoice'"
        -q "UPDATE `File` SET `Version` = '${saver_version}' WHERE `File` = 'VantrelScr'"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
vantrel_msi_check(msibuild "${status}" "${output}")
file(RENAME ${part} ${VANTREL_MSI_OUTPUT})
file(REMOVE_RECURSE ${content})
message(STATUS "MSI package: ${VANTREL_MSI_OUTPUT} (product version ${product_version})")

if(NOT DEFINED VANTREL_CPACK_CONFIG)
    list(APPEND CPACK_PACKAGE_FILES ${VANTREL_MSI_OUTPUT})
endif()

# cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -DVALIDATE=<desktop-file-validate>
#       -DVERSION=... -DICON_SIZES="16;32;..." -P check-install.cmake
# Installs BUILD_DIR into PREFIX (emptied first) and checks every file of the tree.
cmake_minimum_required(VERSION 3.22)

set(failures 0)
macro(fail message)
    message(SEND_ERROR "${message}")
    math(EXPR failures "${failures} + 1")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

# Every file the tree should hold: the program, its menu entry, its icons and, in its data
# folder share/kivra/, every file of resources/lang/ (the French language file at least).
set(expected bin/kivra share/applications/kivra.desktop
    share/icons/hicolor/scalable/apps/kivra.svg)
file(GLOB shipped RELATIVE "${SOURCE_DIR}/resources/lang" "${SOURCE_DIR}/resources/lang/*")
if(NOT "Kivra_Lang.txt" IN_LIST shipped)
    fail("resources/lang/ holds no Kivra_Lang.txt")
endif()
foreach(f ${shipped})
    list(APPEND expected share/kivra/${f})
endforeach()
foreach(size ${ICON_SIZES})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/kivra.png)
endforeach()
foreach(size 16 32 48 64 128 256)
    if(NOT size IN_LIST ICON_SIZES)
        fail("no ${size} px icon is installed")
    endif()
endforeach()

file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(f ${expected})
    if(NOT EXISTS "${PREFIX}/${f}")
        fail("missing from the install tree: ${f}")
    endif()
endforeach()
foreach(f ${installed})
    if(NOT f IN_LIST expected)
        fail("not meant to be installed: ${f}")
    endif()
endforeach()
# The data files are installed as they are in the sources, byte for byte.
foreach(f ${shipped})
    if(EXISTS "${PREFIX}/share/kivra/${f}")
        file(SHA256 "${SOURCE_DIR}/resources/lang/${f}" want)
        file(SHA256 "${PREFIX}/share/kivra/${f}" got)
        if(NOT want STREQUAL got)
            fail("share/kivra/${f} differs from resources/lang/${f}")
        endif()
    endif()
endforeach()

# The icons: PNG files of the size their folder names, and an SVG with a square canvas.
foreach(size ${ICON_SIZES})
    set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kivra.png")
    if(NOT EXISTS "${png}")
        continue()
    endif()
    file(READ "${png}" head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 signature)
    string(SUBSTRING "${head}" 24 8 chunk)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
        fail("${png} is not a PNG file")
        continue()
    endif()
    string(SUBSTRING "${head}" 32 8 w)
    string(SUBSTRING "${head}" 40 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT w EQUAL size OR NOT h EQUAL size)
        fail("${size}x${size}/apps/kivra.png is ${w} x ${h} px")
    endif()
endforeach()
set(svg "${PREFIX}/share/icons/hicolor/scalable/apps/kivra.svg")
if(EXISTS "${svg}")
    file(READ "${svg}" text)
    if(NOT text MATCHES "<svg[^>]* viewBox=\"0 0 ([0-9]+) ([0-9]+)\"" OR NOT CMAKE_MATCH_1
       EQUAL CMAKE_MATCH_2)
        fail("kivra.svg has no square viewBox")
    endif()
endif()

# The menu entry: valid for the desktop's own checker (hints are advice, not faults), and
# naming a program, an icon and a file type that the tree has.
set(desktop "${PREFIX}/share/applications/kivra.desktop")
if(EXISTS "${desktop}")
    if(NOT VALIDATE)
        fail("desktop-file-validate not found (Debian: desktop-file-utils)")
    else()
        execute_process(COMMAND "${VALIDATE}" "${desktop}" RESULT_VARIABLE rc
                        OUTPUT_VARIABLE out ERROR_VARIABLE out)
        string(REGEX REPLACE "[^\n]*: hint: [^\n]*\n?" "" faults "${out}")
        if(NOT rc EQUAL 0 OR NOT faults STREQUAL "")
            fail("desktop-file-validate finds fault with kivra.desktop:\n${out}")
        endif()
    endif()
    # Read with the lists' ";" as "," so that CMake keeps each line whole.
    file(READ "${desktop}" text)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    foreach(line ${lines})
        if(line MATCHES "^([A-Za-z]+)=(.*)$")
            set(entry_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    # Key, expected value (a regular expression).
    set(keys
        Name "^Kivra$"
        Comment "."
        Icon "^kivra$"
        Categories "^AudioVideo,Presentation,$"
        MimeType "(^|,)application/x-subrip,")
    while(keys)
        list(POP_FRONT keys key pattern)
        if(NOT DEFINED entry_${key})
            fail("kivra.desktop has no ${key}")
        elseif(NOT entry_${key} MATCHES "${pattern}")
            fail("kivra.desktop: ${key}=${entry_${key}} does not match ${pattern}")
        endif()
    endwhile()
    # The installed program's own path, so that the entry works without the prefix's bin on
    # the search path; quoted for Exec where the path has a blank or another reserved sign.
    set(want_tryexec "${PREFIX}/bin/kivra")
    string(REPLACE "\\" "\\\\" want_tryexec "${want_tryexec}")
    if(PREFIX MATCHES " ")
        set(want_exec "\"${PREFIX}/bin/kivra\" %f")
    else()
        set(want_exec "${PREFIX}/bin/kivra %f")
    endif()
    string(REPLACE ";" "," want_exec "${want_exec}")
    string(REPLACE ";" "," want_tryexec "${want_tryexec}")
    if(NOT entry_TryExec STREQUAL want_tryexec)
        fail("kivra.desktop: TryExec=${entry_TryExec}, not ${want_tryexec}")
    endif()
    if(NOT entry_Exec STREQUAL want_exec)
        fail("kivra.desktop: Exec=${entry_Exec}, not ${want_exec}")
    endif()
endif()

# The installed program runs from where it was put.
if(EXISTS "${PREFIX}/bin/kivra")
    execute_process(COMMAND "${PREFIX}/bin/kivra" --version RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "${VERSION}")
        fail("${PREFIX}/bin/kivra --version gave ${rc}: ${out}")
    endif()
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} problem(s) with the install tree")
endif()
list(LENGTH installed count)
message(STATUS "install tree checked: ${count} files")

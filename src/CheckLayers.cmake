# Checks that the sources keep their layers; run by the build before the
# libraries compile, and by the tests:
#
#     cmake -DSOURCE_DIR=<src> -DLAYERS=core,platform,... [-DSTAMP=<file>] -P CheckLayers.cmake
#
# LAYERS names the layers' folders, lowest first (CORVELLA_LAYERS of the
# build). It fails, naming every file and include at fault, when
# - a quoted include is not named from src/ (`layer/File.h`);
# - a layer includes a higher one;
# - a header of a backend (platform/sim/, platform/x11/) is included from
#   outside its folder, except by the backend factory (platform/PlatformFactory.cpp);
# - anything but the X11 backend and the views' X11 file
#   (ui/X11NativeWindows.cpp) includes an X11 header (xcb/, X11/);
# - anything but that file includes Qt's platform headers or uses Qt's native
#   interface, or, in ui/, native window ids or native key values.
# On success it touches STAMP, if given.

cmake_minimum_required(VERSION 3.25)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "CheckLayers.cmake: SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()
string(REPLACE "," ";" layers "${LAYERS}")
if(NOT layers)
    message(FATAL_ERROR "CheckLayers.cmake: LAYERS names no layer")
endif()
set(backendFactory platform/PlatformFactory.cpp)
set(viewsX11File ui/X11NativeWindows.cpp)
set(x11HeaderPattern "^(xcb|X11)/")
set(qtPlatformHeaderPattern "(^|/)(qpa|private)/|_platform\\.h$|^(QtCore/)?qnativeinterface\\.h$")
set(nativeInterfacePattern "QNativeInterface|nativeInterface[ \t]*<")
set(nativeValuePattern "winId[ \t]*\\(|nativeEvent[ \t]*\\(|native(Modifiers|ScanCode|VirtualKey)[ \t]*\\(")

# The rank of a layer in the order, lowest first; the entry point above all.
function(layer_rank layer result)
    list(FIND layers "${layer}" rank)
    if(rank EQUAL -1)
        list(LENGTH layers rank)
    endif()
    set(${result} ${rank} PARENT_SCOPE)
endfunction()

# The layer of a path under src/: its first folder; none for the entry point.
function(layer_of path result)
    string(REGEX MATCH "^[^/]+/" folder "${path}")
    string(REGEX REPLACE "/$" "" folder "${folder}")
    set(${result} "${folder}" PARENT_SCOPE)
endfunction()

# The backend folder a path lies in, if any.
function(backend_of path result)
    string(REGEX MATCH "^platform/(sim|x11)/" backend "${path}")
    set(${result} "${backend}" PARENT_SCOPE)
endfunction()

# The faults found, a line each.
set(faults "")

# Adds a fault of `file`; a function then hands the faults back to its caller.
macro(add_fault file text)
    string(APPEND faults "${SOURCE_DIR}/${file}: ${text}\n")
endmacro()

# `file` including the quoted header `header`.
function(check_quoted_include file header)
    layer_of("${header}" headerLayer)
    list(FIND layers "${headerLayer}" known)
    if(known EQUAL -1 OR header MATCHES "(^|/)\\.\\.?/")
        add_fault("${file}" "includes are named from src/, as layer/File.h (\"${header}\")")
    else()
        layer_of("${file}" fileLayer)
        layer_rank("${fileLayer}" fileRank)
        layer_rank("${headerLayer}" headerRank)
        backend_of("${file}" fileBackend)
        backend_of("${header}" headerBackend)
        if(headerRank GREATER fileRank)
            add_fault("${file}" "the layer ${fileLayer} includes the higher layer ${headerLayer} (\"${header}\")")
        elseif(headerBackend AND NOT headerBackend STREQUAL fileBackend AND NOT file STREQUAL backendFactory)
            add_fault("${file}" "only ${backendFactory} includes a backend's headers (\"${header}\")")
        endif()
    endif()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# `file` including the system header `header`.
function(check_system_include file header)
    backend_of("${file}" fileBackend)
    if(header MATCHES "${x11HeaderPattern}" AND NOT fileBackend STREQUAL "platform/x11/"
       AND NOT file STREQUAL viewsX11File)
        add_fault("${file}" "only the X11 backend and ${viewsX11File} include X11 headers (<${header}>)")
    elseif(header MATCHES "${qtPlatformHeaderPattern}" AND NOT file STREQUAL viewsX11File)
        add_fault("${file}" "only ${viewsX11File} includes Qt's platform headers (<${header}>)")
    endif()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The code (not the comments) of `file` that names what `pattern` matches.
function(check_native_names file pattern)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
        if(line MATCHES "${pattern}" AND NOT line MATCHES "^[ \t]*//")
            string(STRIP "${line}" line)
            add_fault("${file}" "only ${viewsX11File} asks Qt for native windows or values (${line})")
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
foreach(file IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
            check_quoted_include("${file}" "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
            check_system_include("${file}" "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT file STREQUAL viewsX11File)
        set(nativePattern "${nativeInterfacePattern}")
        if(file MATCHES "^ui/")
            string(APPEND nativePattern "|${nativeValuePattern}")
        endif()
        check_native_names("${file}" "${nativePattern}")
    endif()
endforeach()

if(faults)
    # One line per fault, as a compiler reports them.
    message(NOTICE "${faults}")
    message(FATAL_ERROR "The sources in ${SOURCE_DIR} cross their layers (above).")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()

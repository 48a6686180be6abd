# Fails, naming each file and include, when a folder includes a layer above it, or a screen another
# screen's folder, the tab bar's or the shell's; and, naming each file and line, when a QML file of
# the app loads another folder's QML file by its path.
set(offences "")

# Appends to the text in the variable `out`, for each line of the files after `regex` that matches
# it, the file and the line.
function(append_matches out regex)
    set(found "${${out}}")
    foreach(file ${ARGN})
        file(STRINGS "${file}" lines REGEX "${regex}")
        foreach(line ${lines})
            file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
            string(STRIP "${line}" line)
            string(APPEND found "  ${name}: ${line}\n")
        endforeach()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Adds to `offences` each include of a file under src/<folder> that starts with one of `forbidden`.
function(check_folder folder forbidden)
    string(REPLACE ";" "|" forbidden "${forbidden}")
    file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
    append_matches(offences "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})" ${files})
    set(offences "${offences}" PARENT_SCOPE)
endfunction()

# Each library's folder and the include prefixes its files must not use.
check_folder(platform "core/;resources/;app/;router/;text/")
check_folder(foundation "core/;platform/;resources/;app/;router/;text/")
check_folder(text "core/;platform/;resources/;app/;router/")
check_folder(core "resources/;app/;router/")

# A screen presents or shares with another only through the app's shared folders: no screen folder
# (each folder under scenes/, and the tray's menubar/) includes another's, nor the tab bar or the
# shell, which stand above the screens and assemble them.
file(GLOB scene_folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src/app" "${SOURCE_DIR}/src/app/scenes/*")
set(screens menubar)
foreach(folder ${scene_folders})
    if(IS_DIRECTORY "${SOURCE_DIR}/src/app/${folder}")
        list(APPEND screens ${folder})
    endif()
endforeach()
foreach(screen ${screens})
    set(others ${screens})
    list(REMOVE_ITEM others ${screen})
    list(TRANSFORM others PREPEND "app/")
    list(TRANSFORM others APPEND "/")
    check_folder(app/${screen} "${others};app/tabbar/;app/shell/")
endforeach()

# Adds to `qml_offences` each line of a QML file under src/app that names a QML file by a path
# through a folder: "../x/File.qml" or "x/File.qml". Another folder's view is reached as a type of
# the module, or handed in by whoever composes the two.
set(qml_offences "")
file(GLOB_RECURSE qml_files "${SOURCE_DIR}/src/app/*.qml")
append_matches(qml_offences "[\"'][^\"':]*/[^\"':/]*\\.qml[\"']" ${qml_files})

if(offences OR qml_offences)
    set(report "")
    if(offences)
        string(APPEND report "includes that reach a layer above their own or another screen's folder:\n${offences}")
    endif()
    if(qml_offences)
        string(APPEND report "QML that loads another folder's QML file by its path:\n${qml_offences}")
    endif()
    message(FATAL_ERROR "${report}")
endif()
message(STATUS "every include reaches its own layer or one below, no screen includes another, and no QML "
    "loads another folder's file by its path")

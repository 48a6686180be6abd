# Fails, naming each file and what it reaches, when a folder uses a floor above its own, or a screen
# another screen's folder: by an include or a moc include, by naming a QML type another folder
# defines, or by loading another folder's QML file by its path.
cmake_minimum_required(VERSION 3.25)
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

# Adds to `offences` each include or moc include of a file under src/<folder> that starts with one
# of `forbidden`.
function(check_folder folder forbidden)
    string(REPLACE ";" "|" forbidden "${forbidden}")
    file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
    append_matches(offences "^[ \t]*(#[ \t]*include|Q_MOC_INCLUDE[ \t]*\\()[ \t]*\"(${forbidden})" ${files})
    set(offences "${offences}" PARENT_SCOPE)
endfunction()

# Each library's folder and the include prefixes its files must not use.
check_folder(platform "core/;resources/;app/;router/;text/")
check_folder(foundation "core/;platform/;resources/;app/;router/;text/")
check_folder(text "core/;platform/;resources/;app/;router/")
check_folder(core "resources/;app/;router/")

# The app's floors, top down: the shell assembles everything; the tab bar assembles the main
# window's screens; each screen (a folder under scenes/, and the tray's menubar/) stands on the
# shared folders alone, so it presents or shares with another screen only through them or through
# what the shell hands it; the shared folders (every other one) use no screen and nothing above.
set(app "${SOURCE_DIR}/src/app")
file(GLOB scene_folders LIST_DIRECTORIES true RELATIVE "${app}" "${app}/scenes/*")
file(GLOB app_folders LIST_DIRECTORIES true RELATIVE "${app}" "${app}/*")
set(screens menubar)
foreach(folder ${scene_folders})
    if(IS_DIRECTORY "${app}/${folder}")
        list(APPEND screens ${folder})
    endif()
endforeach()
set(shared "")
foreach(folder ${app_folders})
    if(IS_DIRECTORY "${app}/${folder}" AND NOT folder MATCHES "^(scenes|menubar|tabbar|shell)$")
        list(APPEND shared ${folder})
    endif()
endforeach()
# The folders each floor must not use, as `barred_<floor>`; the shell may use them all.
foreach(screen ${screens})
    set(barred ${screens} tabbar shell)
    list(REMOVE_ITEM barred ${screen})
    set(barred_${screen} ${barred})
endforeach()
foreach(folder ${shared})
    set(barred_${folder} ${screens} tabbar shell)
endforeach()
set(barred_tabbar shell)

foreach(floor ${screens} ${shared} tabbar)
    set(prefixes ${barred_${floor}})
    list(TRANSFORM prefixes PREPEND "app/")
    list(TRANSFORM prefixes APPEND "/")
    check_folder(app/${floor} "${prefixes}")
endforeach()

# All of src/app's QML is one module, so a QML file reaches every folder's types unseen: each type
# is looked up where it is defined, a QML file by its name, a C++ class (or namespace) by its
# QML_ELEMENT, QML_NAMED_ELEMENT or QML_VALUE_TYPE, and kept as `defined_<type>`.
file(GLOB_RECURSE qml_files "${app}/*.qml")
foreach(file ${qml_files})
    get_filename_component(type "${file}" NAME_WE)
    set(defined_${type} "${file}")
endforeach()
file(GLOB_RECURSE headers "${app}/*.h")
foreach(file ${headers})
    # lines without a semicolon, so that a declaration ahead of its body is no element's class
    file(STRINGS "${file}" lines REGEX
        "^[ \t]*(class|struct|namespace)[ \t]+[A-Za-z_][A-Za-z0-9_]*[^;]*$|QML_(ELEMENT|NAMED_ELEMENT|VALUE_TYPE)")
    set(declared "")
    foreach(line ${lines})
        if(line MATCHES "^[ \t]*(class|struct|namespace)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
            set(declared "${CMAKE_MATCH_2}")
        elseif(line MATCHES "QML_(NAMED_ELEMENT|VALUE_TYPE)\\([ \t]*([A-Za-z_][A-Za-z0-9_]*)")
            set(defined_${CMAKE_MATCH_2} "${file}")
        elseif(line MATCHES "QML_ELEMENT" AND declared)
            set(defined_${declared} "${file}")
        endif()
    endforeach()
endforeach()

# The type names a QML text uses: capitalised words that follow no dot (a dot reaches a member or an
# enumerator), and the lowercase value types after "property" or "list<" or as a function's
# parameter or result type. Strings and comments are dropped first.
function(used_types out file)
    file(READ "${file}" text)
    # brackets and semicolons would split or join the words of a CMake list
    string(REPLACE ";" " " text "${text}")
    string(REPLACE "[" " " text "${text}")
    string(REPLACE "]" " " text "${text}")
    string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "'[^'\n]*'" "''" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_.])[A-Z][A-Za-z0-9_]*" words "${text}")
    string(REGEX MATCHALL "(property[ \t]+|list<)[a-z][A-Za-z0-9_]*" declared "${text}")
    string(REGEX MATCHALL "function[^\n{]*" signatures "${text}")
    foreach(signature ${signatures})
        string(REGEX MATCHALL ":[ \t]*[a-z][A-Za-z0-9_]*" annotated "${signature}")
        list(APPEND declared ${annotated})
    endforeach()
    set(types "")
    foreach(word ${words} ${declared})
        string(REGEX REPLACE "^(.*[^A-Za-z0-9_])?([A-Za-z_][A-Za-z0-9_]*)$" "\\2" word "${word}")
        list(APPEND types ${word})
    endforeach()
    list(REMOVE_DUPLICATES types)
    set(${out} ${types} PARENT_SCOPE)
endfunction()

# The floor a file under src/app stands on: its folder under scenes/, or else its first folder.
function(floor_of out file)
    file(RELATIVE_PATH path "${app}" "${file}")
    string(REGEX MATCH "^(scenes/[^/]+|[^/]+)/" floor "${path}")
    string(REGEX REPLACE "/$" "" floor "${floor}")
    set(${out} "${floor}" PARENT_SCOPE)
endfunction()

# Adds to `type_offences` each type a QML file of the app uses from a folder its floor must not
# use, with the file that defines it.
set(type_offences "")
foreach(file ${qml_files})
    floor_of(floor "${file}")
    set(barred ${barred_${floor}})
    if(NOT barred)
        continue()
    endif()
    used_types(types "${file}")
    foreach(type ${types})
        if(NOT DEFINED defined_${type})
            continue()
        endif()
        floor_of(home "${defined_${type}}")
        if(home IN_LIST barred)
            file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
            file(RELATIVE_PATH where "${SOURCE_DIR}" "${defined_${type}}")
            string(APPEND type_offences "  ${name}: ${type}, from ${where}\n")
        endif()
    endforeach()
endforeach()

# Adds to `qml_offences` each line of a QML file under src/app that names a QML file by a path
# through a folder: "../x/File.qml" or "x/File.qml". Another folder's view is reached as a type of
# the module, or handed in by whoever composes the two.
set(qml_offences "")
append_matches(qml_offences "[\"'][^\"':]*/[^\"':/]*\\.qml[\"']" ${qml_files})

if(offences OR type_offences OR qml_offences)
    set(report "")
    if(offences)
        string(APPEND report "includes that reach a floor above their own or another screen's folder:\n${offences}")
    endif()
    if(type_offences)
        string(APPEND report "QML that uses a type of a floor above its own or of another screen:\n${type_offences}")
    endif()
    if(qml_offences)
        string(APPEND report "QML that loads another folder's QML file by its path:\n${qml_offences}")
    endif()
    message(FATAL_ERROR "${report}")
endif()
message(STATUS "every include and QML type reaches its own floor or one below, no screen uses another, "
    "and no QML loads another folder's file by its path")

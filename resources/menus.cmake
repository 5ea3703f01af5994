# SPDX-License-Identifier: GPL-3.0-or-later
# Menus, accelerator tables and the status-bar prompts of the commands, one
# JSON file each, named <kind>-<id>.json: menu-128.json is resource MENU 128,
# accelerators-128.json ACCELERATORS 128, prompts-128.json PROMPTS 128.
# strings.txt holds the string-table entries that the main window reads.
file(GLOB menu_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/menus/*.json)
foreach(menu_file ${menu_files})
    get_filename_component(name ${menu_file} NAME_WE)
    if(NOT name MATCHES "^(menu|accelerators|prompts)-([0-9]+)$")
        message(FATAL_ERROR "${menu_file}: expected menu-<id>, accelerators-<id> or prompts-<id>")
    endif()
    string(TOUPPER ${CMAKE_MATCH_1} kind)
    list(APPEND MULDREX_RESOURCE_ARGS --raw ${kind}:${CMAKE_MATCH_2}=${menu_file})
    list(APPEND MULDREX_RESOURCE_DEPENDS ${menu_file})
endforeach()
list(APPEND MULDREX_RESOURCE_ARGS --strings ${CMAKE_CURRENT_SOURCE_DIR}/menus/strings.txt)
list(APPEND MULDREX_RESOURCE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/menus/strings.txt)

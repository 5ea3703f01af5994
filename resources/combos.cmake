# SPDX-License-Identifier: GPL-3.0-or-later
# The combo-box initial lists of the dialogs: combos/<dialog id>.txt, packed as
# resource type DLGINIT with the dialog's id.
file(GLOB combo_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/combos/*.txt)
foreach(list_file ${combo_lists})
    get_filename_component(id ${list_file} NAME_WE)
    list(APPEND MULDREX_RESOURCE_ARGS --raw DLGINIT:${id}=${list_file})
    list(APPEND MULDREX_RESOURCE_DEPENDS ${list_file})
endforeach()

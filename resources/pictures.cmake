# SPDX-License-Identifier: GPL-3.0-or-later
# The pictures: PNG files in pictures/<kind>/<id>.png, packed as resource type
# <KIND> (BITMAP, ICON, ANIMATION) with the file's id.
file(GLOB pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*/*.png)
foreach(picture ${pictures})
    get_filename_component(id ${picture} NAME_WE)
    get_filename_component(kind_dir ${picture} DIRECTORY)
    get_filename_component(kind ${kind_dir} NAME)
    string(TOUPPER ${kind} kind)
    list(APPEND MULDREX_RESOURCE_ARGS --raw ${kind}:${id}=${picture})
    list(APPEND MULDREX_RESOURCE_DEPENDS ${picture})
endforeach()

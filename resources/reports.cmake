# SPDX-License-Identifier: GPL-3.0-or-later
# The report templates: reports/<id>.html, UTF-8 HTML packed unchanged as
# resource type HTML with the template's id. The project report's template
# (reports/raport.html), which the user chooses as a file, is copied into the
# template folder "{InstDir}".
file(GLOB report_templates CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/[0-9]*.html)
foreach(report_template ${report_templates})
    get_filename_component(id ${report_template} NAME_WE)
    list(APPEND MULDREX_RESOURCE_ARGS --raw HTML:${id}=${report_template})
    list(APPEND MULDREX_RESOURCE_DEPENDS ${report_template})
endforeach()
# The template folder is the program folder followed by text 5563, as the
# options expand "{InstDir}"; the folder's name is read from the text table
# so that the two never differ. The template stays in the program folder too,
# for settings that name it there.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/lng/muldrexrespol.txt vorlagen_ordner_zeile REGEX "^5563##")
string(REGEX REPLACE "^5563##" "" MULDREX_VORLAGEN_ORDNER "${vorlagen_ordner_zeile}")
if(MULDREX_VORLAGEN_ORDNER STREQUAL "" OR MULDREX_VORLAGEN_ORDNER MATCHES "\\.\\.|^/")
    message(FATAL_ERROR "text 5563 must name a folder inside the program folder: '${MULDREX_VORLAGEN_ORDNER}'")
endif()
set(MULDREX_PROJEKT_VORLAGE ${MULDREX_BIN_DIR}/raport.html)
set(MULDREX_PROJEKT_VORLAGE_IM_ORDNER ${MULDREX_BIN_DIR}/${MULDREX_VORLAGEN_ORDNER}/raport.html)
add_custom_command(OUTPUT ${MULDREX_PROJEKT_VORLAGE} ${MULDREX_PROJEKT_VORLAGE_IM_ORDNER}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/reports/raport.html ${MULDREX_PROJEKT_VORLAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MULDREX_BIN_DIR}/${MULDREX_VORLAGEN_ORDNER}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/reports/raport.html
        ${MULDREX_PROJEKT_VORLAGE_IM_ORDNER}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/raport.html
    VERBATIM)
# The program's logo at the head of the reports, which the report finds in the
# program's folder under the name its image element gives.
set(MULDREX_REPORT_LOGO ${MULDREX_BIN_DIR}/yeltlogo.png)
add_custom_command(OUTPUT ${MULDREX_REPORT_LOGO}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/reports/yeltlogo.png ${MULDREX_REPORT_LOGO}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/yeltlogo.png
    VERBATIM)
add_custom_target(muldrex_projekt_vorlage ALL DEPENDS ${MULDREX_PROJEKT_VORLAGE} ${MULDREX_PROJEKT_VORLAGE_IM_ORDNER}
    ${MULDREX_REPORT_LOGO})
# It ships with the language library (the library is defined after this file).
cmake_language(DEFER CALL add_dependencies muldrexrespol muldrex_projekt_vorlage)

# SPDX-License-Identifier: GPL-3.0-or-later
# The report templates: reports/<id>.html, UTF-8 HTML packed unchanged as
# resource type HTML with the template's id. The project report's template
# (reports/raport.html), which the user chooses as a file, is copied into the
# program's folder, the template folder "{InstDir}".
file(GLOB report_templates CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/[0-9]*.html)
foreach(report_template ${report_templates})
    get_filename_component(id ${report_template} NAME_WE)
    list(APPEND MULDREX_RESOURCE_ARGS --raw HTML:${id}=${report_template})
    list(APPEND MULDREX_RESOURCE_DEPENDS ${report_template})
endforeach()
set(MULDREX_PROJEKT_VORLAGE ${MULDREX_BIN_DIR}/raport.html)
add_custom_command(OUTPUT ${MULDREX_PROJEKT_VORLAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/reports/raport.html ${MULDREX_PROJEKT_VORLAGE}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/raport.html
    VERBATIM)
# The program's logo at the head of the reports, which the report finds in the
# program's folder under the name its image element gives.
set(MULDREX_REPORT_LOGO ${MULDREX_BIN_DIR}/yeltlogo.png)
add_custom_command(OUTPUT ${MULDREX_REPORT_LOGO}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/reports/yeltlogo.png ${MULDREX_REPORT_LOGO}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/yeltlogo.png
    VERBATIM)
add_custom_target(muldrex_projekt_vorlage ALL DEPENDS ${MULDREX_PROJEKT_VORLAGE} ${MULDREX_REPORT_LOGO})
# It ships with the language library (the library is defined after this file).
cmake_language(DEFER CALL add_dependencies muldrexrespol muldrex_projekt_vorlage)

# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by every target of the project.

# Warnings are errors in our own code.
function(muldrex_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror>)
endfunction()

# A deliverable: built into the install folder, symbols hidden unless exported.
function(muldrex_deliverable target)
    muldrex_warnings(${target})
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${MULDREX_BIN_DIR}
        RUNTIME_OUTPUT_DIRECTORY ${MULDREX_BIN_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Puts the bytes of a generated file into a named ELF section of a target.
function(muldrex_embed_section target section blob)
    get_filename_component(name ${blob} NAME_WE)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${name}.S)
    file(WRITE ${asm}
        "\t.section ${section},\"a\",@progbits\n"
        "\t.incbin \"${blob}\"\n"
        "\t.section .note.GNU-stack,\"\",@progbits\n")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${blob})
    target_sources(${target} PRIVATE ${asm})
endfunction()

# Embeds a version block (read by the file-version reader without loading the
# file) into a deliverable.
function(muldrex_version_block target)
    cmake_parse_arguments(V "" "FILE_VERSION;PRODUCT_VERSION;DESCRIPTION;INTERNAL_NAME;ORIGINAL_NAME" "" ${ARGN})
    set(blob ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.bin)
    if(NOT V_ORIGINAL_NAME)
        set(V_ORIGINAL_NAME "$<TARGET_FILE_NAME:${target}>")
    endif()
    add_custom_command(OUTPUT ${blob}
        COMMAND muldrex-respack version -o ${blob}
            --file-version ${V_FILE_VERSION} --product-version ${V_PRODUCT_VERSION}
            --string "FileDescription=${V_DESCRIPTION}"
            --string "FileVersion=${V_FILE_VERSION}"
            --string "InternalName=${V_INTERNAL_NAME}"
            --string "OriginalFilename=${V_ORIGINAL_NAME}"
            --string "ProductVersion=${V_PRODUCT_VERSION}"
            --string "ProductName=Muldrex"
        DEPENDS muldrex-respack
        VERBATIM)
    muldrex_embed_section(${target} .muldrex_version ${blob})
endfunction()

# A GoogleTest executable of one folder's tests.
function(muldrex_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    muldrex_warnings(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} muldrex_testmain GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "LC_ALL=C;QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()

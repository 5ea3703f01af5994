# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by every target of the project.

# Our own code is warning-free; with MULDREX_WARNINGS_AS_ERRORS (our builds and
# CI) a warning stops the build.
function(muldrex_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor>)
    if(MULDREX_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
        # g++ 12 at -O3 warns that std::string's own copies may overlap (GCC bug
        # 105651, fixed in g++ 13): the warning is shown but stops nothing.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=restrict>)
        endif()
    endif()
endfunction()

# With MULDREX_SANITIZE every target of the tree is built and linked with the
# address and undefined-behaviour sanitizers; undefined behaviour stops the program.
# Such a build only runs tests, so line tables are all the debug information it
# needs: the sanitizers' reports and a failing test's stack name file and line.
macro(muldrex_sanitizers)
    if(MULDREX_SANITIZE)
        add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
            -fno-omit-frame-pointer $<$<COMPILE_LANGUAGE:CXX>:-g1>)
        add_link_options(-fsanitize=address,undefined)
    endif()
endmacro()

# lld links the test programs and the link checks in a fraction of the time
# the default linker takes. The libraries that the program loads and checks
# (the shared library, the plug-ins, the language library and the test
# fixtures that stand in for them) keep the default linker: lld lays out the
# segment that is read-only after relocation differently, which the program's
# check of a library's structure refuses. scripts/setup installs lld; without
# it everything is linked by the default linker.
find_program(MULDREX_LLD ld.lld)
function(muldrex_fast_link target)
    if(MULDREX_LLD)
        target_link_options(${target} PRIVATE -fuse-ld=lld)
    endif()
endfunction()

# Code that only tests run (test programs and their support): line tables are
# enough to read a failing test's stack, and -O1 compiles the large test files
# in about half the time of -O2. The code under test keeps the build's flags.
function(muldrex_test_code target)
    target_compile_options(${target} PRIVATE
        $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:RelWithDebInfo,Debug>>:-g1>
        $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:RelWithDebInfo,Release,MinSizeRel>>:-O1>)
endfunction()

# Precompiled headers: the first target of a kind compiles cmake/precompiled/
# <kind>_headers.h, every later target of the kind reuses that file. GCC uses a
# precompiled header only where every macro defined when it was compiled is
# defined alike, and the code flags agree; -Winvalid-pch (an error with
# MULDREX_WARNINGS_AS_ERRORS) says so when they do not. Kinds: "layer" (the
# program's layers without windows; muldrex_core comes first), "window" (the
# window libraries; muldrex_ui, the lowest of them, comes first), "test" and
# "window_test" (test programs, which reuse the header of an empty program that
# has just the flags and macros all of them share: see muldrex_test).
function(muldrex_precompiled target kind)
    get_property(owner GLOBAL PROPERTY MULDREX_PCH_OWNER_${kind})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE
            $<$<COMPILE_LANGUAGE:CXX>:${MULDREX_PCH_DIR}/${kind}_headers.h>)
        set_property(GLOBAL PROPERTY MULDREX_PCH_OWNER_${kind} ${target})
    endif()
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
endfunction()

# The flags and macros that every test program has.
function(muldrex_test_flags target)
    muldrex_warnings(${target})
    muldrex_test_code(${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE MULDREX_BIN_DIR="${MULDREX_BIN_DIR}"
        MULDREX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# The empty program that compiles the precompiled header of the test programs
# of a kind, with their common flags only (a test program's own macros would
# keep the others from using it).
function(muldrex_test_precompiled_owner kind)
    set(owner muldrex_precompiled_${kind})
    if(TARGET ${owner})
        return()
    endif()
    set(main ${CMAKE_BINARY_DIR}/${owner}.cpp)
    muldrex_write_if_changed(${main} "int main() {}\n")
    add_executable(${owner} EXCLUDE_FROM_ALL ${main})
    muldrex_test_flags(${owner})
    target_link_libraries(${owner} PRIVATE GTest::gtest)
    if(kind STREQUAL "window_test")
        # The Qt modules of muldrex_ui, for their macros and include folders.
        target_link_libraries(${owner} PRIVATE Qt6::Widgets Qt6::UiTools Qt6::PrintSupport)
    endif()
    muldrex_precompiled(${owner} ${kind})
endfunction()
set(MULDREX_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/precompiled)
# How many test files are compiled as one: larger batches share more of the
# headers and template instantiations, smaller ones recompile less after a change.
set(MULDREX_TEST_UNITY_BATCH 16)

# A deliverable: built into the install folder, symbols hidden unless exported.
# It finds the deliverables it links (libmuldrexglob.so) beside itself
# ("$ORIGIN"), never by the absolute path of the build tree: a copy of the
# folder elsewhere loads its own shared library, and through that library's
# folder its own plug-ins and data.
function(muldrex_deliverable target)
    muldrex_warnings(${target})
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${MULDREX_BIN_DIR}
        RUNTIME_OUTPUT_DIRECTORY ${MULDREX_BIN_DIR}
        BUILD_RPATH_USE_ORIGIN ON
        INSTALL_RPATH "$ORIGIN"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# One folder of libmuldrexglob.so: an object library that the shared library is
# assembled from, and a static library of the same objects plus those of the
# folders below (BELOW), which that folder's tests link instead of the shared
# library. A call from a folder to one above it has no definition in either and
# fails to link.
function(muldrex_glob_layer name)
    cmake_parse_arguments(L "" "" "SOURCES;BELOW" ${ARGN})
    add_library(${name} OBJECT ${L_SOURCES})
    muldrex_warnings(${name})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    add_library(${name}_static STATIC)
    target_link_libraries(${name}_static PUBLIC ${name})
    foreach(below ${L_BELOW})
        target_link_libraries(${name}_static PUBLIC ${below}_static)
    endforeach()
    # Every object of the folder linked against the folders below alone, with no
    # symbol left open: a call upward fails here at build time, even where no
    # test happens to reach it.
    add_library(${name}_linkcheck SHARED $<TARGET_OBJECTS:${name}>)
    target_link_libraries(${name}_linkcheck PRIVATE ${CMAKE_DL_LIBS})
    foreach(below ${L_BELOW})
        target_link_libraries(${name}_linkcheck PRIVATE ${below}_static)
    endforeach()
    target_link_options(${name}_linkcheck PRIVATE -Wl,--no-undefined)
    muldrex_fast_link(${name}_linkcheck)
endfunction()

# A layer of the program above the shared library: a static library whose
# objects are also linked on their own against the layers below (BELOW), with
# no symbol left open, so that a call upward fails at build time.
function(muldrex_layer name)
    cmake_parse_arguments(L "" "" "SOURCES;BELOW" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    muldrex_warnings(${name})
    muldrex_precompiled(${name} layer)
    target_link_libraries(${name} PUBLIC ${L_BELOW})
    add_library(${name}_linkcheck SHARED $<TARGET_OBJECTS:${name}>)
    target_link_libraries(${name}_linkcheck PRIVATE ${L_BELOW})
    target_link_options(${name}_linkcheck PRIVATE -Wl,--no-undefined)
    muldrex_fast_link(${name}_linkcheck)
endfunction()

# A window layer (ui, windows, pages, results, editors): its objects are also
# linked on their own against the libraries the layer links (call this after
# them), with no symbol left open, so that a call upward or sideways fails at
# build time.
function(muldrex_window_linkcheck name)
    get_target_property(below ${name} LINK_LIBRARIES)
    add_library(${name}_linkcheck SHARED $<TARGET_OBJECTS:${name}>)
    target_link_libraries(${name}_linkcheck PRIVATE ${below})
    target_link_options(${name}_linkcheck PRIVATE -Wl,--no-undefined)
    muldrex_fast_link(${name}_linkcheck)
endfunction()

# A plug-in: a deliverable loaded at run time that links libmuldrexglob.so and
# nothing else of ours but the plug-ins' common frame (compiled in), so it
# shares the one copy of the program's state (data provider, text table,
# message service) instead of carrying its own.
function(muldrex_plugin target)
    cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
    foreach(lib ${P_LIBS})
        if(lib MATCHES "^muldrex" AND NOT lib STREQUAL "muldrex_plugin_common")
            message(FATAL_ERROR "plug-in ${target} may link only muldrexglob of ours, not ${lib}")
        endif()
    endforeach()
    add_library(${target} MODULE ${P_SOURCES})
    muldrex_deliverable(${target})
    set_target_properties(${target} PROPERTIES PREFIX "")
    target_link_libraries(${target} PRIVATE muldrexglob ${P_LIBS})
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()

# Writes the text (the arguments after the file, joined) into the file unless
# the file already holds exactly that text, so that its time stamp, and what
# the build makes from it, stays as it is.
function(muldrex_write_if_changed file)
    string(JOIN "" text ${ARGN})
    if(EXISTS ${file})
        file(READ ${file} alt)
        if(alt STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${file} "${text}")
endfunction()

# Puts the bytes of a generated file into a named ELF section of a target.
function(muldrex_embed_section target section blob)
    get_filename_component(name ${blob} NAME_WE)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${name}.S)
    # Written only when the text changes: a file rewritten by every configure
    # step would be assembled again and relink the deliverable each time.
    muldrex_write_if_changed(${asm}
        "\t.section ${section},\"a\",@progbits\n"
        "\t.incbin \"${blob}\"\n"
        "\t.section .note.GNU-stack,\"\",@progbits\n")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${blob})
    target_sources(${target} PRIVATE ${asm})
endfunction()

# Embeds a version block (read by the file-version reader without loading the
# file) into a deliverable, and a seal: a checksum of the file's own bytes that
# the plug-in loader checks (platform/os/file_seal.h). The seal is embedded
# empty and written after every link of the target, so each file that carries
# a version block is sealed.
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

    # Neither loaded nor mapped: only the loader's check reads it from the file.
    set(seal ${CMAKE_CURRENT_BINARY_DIR}/${target}_seal.S)
    muldrex_write_if_changed(${seal}
        "\t.section .muldrex_seal,\"\",@progbits\n"
        "\t.ascii \"MDXSEAL1\"\n"
        "\t.quad 0\n"
        "\t.section .note.GNU-stack,\"\",@progbits\n")
    target_sources(${target} PRIVATE ${seal})
    # Part of the link step: a failed seal fails the link, and every relink
    # seals the new file.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND muldrex-respack seal $<TARGET_FILE:${target}>
        VERBATIM)
endfunction()

# Where the tests of the shared library's own folders live. They link its
# folders statically, so this folder is their program folder: it holds the
# language library as the install folder does.
set(MULDREX_TESTBIN_DIR ${CMAKE_BINARY_DIR}/testbin)
set(MULDREX_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/MuldrexTestSuites.cmake)

# A GoogleTest executable of one folder's tests. LIBS names what it tests: a
# folder of the shared library (muldrex_os_static, ...), whose tests then run from
# the test program folder, or a program layer (muldrex_core, ...) that links the
# shared library itself. CTest runs each test suite as one process
# (cmake/MuldrexTestSuites.cmake); the suites named in OWN_PROCESS run one
# process per test, for tests that need a process nothing else ran in.
function(muldrex_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;OWN_PROCESS" ${ARGN})
    add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:muldrex_testmain>)
    muldrex_test_flags(${name})
    muldrex_fast_link(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    # Tests of the window layers parse the Qt headers as well.
    set(kind test)
    foreach(lib ${T_LIBS})
        if(lib MATCHES "^(muldrex_(ui|windows|pages|results|editors|app)|Qt6::.*)$")
            set(kind window_test)
        endif()
    endforeach()
    muldrex_test_precompiled_owner(${kind})
    muldrex_precompiled(${name} ${kind})
    # A few test files compiled as one: the headers they share are read and
    # their templates instantiated once for all of them. Each test file keeps
    # its file-local names in a namespace of its own, so they cannot meet.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MULDREX_TEST_UNITY_BATCH})
    # The code under test that a test program compiles itself (a plug-in's
    # sources) is compiled file by file, as in its own target.
    foreach(source ${T_SOURCES})
        if(NOT source MATCHES "_test\\.cpp$")
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
    add_dependencies(${name} muldrexrespol)
    set(static FALSE)
    foreach(lib ${T_LIBS})
        if(lib MATCHES "_static$")
            set(static TRUE)
        endif()
    endforeach()
    if(static)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MULDREX_TESTBIN_DIR})
        add_dependencies(${name} muldrex_testbin)
    endif()
    # The CTest file is written when the program is built, as GoogleTest's own
    # discovery does, and read by CTest through the folder's include file.
    set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    add_custom_command(TARGET ${name} POST_BUILD
        BYPRODUCTS ${tests_file}
        COMMAND ${CMAKE_COMMAND}
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>"
            -D "TEST_NAME=${name}"
            -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "TEST_ENVIRONMENT=LC_ALL=C;QT_QPA_PLATFORM=offscreen"
            -D "OWN_PROCESS=${T_OWN_PROCESS}"
            -D "CTEST_FILE=${tests_file}"
            -D "TEST_DISCOVERY_TIMEOUT=60"
            -P ${MULDREX_TEST_SUITES_SCRIPT}
        VERBATIM)
    # A change of the script relinks the program, which writes the file anew.
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${MULDREX_TEST_SUITES_SCRIPT})
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(WRITE ${include_file}
        "if(EXISTS \"${tests_file}\")\n"
        "  include(\"${tests_file}\")\n"
        "else()\n"
        "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Every header of src/ compiled on its own, with the precompiled headers of the library it belongs to and no
# batch: what every build gives it. A header that leans on a batch-mate for a class it does not include fails the
# build here, whichever batch the build would have put it in. Each header gets a one-line source of its own;
# ninja recompiles only those whose header (or its includes) changed. Included from src/CMakeLists.txt once every
# library and its list of precompiled headers is defined.

# `name`: checks the headers under the `folders` of src/ (recursively), with `pch` (none when empty) and the
# include paths and definitions of `libraries`.
function(zelmar_check_headers name)
    cmake_parse_arguments(PARSE_ARGV 1 check "" "" "FOLDERS;PCH;LIBRARIES")
    set(sources)
    foreach(folder IN LISTS check_FOLDERS)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
        foreach(header IN LISTS headers)
            set(source ${CMAKE_CURRENT_BINARY_DIR}/header-check/${header}.cpp)
            file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
            list(APPEND sources ${source})
        endforeach()
    endforeach()
    add_library(${name} OBJECT ${sources})
    # Moc would find nothing to do in the one-line sources; a batch is what is checked for.
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    if(check_PCH)
        target_precompile_headers(${name} PRIVATE ${check_PCH})
    endif()
    target_link_libraries(${name} PRIVATE ${check_LIBRARIES})
endfunction()

zelmar_check_headers(zelmar_core_header_check FOLDERS core PCH ${ZELMAR_CORE_PCH} LIBRARIES zelmar_core)
# The facility interfaces and the fakes have no precompiled headers.
file(GLOB zelmar_interface_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/platform/*.h)
zelmar_check_headers(zelmar_platform_header_check FOLDERS platform/fake LIBRARIES zelmar_platform_fake)
foreach(header IN LISTS zelmar_interface_headers)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header-check/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    target_sources(zelmar_platform_header_check PRIVATE ${source})
endforeach()
# The generated protocol header is listed too, so that it exists before a header that includes it is checked.
zelmar_check_headers(zelmar_linux_header_check FOLDERS platform/linux PCH ${ZELMAR_PLATFORM_LINUX_PCH}
    LIBRARIES zelmar_platform_linux qt6keychain X11::X11 PkgConfig::WAYLAND)
target_sources(zelmar_linux_header_check PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/wayland/ext-session-lock-v1-client.h)
target_include_directories(zelmar_linux_header_check SYSTEM PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/wayland)
zelmar_check_headers(zelmar_app_header_check FOLDERS app/viewmodels app/theme app/lock app/shell app/services
    PCH ${ZELMAR_APP_PCH} LIBRARIES zelmar_services zelmar_shell)
zelmar_check_headers(zelmar_views_header_check FOLDERS app/views PCH ${ZELMAR_VIEWS_PCH}
    LIBRARIES zelmar_views Qt6::Svg Qt6::Charts)
# The composition, the developer modes and the test hooks have no precompiled headers.
zelmar_check_headers(zelmar_program_header_check FOLDERS app/composition app/selfcheck app/captures app/testhooks
    LIBRARIES zelmar_composition zelmar_selfcheck zelmar_captures)

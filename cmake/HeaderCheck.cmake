# Every header of src/ compiled on its own, without batches or precompiled headers: a header that uses a class it
# does not include fails the build here, where a batch-mate or the precompiled set would have hidden it. Each
# header gets a one-line source of its own; ninja recompiles only those whose header (or its includes) changed.
# Included from src/CMakeLists.txt once every library is defined: the check takes their include paths and
# definitions.
file(GLOB_RECURSE zelmar_checked_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
set(zelmar_header_sources)
foreach(header IN LISTS zelmar_checked_headers)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header-check/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND zelmar_header_sources ${source})
endforeach()

# The generated protocol header is listed too, so that it exists before a header that includes it is checked.
add_library(zelmar_header_check OBJECT ${zelmar_header_sources}
    ${CMAKE_CURRENT_BINARY_DIR}/wayland/ext-session-lock-v1-client.h)
# Moc would find nothing to do in the one-line sources; batches and precompiled headers are what is checked for.
set_target_properties(zelmar_header_check PROPERTIES UNITY_BUILD OFF AUTOMOC OFF DISABLE_PRECOMPILE_HEADERS ON)
target_link_libraries(zelmar_header_check PRIVATE zelmar_core zelmar_platform zelmar_platform_fake
    zelmar_platform_linux zelmar_viewmodels zelmar_lock zelmar_shell zelmar_services zelmar_views zelmar_composition
    zelmar_selfcheck zelmar_captures Qt6::Svg Qt6::Charts qt6keychain X11::X11 PkgConfig::WAYLAND)
target_include_directories(zelmar_header_check SYSTEM PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/wayland)

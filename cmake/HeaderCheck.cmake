# Headers compiled on their own, with the precompiled headers of the library they belong to and no batch: what
# every build gives them. A header that leans on a batch-mate for a class it does not include fails the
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

# The widgets' headers: the layer whose Qt classes (dialogs, layouts, scroll areas…) lie outside the precompiled
# headers and where batches have hidden a missing include before. Every header of src/ would cost CI minutes.
zelmar_check_headers(zelmar_views_header_check FOLDERS app/views PCH ${ZELMAR_VIEWS_PCH}
    LIBRARIES zelmar_views Qt6::Svg Qt6::Charts)

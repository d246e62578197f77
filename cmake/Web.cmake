# The browser build (configured with emcmake, see `make web`): the game compiled to one WebAssembly module,
# its content and fonts packed into one data file, and the page that loads them (web/).
#
# Debian's emscripten brings no ports, so nothing is fetched: the JSON library is the system's header-only
# one, the font comes from the system's font package, the C++ library's coroutines get a small shim.

set(SKYRAIL_WEB_STB_DIR /usr/include/stb)
set(SKYRAIL_WEB_FONTS_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")

# Header-only libraries from the system, seen through a folder of their own so that no other system header
# reaches the browser build.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
if(NOT EXISTS ${web_include}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${web_include}/nlohmann SYMBOLIC)
endif()
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake
     "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
     "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
     "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${web_include} INTERFACE_INCLUDE_DIRECTORIES ${web_include})\n"
     "endif()\n")
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake
     "set(PACKAGE_VERSION 3.11)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")

include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
# The coroutine shim maps std::experimental into std, which clang reports once per use.
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)

# -O2 for the game's speed, one module, no threads (nothing in the game needs them in the page).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)

# The page's files next to the built ones, and the link that packs content and fonts.
function(skyrail_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set(fonts ${SKYRAIL_WEB_FONTS_DIR})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
    -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_skyrail_state,_skyrail_typed,_skyrail_check_programs
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/waves@/skyrail/content/waves"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/content/waves)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
            ${PROJECT_SOURCE_DIR}/web/shell.js ${PROJECT_SOURCE_DIR}/web/page.css ${CMAKE_BINARY_DIR}
    COMMENT "The page: index.html, shell.js and page.css beside skyrail.js")
endfunction()

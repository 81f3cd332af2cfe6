# The browser build: engine, rules, screens and the automation's command layer compiled to
# WebAssembly, staged with the page, the content and the assets into one folder that any
# static server can serve.
# Configured through emcmake by `make web`; included from the top CMakeLists.

set(ASHEN_WEB_ROOT "/ashen")  # where the page writes the content in the module's files

# -I/usr/include would bring in the host's C library, so nlohmann-json comes in through a
# folder that holds only it.
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
if(NOT EXISTS ${json_include}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
endif()

set(web_sources)
foreach(dir src/engine src/hero src/items src/inventory src/journal src/world src/trade src/ui
            src/sound src/content src/screens frontends/headless frontends/web)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
# The desktop's platform parts; browser_*.cpp stand in for them.
list(FILTER web_sources EXCLUDE REGEX "/engine/store/(sqlite_store|open_store)\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/engine/platform/open_url\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/engine/audio/sdl_[a-z_]*\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/engine/assets/ogg_length\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/frontends/web/tools/")  # run on the host

add_executable(ashen_web ${web_sources})
set_target_properties(ashen_web PROPERTIES OUTPUT_NAME ashen SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/module)
target_include_directories(ashen_web PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}
                           ${json_include})
target_compile_definitions(ashen_web PRIVATE ASHEN_VERSION="${PROJECT_VERSION}"
                           ASHEN_SOURCE_DIR="${ASHEN_WEB_ROOT}")
# Sized for a phone's download: the browsers' own exceptions (JavaScript ones wrap every call
# that may throw) and link-time optimisation.
target_compile_options(ashen_web PRIVATE -Oz -fwasm-exceptions -flto)

# Pictures and sounds are fetched by the page when shown or played; the module only needs
# to know which exist, so the game finds them as on a desktop, and how long each sound
# plays, which the desktop build's tool measures as the desktop does (make web builds it).
set(ASHEN_ASSET_INDEX_TOOL ${CMAKE_SOURCE_DIR}/build/ashen_asset_index CACHE FILEPATH
    "The desktop build's ashen_asset_index")
set(assets_dir ${CMAKE_SOURCE_DIR}/assets)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets_dir}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/asset-index.txt
  COMMAND ${ASHEN_ASSET_INDEX_TOOL} ${assets_dir} ${CMAKE_BINARY_DIR}/asset-index.txt
  DEPENDS ${asset_files} ${ASHEN_ASSET_INDEX_TOOL}
  COMMENT "Measuring the sounds for the asset index" VERBATIM)
add_custom_target(web_asset_index DEPENDS ${CMAKE_BINARY_DIR}/asset-index.txt)

target_link_options(ashen_web PRIVATE
  -Oz -fwasm-exceptions -flto -sBINARYEN_EXTRA_PASSES=--converge
  -sMODULARIZE=1 -sEXPORT_NAME=AshenModule -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,lengthBytesUTF8,stringToUTF8])

# The page's own files, the content (fetched by the page while the module compiles), the
# assets and a service worker that knows this build's files; staged on every build, as it
# takes a few seconds.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/frontends/web/page/*)
add_custom_target(web_page ALL
  COMMAND node ${CMAKE_SOURCE_DIR}/frontends/web/tools/stage.mjs
          ${CMAKE_SOURCE_DIR}/frontends/web/page ${CMAKE_BINARY_DIR}/module
          ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/asset-index.txt ${assets_dir}
          ${CMAKE_BINARY_DIR}/site ${PROJECT_VERSION}
  DEPENDS ashen_web web_asset_index
  SOURCES ${page_files}
  COMMENT "Staging the page in ${CMAKE_BINARY_DIR}/site")

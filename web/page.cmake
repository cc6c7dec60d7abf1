# page.cmake -- the browser build: the game with the page's drivers, linked into a folder of static files.
# PORONCHIKA_ASSET_DIR names a native build folder holding the built image/, sound/, music/ and stage/;
# PORONCHIKA_FONT_DIR the folder where scripts/web.sh put the font subset and its metrics.
set(PORONCHIKA_ASSET_DIR "" CACHE PATH "native build folder with the built game data and icons")
set(PORONCHIKA_FONT_DIR "" CACHE PATH "folder holding font.woff and font.json")
if(NOT IS_DIRECTORY "${PORONCHIKA_ASSET_DIR}/image" OR NOT IS_DIRECTORY "${PORONCHIKA_ASSET_DIR}/icons/web"
   OR NOT EXISTS "${PORONCHIKA_FONT_DIR}/font.woff")
  message(FATAL_ERROR "the page needs PORONCHIKA_ASSET_DIR (built data) and PORONCHIKA_FONT_DIR (font): use scripts/web.sh")
endif()

include(${CMAKE_SOURCE_DIR}/sources.cmake)
set(WEB_SOURCES ${GAME_SOURCES})
list(FILTER WEB_SOURCES EXCLUDE REGEX "_sdl\\.cpp$") # the desktop's drivers
add_executable(poronchika main.cpp ${WEB_SOURCES} ${SMALL_FONT_TABLE})
target_include_directories(poronchika PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)

set(PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(poronchika PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PAGE_DIR})
# The page's script: files that emcc joins, in this order, into one script, page_core.js first (what
# they all share); each is named after the driver it serves (page_vid.js vid_web.cpp, page_in_*.js
# in_web.cpp, page_sys_*.js sys_web.cpp).
set(PAGE_SCRIPTS page_core page_vid page_in page_in_touch page_in_pad page_snd page_vid_font
    page_sys_records page_sys_box page_sys_replay page_sys_end page_sys_fetch page_sys_data page_sys)
list(TRANSFORM PAGE_SCRIPTS PREPEND ${CMAKE_SOURCE_DIR}/web/)
list(TRANSFORM PAGE_SCRIPTS APPEND .js)
set(PAGE_PRE_JS ${PAGE_SCRIPTS})
list(TRANSFORM PAGE_PRE_JS PREPEND --pre-js=)
# The game's loop sleeps between frames: Asyncify hands the page back to the browser there. The
# page starts main itself (page_sys.js), once the runtime is up, in a task of its own.
target_link_options(poronchika PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -sINVOKE_RUN=0
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html" ${PAGE_PRE_JS}
  "--extern-pre-js=${CMAKE_SOURCE_DIR}/web/compile_hints.js")
set_property(TARGET poronchika APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${PAGE_SCRIPTS} ${CMAKE_SOURCE_DIR}/web/compile_hints.js ${CMAKE_SOURCE_DIR}/web/sw.js
  ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/finish_page.cmake
  ${CMAKE_SOURCE_DIR}/web/pack_data.cmake)
# The game's data in one file the page unpacks a piece at a time (web/pack_data.cmake); the font,
# the web app manifest and its icons beside the page; then the build's name goes into the page and
# its service worker (web/finish_page.cmake).
set(WEB_ICONS ${PORONCHIKA_ASSET_DIR}/icons/web)
add_custom_command(TARGET poronchika POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DASSET_DIR=${PORONCHIKA_ASSET_DIR} -DOUT=${PAGE_DIR}/index.data
          -P ${CMAKE_SOURCE_DIR}/web/pack_data.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${PORONCHIKA_FONT_DIR}/font.woff ${PORONCHIKA_FONT_DIR}/font.json
          ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${PAGE_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_ICONS}/192x192/apps/icon.png ${PAGE_DIR}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_ICONS}/512x512/apps/icon.png ${PAGE_DIR}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PAGE_DIR} -DSW=${CMAKE_SOURCE_DIR}/web/sw.js
          -P ${CMAKE_SOURCE_DIR}/web/finish_page.cmake)

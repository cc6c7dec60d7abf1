# finish_page.cmake -- names the build of the page after its files and writes that name into it: the
# page asks for its script (and, through it, the wasm, the data and the font) as FILE?v=BUILD, and the
# service worker sw.js keeps exactly these files in a cache of that name.
# cmake -DPAGE_DIR=<page folder> -DSW=<web/sw.js> -P finish_page.cmake
set(VERSIONED index.js index.wasm index.data font.woff font.json)
set(PLAIN manifest.webmanifest icon-192.png icon-512.png)

file(READ ${PAGE_DIR}/index.html page)
if(NOT page MATCHES "@PAGE_BUILD@" OR NOT page MATCHES "src=\"index.js\"")
  message(FATAL_ERROR "index.html is not the page as linked (no build mark or script)")
endif()
set(sums "")
foreach(file index.html ${VERSIONED} ${PLAIN})
  file(SHA256 ${PAGE_DIR}/${file} sum)
  string(APPEND sums "${sum} ${file}\n")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 build)

string(REPLACE "@PAGE_BUILD@" ${build} page "${page}")
string(REPLACE "src=\"index.js\"" "src=\"index.js?v=${build}\"" page "${page}")
file(WRITE ${PAGE_DIR}/index.html "${page}")

set(files "'./', 'index.html'")
foreach(file ${VERSIONED})
  string(APPEND files ", '${file}?v=${build}'")
endforeach()
foreach(file ${PLAIN})
  string(APPEND files ", '${file}'")
endforeach()
file(READ ${SW} worker)
string(REPLACE "@PAGE_BUILD@" ${build} worker "${worker}")
string(REPLACE "@PAGE_FILES@" "${files}" worker "${worker}")
file(WRITE ${PAGE_DIR}/sw.js "${worker}")
message(STATUS "the page's build: ${build}")

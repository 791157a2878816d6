# The web preset's toolchain: emscripten's own CMake toolchain file, found
# wherever emscripten is installed (web/find-emscripten.cmake): the file
# MIREL_EMSCRIPTEN_TOOLCHAIN names, the emscripten folder in EMSCRIPTEN,
# the emsdk in EMSDK, then the em++ on PATH (a link or a wrapper beside
# emscripten's files, as Debian's package installs it).
include(${CMAKE_CURRENT_LIST_DIR}/find-emscripten.cmake)
if(mirel_web_missing)
  message(FATAL_ERROR "${mirel_web_missing}")
endif()
include(${mirel_emscripten_toolchain})

# Finds emscripten's CMake toolchain file and node: sets
# mirel_emscripten_toolchain to the file, or mirel_web_missing to what is
# missing and how to get it. Read by web/toolchain.cmake and, before
# project(), by the top CMakeLists.txt, so that a missing tool is the one
# error CMake reports. -DMIREL_EMSCRIPTEN_TOOLCHAIN=FILE names the file outright.
set(mirel_emscripten_toolchain "")
set(mirel_web_missing "")
set(platform_file cmake/Modules/Platform/Emscripten.cmake)
set(candidates)
if(DEFINED MIREL_EMSCRIPTEN_TOOLCHAIN)
  list(APPEND candidates "${MIREL_EMSCRIPTEN_TOOLCHAIN}")
endif()
if(DEFINED ENV{EMSCRIPTEN})
  list(APPEND candidates "$ENV{EMSCRIPTEN}/${platform_file}")
endif()
if(DEFINED ENV{EMSDK})
  list(APPEND candidates "$ENV{EMSDK}/upstream/emscripten/${platform_file}")
endif()
find_program(mirel_em_cxx em++ NO_CACHE)
if(mirel_em_cxx)
  # em++ itself may be a link to emscripten's folder or to a wrapper in it
  get_filename_component(real_em_cxx "${mirel_em_cxx}" REALPATH)
  get_filename_component(dir "${real_em_cxx}" DIRECTORY)
  list(APPEND candidates "${dir}/${platform_file}")
  get_filename_component(dir "${mirel_em_cxx}" DIRECTORY)
  list(APPEND candidates "${dir}/${platform_file}" "${dir}/../share/emscripten/${platform_file}"
    "${dir}/../lib/emscripten/${platform_file}")
endif()
foreach(file IN LISTS candidates)
  if(EXISTS "${file}")
    get_filename_component(mirel_emscripten_toolchain "${file}" REALPATH)
    break()
  endif()
endforeach()

if(NOT mirel_emscripten_toolchain)
  if(mirel_em_cxx)
    set(seen "em++ is ${mirel_em_cxx}, but no ${platform_file} was found beside it")
  else()
    set(seen "no em++ on PATH, and neither EMSCRIPTEN nor EMSDK names an emscripten")
  endif()
  string(CONCAT mirel_web_missing
    "The playground needs emscripten (em++): ${seen}.\n"
    "Install it (Debian: apt-get install emscripten; elsewhere the emsdk, "
    "https://emscripten.org/docs/getting_started/downloads.html, then "
    "`source emsdk_env.sh`), or set EMSCRIPTEN to the folder that holds em++ "
    "and ${platform_file}.")
endif()

# node runs emscripten's JavaScript passes, the page's build and its tests.
find_program(mirel_node node NO_CACHE)
if(NOT mirel_node AND NOT mirel_web_missing)
  string(CONCAT mirel_web_missing
    "The playground needs node (Node.js) on PATH: emscripten runs its JavaScript "
    "passes under it, and the page's build and tests are npm scripts. Install "
    "it (Debian: apt-get install nodejs npm; elsewhere https://nodejs.org).")
endif()

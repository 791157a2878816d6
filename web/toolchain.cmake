# The web preset's toolchain: emscripten's own CMake toolchain file, found
# wherever emscripten is installed, in this order: the emscripten folder in
# EMSCRIPTEN, the emsdk in EMSDK, then the em++ on PATH (a link or a wrapper
# beside emscripten's files, as Debian's package installs it). Without one,
# a single message says what is missing and how to get it; so does a
# missing node.
# -DMIREL_EMSCRIPTEN_TOOLCHAIN=FILE names the file outright.
if(DEFINED MIREL_EMSCRIPTEN_TOOLCHAIN)
  include(${MIREL_EMSCRIPTEN_TOOLCHAIN})
  return()
endif()

set(platform_file cmake/Modules/Platform/Emscripten.cmake)
set(candidates)
if(DEFINED ENV{EMSCRIPTEN})
  list(APPEND candidates "$ENV{EMSCRIPTEN}")
endif()
if(DEFINED ENV{EMSDK})
  list(APPEND candidates "$ENV{EMSDK}/upstream/emscripten")
endif()
find_program(mirel_em_cxx em++ NO_CACHE)
if(mirel_em_cxx)
  # em++ itself may be a link to emscripten's folder or to a wrapper in it
  get_filename_component(real_em_cxx "${mirel_em_cxx}" REALPATH)
  get_filename_component(dir "${real_em_cxx}" DIRECTORY)
  list(APPEND candidates "${dir}")
  get_filename_component(dir "${mirel_em_cxx}" DIRECTORY)
  list(APPEND candidates "${dir}" "${dir}/../share/emscripten" "${dir}/../lib/emscripten")
endif()

# node runs emscripten's JavaScript passes, the page's build and its tests.
find_program(mirel_node node NO_CACHE)
if(NOT mirel_node)
  message(FATAL_ERROR
    "The playground needs node (Node.js) on PATH: emscripten runs its JavaScript passes under it, "
    "and the page's build and tests are npm scripts. Install it (Debian: apt-get install nodejs npm; "
    "elsewhere https://nodejs.org).")
endif()

foreach(dir IN LISTS candidates)
  if(EXISTS "${dir}/${platform_file}")
    get_filename_component(found "${dir}/${platform_file}" REALPATH)
    include("${found}")
    return()
  endif()
endforeach()

if(mirel_em_cxx)
  set(seen "em++ is ${mirel_em_cxx}, but no ${platform_file} was found beside it")
else()
  set(seen "no em++ on PATH, and neither EMSCRIPTEN nor EMSDK names an emscripten")
endif()
message(FATAL_ERROR
  "The playground needs emscripten (em++): ${seen}.\n"
  "Install it (Debian: apt-get install emscripten; elsewhere the emsdk, "
  "https://emscripten.org/docs/getting_started/downloads.html, then "
  "`source emsdk_env.sh`), or set EMSCRIPTEN to the folder that holds em++ "
  "and ${platform_file}.")

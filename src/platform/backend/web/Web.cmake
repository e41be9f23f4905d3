# The browser build: emscripten, with the libraries that scripts/build-web.sh built from their
# sources into one prefix (passed as CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH).

# Failures travel as values, but a few library calls report theirs by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ has the coroutine types only under their early name, which clang 14 warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# An optimising link runs emscripten's JavaScript tools, which need the node modules Debian keeps
# in its own folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

find_package(nlohmann_json 3.11 REQUIRED)
find_package(pugixml REQUIRED)

# Static libraries, in link order: each one before those it uses.
set(web_sdl_libraries SDL2_mixer SDL2_ttf SDL2_image SDL2 freetype png16 vorbisfile vorbis ogg z)
set(web_sdl_paths)
foreach(lib ${web_sdl_libraries})
  find_library(BRINDLEMOOR_WEB_LIB_${lib} NAMES ${lib} REQUIRED NO_DEFAULT_PATH
    PATHS ${CMAKE_PREFIX_PATH} PATH_SUFFIXES lib)
  list(APPEND web_sdl_paths ${BRINDLEMOOR_WEB_LIB_${lib}})
endforeach()
find_path(BRINDLEMOOR_WEB_SDL_INCLUDE SDL.h REQUIRED NO_DEFAULT_PATH PATHS ${CMAKE_PREFIX_PATH}
  PATH_SUFFIXES include/SDL2)
find_library(BRINDLEMOOR_WEB_LIB_crypto NAMES crypto REQUIRED NO_DEFAULT_PATH PATHS ${CMAKE_PREFIX_PATH}
  PATH_SUFFIXES lib)

# The same target names as the native build, so the rest of the project does not tell them apart.
add_library(brindlemoor_web_sdl INTERFACE)
target_include_directories(brindlemoor_web_sdl INTERFACE ${BRINDLEMOOR_WEB_SDL_INCLUDE})
target_link_libraries(brindlemoor_web_sdl INTERFACE ${web_sdl_paths})
add_library(PkgConfig::SDL2 ALIAS brindlemoor_web_sdl)

add_library(brindlemoor_web_crypto INTERFACE)
get_filename_component(web_prefix_lib ${BRINDLEMOOR_WEB_LIB_crypto} DIRECTORY)
target_include_directories(brindlemoor_web_crypto INTERFACE ${web_prefix_lib}/../include)
target_link_libraries(brindlemoor_web_crypto INTERFACE ${BRINDLEMOOR_WEB_LIB_crypto})
add_library(OpenSSL::Crypto ALIAS brindlemoor_web_crypto)

# The page runs on one thread.
add_library(brindlemoor_web_threads INTERFACE)
add_library(Threads::Threads ALIAS brindlemoor_web_threads)

set(BRINDLEMOOR_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# Turns target into the page's program: brindlemoor.js, .wasm and .data (the assets) beside our own
# index.html in the build folder.
function(brindlemoor_web_page target)
  set(assets ${PROJECT_SOURCE_DIR}/assets)
  set(web ${BRINDLEMOOR_WEB_DIR})
  # SHELL: keeps the repeated options, which CMake would otherwise merge.
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    # SDL's audio and main loop call these from its JavaScript (a file: make would eat the $ signs).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json
    -lidbfs.js
    "SHELL:--pre-js ${web}/web-storage.js"
    "SHELL:--pre-js ${web}/web-page.js"
    # What the game reads at run time: not the art's sources, nor the scripts and notes that make the
    # assets.
    "SHELL:--preload-file ${assets}@/assets"
    "SHELL:--exclude-file *.py"
    "SHELL:--exclude-file *.md"
    "SHELL:--exclude-file *.svg"
    # The icons are the page's, not the game's.
    "SHELL:--exclude-file ${assets}/icon")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/web-storage.js ${web}/web-page.js)

  # The fonts with the letters and signs that English text and our symbols use (a fifteenth of the size).
  # Debian's python first: Debian's fontTools belongs to it.
  find_program(BRINDLEMOOR_WEB_PYTHON python3 HINTS /usr/bin REQUIRED)
  set(Python3_EXECUTABLE ${BRINDLEMOOR_WEB_PYTHON})
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import fontTools.subset" RESULT_VARIABLE no_subset
    OUTPUT_QUIET ERROR_QUIET)
  if(no_subset EQUAL 0)
    set(fonts ${CMAKE_BINARY_DIR}/web-fonts)
    set(subset_fonts)
    foreach(font DejaVuSans DejaVuSans-Bold)
      add_custom_command(OUTPUT ${fonts}/${font}.ttf
        COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts}
        COMMAND ${Python3_EXECUTABLE} -m fontTools.subset ${assets}/fonts/${font}.ttf --output-file=${fonts}/${font}.ttf
          --unicodes=U+0020-007E,U+00A0-00FF,U+0152-0153,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2605-2606,U+261D,U+261F,U+2713-2716,U+2764,U+FFFD
          --layout-features=* --glyph-names --notdef-outline --drop-tables+=FFTM
        DEPENDS ${assets}/fonts/${font}.ttf VERBATIM)
      list(APPEND subset_fonts ${fonts}/${font}.ttf)
    endforeach()
    add_custom_target(${target}_fonts DEPENDS ${subset_fonts})
    add_dependencies(${target} ${target}_fonts)
    target_link_options(${target} PRIVATE "SHELL:--exclude-file ${assets}/fonts" "SHELL:--preload-file ${fonts}@/assets/fonts")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${subset_fonts})
  else()
    message(WARNING "no fontTools (Debian package python3-fonttools): the page ships the whole fonts")
  endif()

  # What the first scenes can do without comes down after the first frame, in a package of its own:
  # the home and calm tracks (the level track plays until they are there, and no page plays sound
  # before the player's first tap anyway), the how-to-play pictures the game does not use yet, and
  # the pictures of our
  # advertisements that are not the first ones (until they are there, a full-screen card shows a
  # poster of its own and a native advertisement a plain panel or nothing in their place).
  set(later_files sounds/MusicHome.ogg sounds/MusicCalm.ogg sprites/howtoplay/HowToPlay1.png
    sprites/howtoplay/HowToPlay2.png sprites/howtoplay/HowToPlay3.png sprites/ads/AdCard0.png
    sprites/ads/AdCard1.png sprites/ads/AdCard2.png sprites/ads/NativeImage1.png sprites/ads/NativeImage2.png
    sprites/ads/NativeIcon1.png sprites/ads/NativeIcon2.png)
  set(later ${CMAKE_BINARY_DIR}/web-later)
  set(later_args)
  set(later_sources)
  foreach(name ${later_files})
    target_link_options(${target} PRIVATE "SHELL:--exclude-file ${assets}/${name}")
    list(APPEND later_args --preload ${assets}/${name}@/assets/${name})
    list(APPEND later_sources ${assets}/${name})
  endforeach()
  add_custom_command(OUTPUT ${later}/brindlemoor-later.data ${later}/brindlemoor-later.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${later}
    COMMAND ${CMAKE_COMMAND} -E chdir ${later} ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
      brindlemoor-later.data ${later_args} --js-output=brindlemoor-later.js
    DEPENDS ${later_sources} VERBATIM)
  add_custom_target(${target}_later DEPENDS ${later}/brindlemoor-later.data ${later}/brindlemoor-later.js)
  add_dependencies(${target} ${target}_later)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
  # The site (build-web/site) holds the game alone; the test programs stay in bin/.
  find_program(BRINDLEMOOR_GZIP gzip)
  find_program(BRINDLEMOOR_BROTLI brotli)
  if(NOT BRINDLEMOOR_BROTLI)
    message(WARNING "no brotli (Debian package brotli): the site gets gzip copies only")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE_DIR:${target}> -DLATER=${later} -DSITE=${CMAKE_BINARY_DIR}/site -DWEB=${web}
      -DICONS=${assets}/icon -DGZIP=${BRINDLEMOOR_GZIP} -DBROTLI=${BRINDLEMOOR_BROTLI} -P ${web}/make-site.cmake
    VERBATIM)
  # The page and the worker are filled in by that step: changing them alone must run it again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/index.html ${web}/sw.js
    ${web}/manifest.webmanifest ${web}/make-site.cmake)
endfunction()

# Test programs run under node, reading and writing the real files of the machine.
function(brindlemoor_web_test target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sENVIRONMENT=node)
endfunction()

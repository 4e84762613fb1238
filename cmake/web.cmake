# The game as a web page, built by Emscripten against the libraries scripts/web/build-libs made
# from Debian's sources (never Emscripten's ports, which download). Included by CMakeLists.txt
# when the toolchain is Emscripten's; scripts/build-web configures it and builds `sweepguard_web`:
#   sweepguard.html / .js / .wasm / .data  the page, its code and the packed assets and font
# The site around it (manifest, icon, service worker) is assembled by scripts/build-web.

# A page opens no libraries at run time: the mixer and the text library are linked, by the
# path of their archives (a bare -lSDL2_mixer would be taken for the port).
foreach(lib SDL2_mixer SDL2_ttf harfbuzz freetype png16 z)
  find_library(SG_WEB_${lib} NAMES lib${lib}.a REQUIRED)
endforeach()

set(SG_WEB_FONT "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf" CACHE FILEPATH
  "The Japanese font packed into the page (Debian: fonts-vlgothic)")
if(NOT EXISTS ${SG_WEB_FONT})
  message(FATAL_ERROR "${SG_WEB_FONT}: no such font (scripts/setup-deps web installs fonts-vlgothic)")
endif()

file(GLOB SG_WEB_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(sweepguard_web ${SG_WEB_SRC})
set_target_properties(sweepguard_web PROPERTIES OUTPUT_NAME sweepguard SUFFIX .html)
target_compile_options(sweepguard_web PRIVATE ${SG_WARNINGS})
target_link_libraries(sweepguard_web PRIVATE sweepguard_app engine_core engine_input engine_platform
  framework_ui
  nlohmann_json::nlohmann_json
  PkgConfig::SDL2 ${SG_WEB_SDL2_mixer} ${SG_WEB_SDL2_ttf} ${SG_WEB_harfbuzz} ${SG_WEB_freetype}
  ${SG_WEB_png16} ${SG_WEB_z})

set(SG_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
target_link_options(sweepguard_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\",\"ccall\"]"
  # SDL's audio resumes the page's audio context on the first touch, click or key.
  # (the list is read from a file: its names begin with a dollar sign, which no shell keeps)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  # Debian's HTML minifier fails on the page at -O1 and above.
  -sMINIFY_HTML=0
  # SHELL: keeps each option with its value (CMake would merge the repeated --preload-file).
  "SHELL:--shell-file ${SG_WEB_DIR}/shell.html"
  "SHELL:--pre-js ${SG_WEB_DIR}/pre.js"
  "SHELL:--exclude-file '*.solution.txt'"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SG_WEB_FONT}@/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf")
set_property(TARGET sweepguard_web APPEND PROPERTY LINK_DEPENDS
  ${SG_WEB_DIR}/shell.html ${SG_WEB_DIR}/pre.js)

# The floor of the start-up figure: a bare SDL2 + WebGL 2 page (web/floor), built the same way.
add_executable(sweepguard_web_floor ${SG_WEB_DIR}/floor/floor.cpp)
set_target_properties(sweepguard_web_floor PROPERTIES OUTPUT_NAME floor SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/floor)
target_link_libraries(sweepguard_web_floor PRIVATE PkgConfig::SDL2)
target_link_options(sweepguard_web_floor PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728 -sMINIFY_HTML=0 "SHELL:--shell-file ${SG_WEB_DIR}/floor/floor.html")

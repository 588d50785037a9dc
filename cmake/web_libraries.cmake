# The libraries of a browser build, as the same imported targets the desktop build finds through
# pkg-config and CMake packages, taken from the prefix that tools/web/build-libs fills. Each names its
# archive by full path: emscripten's -l flags for these names would switch on its internet ports.
set(SPROUT_WEB_LIBRARIES "${CMAKE_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
    "Prefix of the libraries built for the browser by tools/web/build-libs")
if(NOT EXISTS "${SPROUT_WEB_LIBRARIES}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${SPROUT_WEB_LIBRARIES}: run tools/web/build-libs first")
endif()

function(sprout_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${SPROUT_WEB_LIBRARIES}/lib/${archive}")
  target_include_directories(${target} INTERFACE ${ARGN})
endfunction()

set(web_include "${SPROUT_WEB_LIBRARIES}/include")
sprout_web_library(PkgConfig::SDL2 libSDL2.a "${web_include}/SDL2")
sprout_web_library(sprout_web_freetype libfreetype.a "${web_include}/freetype2")
sprout_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a "${web_include}/SDL2")
sprout_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a "${web_include}/SDL2")
target_link_libraries(PkgConfig::SDL2_IMAGE INTERFACE PkgConfig::SDL2)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE sprout_web_freetype PkgConfig::SDL2)
sprout_web_library(box2d::box2d libbox2d.a "${web_include}")
sprout_web_library(SQLite::SQLite3 libsqlite3.a "${web_include}")

# The page runs without threads: code that would start one runs its work on the caller's thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only here: spdlog and fmt compile into the code that logs.
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11 spdlog::spdlog)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE "${web_include}")
endforeach()
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)

# The game catches what its readers throw (numbers in flags, files), so exceptions are real here too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Standard headers the browser's C++ library lacks.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/platform/web/include")

# The browser page of the sprout target: build/web/index.html with its .js, .wasm and the packed
# assets (.data), from the same sources as the desktop executable.
set(SPROUT_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the browser page")
set(web_shell "${CMAKE_SOURCE_DIR}/engine/platform/web/shell.html")
set_target_properties(sprout PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY "${SPROUT_WEB_OUTPUT}" LINK_DEPENDS "${web_shell}")

# (Options go as SHELL: groups: CMake would merge repeated --preload-file flags.)
# The fonts are packed at the paths the game looks for them on Debian.
set(web_fonts)
foreach(font /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(EXISTS "${font}")
    list(APPEND web_fonts "SHELL:--preload-file ${font}@${font}")
  endif()
endforeach()
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET sprout APPEND PROPERTY LINK_DEPENDS ${web_assets})

# Sound starts on the first touch or key, as browsers require. The names start with $, which no
# layer of make and shell may read, so they go through a response file.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web_audio_options.txt"
     "'-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]'\n")
target_link_options(sprout PRIVATE
  "SHELL:--shell-file ${web_shell}" -sMINIFY_HTML=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${web_fonts}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
  "@${CMAKE_CURRENT_BINARY_DIR}/web_audio_options.txt"
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2)

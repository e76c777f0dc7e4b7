# The game's window front end: GLFW, OpenGL ES 2.0 (WebGL 1 on the web), stb_truetype text.
#   tessel_render  atlases, text layout, quad building, PNG files: no GL, so tests use them
#   tessel_gles    the GL renderer
#   tessel_window  the window, the loop and the scripted moments for screenshots
# Where GLFW or GLES is missing the game builds headless only.
set(TESSEL_GLES_DIR ${CMAKE_SOURCE_DIR}/src/platform/backends/glfw_gles)
set(TESSEL_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The interface font")
set(TESSEL_FONTS_DIR ${CMAKE_BINARY_DIR}/assets/Fonts)
set(TESSEL_HAVE_WINDOW OFF)

file(GLOB TESSEL_RENDER_SOURCES CONFIGURE_DEPENDS ${TESSEL_GLES_DIR}/*.cpp)
list(FILTER TESSEL_RENDER_SOURCES EXCLUDE REGEX "/gles_renderer\\.cpp$")
add_library(tessel_render STATIC ${TESSEL_RENDER_SOURCES})
target_link_libraries(tessel_render PUBLIC tessel_core)
target_compile_options(tessel_render PRIVATE ${TESSEL_WARNINGS})

# The font goes into the build's assets, never into the repository.
if(EXISTS ${TESSEL_FONT_FILE})
  add_custom_command(
    OUTPUT ${TESSEL_FONTS_DIR}/DejaVuSans.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSEL_FONT_FILE} ${TESSEL_FONTS_DIR}/DejaVuSans.ttf
    DEPENDS ${TESSEL_FONT_FILE}
    COMMENT "Copying the interface font into ${TESSEL_FONTS_DIR}"
    VERBATIM)
  add_custom_target(tessel_fonts ALL DEPENDS ${TESSEL_FONTS_DIR}/DejaVuSans.ttf)
else()
  message(WARNING "No font at ${TESSEL_FONT_FILE} (Debian package fonts-dejavu-core): the game shows no text")
  add_custom_target(tessel_fonts)
endif()

# The frame benchmarks drive the game like the driver does and use the renderer's pieces.
function(tessel_link_render_bench)
  if(TARGET tessel_bench)
    target_link_libraries(tessel_bench PRIVATE tessel_driver tessel_render)
    add_dependencies(tessel_bench tessel_fonts)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tessel_link_render_bench)

function(tessel_link_render_tests)
  if(TARGET tessel_tests)
    target_link_libraries(tessel_tests PRIVATE tessel_render)
    add_dependencies(tessel_tests tessel_fonts)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tessel_link_render_tests)

if(EMSCRIPTEN)
  add_library(tessel_gles STATIC ${TESSEL_GLES_DIR}/gles_renderer.cpp)
  target_link_libraries(tessel_gles PUBLIC tessel_render)
  target_link_options(tessel_gles INTERFACE -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)
else()
  pkg_check_modules(GLFW IMPORTED_TARGET glfw3)
  pkg_check_modules(GLESV2 IMPORTED_TARGET glesv2)
  if(NOT GLFW_FOUND OR NOT GLESV2_FOUND)
    message(STATUS "GLFW or OpenGL ES 2 not found (libglfw3-dev, libgles-dev): the game builds without a window")
    return()
  endif()
  add_library(tessel_gles STATIC ${TESSEL_GLES_DIR}/gles_renderer.cpp)
  target_link_libraries(tessel_gles PUBLIC tessel_render PkgConfig::GLESV2)
  target_compile_options(tessel_gles PRIVATE ${TESSEL_WARNINGS})
endif()

file(GLOB TESSEL_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/window/*.cpp)
add_library(tessel_window STATIC ${TESSEL_WINDOW_SOURCES})
target_link_libraries(tessel_window PUBLIC tessel_gles tessel_driver)
target_compile_options(tessel_window PRIVATE ${TESSEL_WARNINGS})
target_compile_definitions(tessel_window PUBLIC TESSEL_HAVE_WINDOW=1)
if(NOT EMSCRIPTEN)
  target_link_libraries(tessel_window PUBLIC PkgConfig::GLFW)
endif()
if(TESSEL_HAVE_OPENAL)
  target_link_libraries(tessel_window PUBLIC tessel_openal)
endif()
set(TESSEL_HAVE_WINDOW ON)

if(TARGET tessel)
  target_link_libraries(tessel PRIVATE tessel_window)
  add_dependencies(tessel tessel_fonts)
endif()

function(tessel_link_window_bench)
  if(TARGET tessel_bench)
    target_link_libraries(tessel_bench PRIVATE tessel_window)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tessel_link_window_bench)

# The game's window front end: GLFW, OpenGL ES 2.0 (on the web the page's canvas and WebGL 1), stb_truetype text.
#   tessel_render  atlases, text layout, quad building, PNG files: no GL, so tests use them
#   tessel_gles    the GL renderer
#   tessel_window  the window, the loop and the scripted moments for screenshots
# Where GLFW or GLES is missing the game builds headless only.
set(TESSEL_GLES_DIR ${CMAKE_SOURCE_DIR}/src/platform/backends/glfw_gles)
set(TESSEL_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The interface font")
set(TESSEL_FONTS_DIR ${CMAKE_BINARY_DIR}/assets/Fonts)
set(TESSEL_HAVE_WINDOW OFF)

tessel_room(tessel_render DIR platform/backends/glfw_gles SKIP "/gles_renderer\\.cpp$" USES tessel_platform
  MAY_USE_SYSTEM)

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

if(NOT EMSCRIPTEN)
  pkg_check_modules(GLFW IMPORTED_TARGET glfw3)
  pkg_check_modules(GLESV2 IMPORTED_TARGET glesv2)
  if(NOT GLFW_FOUND OR NOT GLESV2_FOUND)
    message(STATUS "GLFW or OpenGL ES 2 not found (libglfw3-dev, libgles-dev): the game builds without a window")
    return()
  endif()
endif()

add_library(tessel_gles STATIC ${TESSEL_GLES_DIR}/gles_renderer.cpp)
target_link_libraries(tessel_gles PUBLIC tessel_render)
target_compile_options(tessel_gles PRIVATE ${TESSEL_WARNINGS})
if(EMSCRIPTEN)
  target_link_options(tessel_gles INTERFACE -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)
else()
  target_link_libraries(tessel_gles PUBLIC PkgConfig::GLESV2)
endif()

# The app's window folder; its sound stand-in is tessel_deferred_audio (app.cmake).
file(GLOB TESSEL_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/window/*.cpp)
list(FILTER TESSEL_WINDOW_SOURCES EXCLUDE REGEX "/(deferred_audio|frame_pacer|same_picture)\\.cpp$")
# The window is GLFW's on the desktop and the page's canvas in the browser.
if(EMSCRIPTEN)
  list(FILTER TESSEL_WINDOW_SOURCES EXCLUDE REGEX "/game_window\\.cpp$")
else()
  list(FILTER TESSEL_WINDOW_SOURCES EXCLUDE REGEX "/game_window_web\\.cpp$")
endif()
add_library(tessel_window STATIC ${TESSEL_WINDOW_SOURCES})
target_link_libraries(tessel_window PUBLIC tessel_deferred_audio tessel_gles tessel_driver)
target_compile_options(tessel_window PRIVATE ${TESSEL_WARNINGS})
target_compile_definitions(tessel_window PUBLIC TESSEL_HAVE_WINDOW=1)
if(NOT EMSCRIPTEN)
  target_link_libraries(tessel_window PUBLIC PkgConfig::GLFW)
endif()
if(TESSEL_HAVE_OPENAL)
  target_link_libraries(tessel_window PUBLIC tessel_openal)
elseif(TARGET tessel_web_backend)
  target_link_libraries(tessel_window PUBLIC tessel_web_backend)
endif()
set(TESSEL_HAVE_WINDOW ON)

target_link_libraries(tessel PRIVATE tessel_window)
add_dependencies(tessel tessel_fonts)

# The web's interface font: the full font cut down at build time to the characters of the shipped
# language files and levels (fonttools' pyftsubset), plus the space and the replacement box. The
# desktop keeps the full font; the desktop build makes the subset too, so its tests can check it.
set(TESSEL_WEB_FONT ${CMAKE_BINARY_DIR}/web_font/DejaVuSans.ttf)
find_program(TESSEL_PYFTSUBSET pyftsubset)

# Whether the subset can be made: the web site asks this before depending on it.
function(tessel_web_font_available result)
  if(TESSEL_PYFTSUBSET AND EXISTS "${TESSEL_FONT_FILE}")
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()

function(tessel_add_web_font)
  tessel_web_font_available(available)
  if(NOT available)
    message(WARNING "No pyftsubset (Debian package fonttools) or no font: the web build gets no font")
    return()
  endif()
  file(GLOB texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/Localization Data/*.json"
       "${CMAKE_SOURCE_DIR}/assets/Levels/*.json")
  set(characters ${CMAKE_BINARY_DIR}/web_font/characters.txt)
  add_custom_command(OUTPUT ${TESSEL_WEB_FONT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web_font
    COMMAND ${CMAKE_COMMAND} -DASSETS=${CMAKE_SOURCE_DIR}/assets -DOUT=${characters}
            -P ${CMAKE_SOURCE_DIR}/web/tools/font_characters.cmake
    # Hinting is for rasterisers that use it; stb_truetype does not. FFTM is a font editor's stamp;
    # stb_truetype reads neither the formula layout (MATH) nor the glyph substitutions (GSUB), only
    # the kerning (GPOS). The names stay: they carry the font's copyright and licence.
    COMMAND ${TESSEL_PYFTSUBSET} ${TESSEL_FONT_FILE} --text-file=${characters} --unicodes=U+0020,U+FFFD
            --no-hinting --layout-features=kern --drop-tables+=FFTM,MATH,GSUB --output-file=${TESSEL_WEB_FONT}
    DEPENDS ${TESSEL_FONT_FILE} ${texts} ${CMAKE_SOURCE_DIR}/web/tools/font_characters.cmake
    COMMENT "Cutting the interface font down to the shipped characters"
    VERBATIM)
  add_custom_target(tessel_web_font ALL DEPENDS ${TESSEL_WEB_FONT})
endfunction()
tessel_add_web_font()

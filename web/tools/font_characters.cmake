# cmake -DASSETS=<assets folder> -DOUT=<text file> -P font_characters.cmake
# Writes every character of the shipped language files and levels into one text file: what the
# web's font subset must be able to draw.
file(GLOB sources "${ASSETS}/Localization Data/*.json" "${ASSETS}/Levels/*.json")
if(NOT sources)
  message(FATAL_ERROR "font_characters: no language files or levels under ${ASSETS}")
endif()
list(SORT sources)
file(WRITE ${OUT}.part "")
foreach(source ${sources})
  file(READ ${source} text)
  file(APPEND ${OUT}.part "${text}\n")
endforeach()
file(RENAME ${OUT}.part ${OUT})

# Writes a C++ source that holds a text file as a string, so that a library can
# carry its data tables without reading files at run time.
#   cmake -DINPUT=table.tsv -DOUTPUT=table.cpp -DNAME=kEnglishTable -P embed_text.cmake
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# One byte per initialiser: a raw string literal would be limited in length by
# some compilers, and the bytes stay exact whatever the file holds.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${NAME_OF_SOURCE} by cmake/embed_text.cmake: do not edit.\n"
"#include <string_view>\n\n"
"namespace {\nconst unsigned char kBytes[] = {\n${bytes}0};\n}  // namespace\n\n"
"extern const std::string_view ${NAME}(reinterpret_cast<const char*>(kBytes), ${byte_count});\n")

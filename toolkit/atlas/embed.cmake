# Turns one file into a C++ source that holds its bytes: cmake -DINPUT= -DOUTPUT= -DSYMBOL= -P
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}
  "// Made at build time from ${name}.\n"
  "#include \"toolkit/atlas/atlas.h\"\n"
  "namespace kvelan::tools::atlas {\n"
  "namespace {\nconstexpr unsigned char kBytes[] = {${bytes}};\n}\n"
  "const std::string_view ${SYMBOL}(reinterpret_cast<const char*>(kBytes), sizeof kBytes);\n"
  "}\n")

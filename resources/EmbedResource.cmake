# Turns the compiled .res file IN into the C++ source OUT that defines the
# image the stand-in reads its resources from.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n"
  "extern \"C\" const unsigned char qm_resource_image[] = {\n${bytes}\n};\n"
  "extern \"C\" const unsigned int qm_resource_image_size = ${size};\n")

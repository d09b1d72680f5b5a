# Writes OUT: a C++ source holding the bytes of every template in DIR, so that
# the program can write them into a data directory that lacks them.
# Arguments: -DDIR=... -DOUT=... -DFILES="a;b;c"
set(body "// Generated from reports/templates; do not edit.\n#include \"reports/BuiltinTemplates.h\"\n\nnamespace zorel::reports {\n\nnamespace {\n")
set(table "")
set(i 0)
foreach(name IN LISTS FILES)
  file(READ "${DIR}/${name}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "const char t${i}[] = {${bytes}};\n")
  string(APPEND table "        {\"${name}\", std::string(t${i}, sizeof t${i})},\n")
  math(EXPR i "${i} + 1")
endforeach()
string(APPEND body "} // namespace\n\nconst std::vector<std::pair<std::string, std::string>>& builtinTemplates() {\n    static const std::vector<std::pair<std::string, std::string>> all = {\n${table}    };\n    return all;\n}\n\n} // namespace zorel::reports\n")
file(WRITE "${OUT}.tmp" "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")

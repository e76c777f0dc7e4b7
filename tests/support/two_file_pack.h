#pragma once
#include <string>

namespace TestSupport {

// A level pack of two files: level_002 {"a":1,"b":[2,1]} and "level 001" {"a":1}. Column 1
// holds the "a" values, column 2 those of the "b" list; \x01 and \x02 stand where they go.
inline const std::string TwoFilePack = [] {
  using namespace std::string_literals;
  return "TESSELPACK 2\n"
         "2\nlevel_002\nlevel 001\n"
         "2\n"
         "1\n1\n2\n\x00\x00\n"
         "2\n2\n1\n2\n\x00\x01\n"
         "26\n{\"a\":\x01,\"b\":[\x02,\x02]}\n{\"a\":\x01}\n\n"s;
}();

}  // namespace TestSupport

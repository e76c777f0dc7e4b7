// The C++ runtime names an uncaught exception's type through its demangler, which knows every
// corner of the mangling and is a tenth of the download. Defined here, the runtime's one is left
// out of the link; this one reads plain class names, all the web build ever shows.
#include <cstdlib>
#include <cstring>

#include "platform/class_name.h"

// Same contract as the runtime's: status 0 and a malloc'd name (into `buffer` when it is big
// enough), -1 out of memory, -2 a name it cannot read, -3 bad arguments.
extern "C" char* __cxa_demangle(const char* mangled, char* buffer, std::size_t* length, int* status) {
  int ignored = 0;
  int& result = status ? *status : ignored;
  if (!mangled || (buffer && !length)) {
    result = -3;
    return nullptr;
  }
  auto name = Platform::ReadClassName(mangled);
  if (!name) {
    result = -2;
    return nullptr;
  }
  std::size_t needed = name->size() + 1;
  char* out = buffer && *length >= needed ? buffer : static_cast<char*>(std::realloc(buffer, needed));
  if (!out) {
    result = -1;
    return nullptr;
  }
  std::memcpy(out, name->c_str(), needed);
  if (length) *length = needed;
  result = 0;
  return out;
}

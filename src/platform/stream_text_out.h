#pragma once
#include <ostream>

#include "platform/text_out.h"

namespace Platform {

// TextOut onto a C++ stream the caller owns (the desktop's std::cout, a test's string stream).
class StreamTextOut : public TextOut {
 public:
  explicit StreamTextOut(std::ostream& stream) : stream(stream) {}
  void Write(std::string_view text) override { stream << text; }
  void Flush() override { stream.flush(); }

 private:
  std::ostream& stream;
};

}  // namespace Platform

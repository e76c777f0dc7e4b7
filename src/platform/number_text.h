#pragma once
#include <string>

namespace Platform {

// Numbers as text exactly as printf writes them (rounded half to even on the exact binary value),
// without printf: the C library's formatter and what pulls it in cost the web download several
// kilobytes, and these are all the game asks of it.
class NumberText {
 public:
  // The first `significant` digits of a finite v >= 0, rounded, and the power of ten of the
  // first: v ~ d.ddd × 10^exponent, as "%.*e" writes it with significant - 1 decimals.
  struct Digits {
    std::string digits;
    int exponent = 0;
  };
  static Digits Scientific(double v, int significant);
  // "%.*g": `significant` digits (0 counts as 1), trailing zeros dropped, an exponent
  // ("1e+20", "1.5e-05") where the number is below 1e-4 or has more digits before the point.
  static std::string General(double v, int significant = 6);
  // "%.*f": `decimals` digits after the point, none (and no point) for 0.
  static std::string Fixed(double v, int decimals);
  // At least `width` digits, zeros in front: "%0*d" for a number >= 0.
  static std::string Padded(long long n, int width);
};

}  // namespace Platform

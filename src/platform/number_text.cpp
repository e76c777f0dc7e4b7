#include "platform/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Platform {
namespace {
// v = 0.digits × 10^point, every digit of it: a double's value has a finite decimal expansion.
struct Exact {
  std::string digits;
  int point = 0;
};

constexpr std::uint32_t Billion = 1000000000;

// By its bits: v = mantissa × 2^exponent, so v = mantissa × 2^exponent as a big integer, or,
// for a negative exponent, mantissa × 5^-exponent shifted by -exponent decimal places.
Exact ExactDigits(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  int exponent = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0)
    exponent = 1;  // subnormal
  else
    mantissa |= std::uint64_t{1} << 52;
  exponent -= 1075;
  if (mantissa == 0) return {"0", 1};
  for (; (mantissa & 1) == 0; mantissa >>= 1) ++exponent;
  std::vector<std::uint32_t> limbs;  // base 10^9, lowest first
  for (; mantissa; mantissa /= Billion) limbs.push_back(static_cast<std::uint32_t>(mantissa % Billion));
  // 2^13 and 5^13 keep a limb times the factor within 64 bits.
  for (int left = std::abs(exponent); left > 0; left -= 13) {
    const int n = left < 13 ? left : 13;
    std::uint64_t factor = 1;
    for (int i = 0; i < n; ++i) factor *= exponent > 0 ? 2 : 5;
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      carry += limb * factor;
      limb = static_cast<std::uint32_t>(carry % Billion);
      carry /= Billion;
    }
    for (; carry; carry /= Billion) limbs.push_back(static_cast<std::uint32_t>(carry % Billion));
  }
  std::string digits = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    digits.append(9 - part.size(), '0');
    digits += part;
  }
  const int point = static_cast<int>(digits.size()) + (exponent < 0 ? exponent : 0);
  return {std::move(digits), point};
}

// The first `keep` digits, rounded half to even; a carry out of the first moves the point.
Exact Rounded(Exact d, int keep) {
  if (keep < 1) {  // below the last kept place: zeros in front make it a digit
    d.digits.insert(0, static_cast<std::size_t>(1 - keep), '0');
    d.point += 1 - keep;
    keep = 1;
  }
  const auto size = static_cast<std::size_t>(keep);
  if (d.digits.size() <= size) {
    d.digits.resize(size, '0');
    return d;
  }
  const char next = d.digits[size];
  const bool more = d.digits.find_first_not_of('0', size + 1) != std::string::npos;
  d.digits.resize(size);
  if (next > '5' || (next == '5' && (more || (d.digits.back() - '0') % 2 == 1))) {
    std::size_t i = size;
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i > 0) {
      ++d.digits[i - 1];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.point;
    }
  }
  return d;
}

// The sign, and the text of a number that has no digits; empty for a finite one.
std::string Sign(double& v, std::string& special) {
  std::string sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) special = sign + "nan";
  if (std::isinf(v)) special = sign + "inf";
  v = std::fabs(v);
  return sign;
}

std::string Exponent(int exponent) { return (exponent < 0 ? "e-" : "e+") + NumberText::Padded(std::abs(exponent), 2); }
}  // namespace

NumberText::Digits NumberText::Scientific(double v, int significant) {
  const Exact d = Rounded(ExactDigits(v), significant < 1 ? 1 : significant);
  return {d.digits, v == 0 ? 0 : d.point - 1};
}

std::string NumberText::General(double v, int significant) {
  std::string special;
  const std::string sign = Sign(v, special);
  if (!special.empty()) return special;
  const int p = significant < 1 ? 1 : significant;
  const Digits d = Scientific(v, p);
  std::string text;
  if (d.exponent >= -4 && d.exponent < p) {
    if (d.exponent >= 0) {
      text = d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1) + "." +
             d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
    } else {
      text = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
  } else {
    text = d.digits.substr(0, 1) + "." + d.digits.substr(1);
  }
  // No trailing zeros, nor a point with nothing after it.
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (d.exponent < -4 || d.exponent >= p) text += Exponent(d.exponent);
  return sign + text;
}

std::string NumberText::Fixed(double v, int decimals) {
  std::string special;
  const std::string sign = Sign(v, special);
  if (!special.empty()) return special;
  if (decimals < 0) decimals = 0;
  Exact d = ExactDigits(v);
  d = Rounded(d, d.point + decimals);
  // The digits end at the last decimal (a carry out of the first left one fewer).
  const int kept = d.point + decimals;  // at least 1 after rounding
  d.digits.resize(static_cast<std::size_t>(kept), '0');
  std::string text = d.point > 0 ? d.digits.substr(0, static_cast<std::size_t>(d.point)) : "0";
  if (decimals > 0) {
    text += '.';
    if (d.point < 0) text.append(static_cast<std::size_t>(-d.point), '0');
    text += d.digits.substr(static_cast<std::size_t>(d.point > 0 ? d.point : 0));
  }
  return sign + text;
}

std::string NumberText::Padded(long long n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace Platform

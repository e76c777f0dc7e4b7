#pragma once
#include <cstddef>
#include <vector>

namespace Audio::Synthesis {

// A small Schroeder-style room (parallel damped combs into series all-passes) to give the
// music air. Mono in, mono out.
class Reverb {
 public:
  Reverb(double feedback, double damping);
  float Process(float input);

 private:
  struct Comb {
    std::vector<float> Buffer;
    std::size_t Position = 0;
    float Filtered = 0.0f;
  };
  struct Allpass {
    std::vector<float> Buffer;
    std::size_t Position = 0;
  };

  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;
  float feedback;
  float damping;
};

}  // namespace Audio::Synthesis

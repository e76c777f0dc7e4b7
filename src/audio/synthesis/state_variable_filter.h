#pragma once

namespace Audio::Synthesis {

// Topology-preserving state variable filter: stays stable while its cutoff sweeps every sample,
// which the whooshes do.
class StateVariableFilter {
 public:
  struct Outputs {
    float Low;
    float Band;
    float High;
  };

  void Set(double cutoffHz, double q);
  Outputs Process(float input);

 private:
  double a1 = 0.0;
  double a2 = 0.0;
  double a3 = 0.0;
  double k = 1.0;
  double ic1 = 0.0;
  double ic2 = 0.0;
};

}  // namespace Audio::Synthesis

#pragma once
// The engine's vector types: GLM underneath, the game's names on top.
#define GLM_FORCE_SILENT_WARNINGS
#include <cmath>
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color FromHex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
};

namespace Math {
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
// Rotation about the axis into the screen; positive turns counter-clockwise on screen.
inline Quaternion AngleAxisZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1)); }
inline float ZAngleDegrees(const Quaternion& q) { return glm::degrees(glm::eulerAngles(q).z); }
// Normalised blend (as a game engine's Quaternion.Lerp), shortest way round.
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion target = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                                   a.z + (target.z - a.z) * t));
}
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Round half to even, as the snap onto the board needs.
inline float RoundHalfToEven(float v) { return std::nearbyint(v); }
}  // namespace Math

struct Vector2IntHash {
  std::size_t operator()(const Vector2Int& v) const noexcept {
    return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
  }
};

struct Vector2IntLess {
  bool operator()(const Vector2Int& a, const Vector2Int& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

}  // namespace Platform

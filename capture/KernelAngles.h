#pragma once
// Angles in the precision the capture kernels and the render target are set up with: single precision, 2π as
// 6.2831855, so that π / 2 is exactly a quarter of it. The configuration and the view size compute with these, so
// that their figures are the kernels' to the last bit.

namespace QuorToolKit {

inline constexpr float TwoPi = 6.2831855f;
inline constexpr float HalfPi = TwoPi / 4.0f;

inline float Radians(float degrees) { return degrees * TwoPi / 360.0f; }
inline float HalfAngleRadians(float degrees) { return degrees * TwoPi / 360.0f * 0.5f; }  // of a field of view

}  // namespace QuorToolKit

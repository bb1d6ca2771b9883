#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace drill {

// A number that carries its derivatives with respect to N variables along, through every
// operation on it: forward-mode differentiation. The recall model is written once, over either
// plain doubles or these, so that the derivatives that teach it a learner are those of the very
// formulas it predicts with.
template <std::size_t N>
struct Dual {
  double v = 0;
  std::array<double, N> d{};

  Dual() = default;
  // A constant: every derivative 0.
  Dual(double value) : v(value) {}  // NOLINT(google-explicit-constructor)
  // Variable `i` at `value`.
  static Dual Variable(double value, std::size_t i) {
    Dual x(value);
    x.d[i] = 1;
    return x;
  }
};

// The value alone, for code written over either kind of number.
inline double Value(double x) { return x; }
template <std::size_t N>
double Value(const Dual<N>& x) {
  return x.v;
}

namespace dual_detail {

// f(x) with f'(x) = slope.
template <std::size_t N>
Dual<N> Chain(const Dual<N>& x, double value, double slope) {
  Dual<N> r(value);
  for (std::size_t i = 0; i < N; ++i) r.d[i] = slope * x.d[i];
  return r;
}

}  // namespace dual_detail

template <std::size_t N>
Dual<N> operator+(const Dual<N>& a, const Dual<N>& b) {
  Dual<N> r(a.v + b.v);
  for (std::size_t i = 0; i < N; ++i) r.d[i] = a.d[i] + b.d[i];
  return r;
}
template <std::size_t N>
Dual<N> operator-(const Dual<N>& a, const Dual<N>& b) {
  Dual<N> r(a.v - b.v);
  for (std::size_t i = 0; i < N; ++i) r.d[i] = a.d[i] - b.d[i];
  return r;
}
template <std::size_t N>
Dual<N> operator-(const Dual<N>& a) {
  return dual_detail::Chain(a, -a.v, -1.0);
}
template <std::size_t N>
Dual<N> operator*(const Dual<N>& a, const Dual<N>& b) {
  Dual<N> r(a.v * b.v);
  for (std::size_t i = 0; i < N; ++i) r.d[i] = a.d[i] * b.v + a.v * b.d[i];
  return r;
}
template <std::size_t N>
Dual<N> operator/(const Dual<N>& a, const Dual<N>& b) {
  Dual<N> r(a.v / b.v);
  for (std::size_t i = 0; i < N; ++i) r.d[i] = (a.d[i] * b.v - a.v * b.d[i]) / (b.v * b.v);
  return r;
}
template <std::size_t N>
Dual<N> operator+(const Dual<N>& a, double b) {
  return a + Dual<N>(b);
}
template <std::size_t N>
Dual<N> operator+(double a, const Dual<N>& b) {
  return Dual<N>(a) + b;
}
template <std::size_t N>
Dual<N> operator-(const Dual<N>& a, double b) {
  return a - Dual<N>(b);
}
template <std::size_t N>
Dual<N> operator-(double a, const Dual<N>& b) {
  return Dual<N>(a) - b;
}
template <std::size_t N>
Dual<N> operator*(const Dual<N>& a, double b) {
  return dual_detail::Chain(a, a.v * b, b);
}
template <std::size_t N>
Dual<N> operator*(double a, const Dual<N>& b) {
  return dual_detail::Chain(b, a * b.v, a);
}
template <std::size_t N>
Dual<N> operator/(const Dual<N>& a, double b) {
  return dual_detail::Chain(a, a.v / b, 1.0 / b);
}
template <std::size_t N>
Dual<N> operator/(double a, const Dual<N>& b) {
  return Dual<N>(a) / b;
}

template <std::size_t N>
Dual<N> exp(const Dual<N>& x) {
  const double e = std::exp(x.v);
  return dual_detail::Chain(x, e, e);
}
template <std::size_t N>
Dual<N> log(const Dual<N>& x) {
  return dual_detail::Chain(x, std::log(x.v), 1.0 / x.v);
}
// x^y for x > 0.
template <std::size_t N>
Dual<N> pow(const Dual<N>& x, const Dual<N>& y) {
  return exp(y * log(x));
}
template <std::size_t N>
Dual<N> pow(const Dual<N>& x, double y) {
  const double p = std::pow(x.v, y);
  return dual_detail::Chain(x, p, y * std::pow(x.v, y - 1));
}
template <std::size_t N>
Dual<N> pow(double x, const Dual<N>& y) {
  const double p = std::pow(x, y.v);
  return dual_detail::Chain(y, p, p * std::log(x));
}

}  // namespace drill

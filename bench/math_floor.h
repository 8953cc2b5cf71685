// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The least arithmetic a drawing needs: the same libm calls, as many, on the same arguments as the
// tracer makes, and nothing else. The arguments are worked out beforehand into tables, so the loop
// holds only the calls; each argument passes through an opaque barrier so the compiler cannot share
// a call between two uses. Cos and sin of one angle are one sincos call, as the engine gets them;
// Merge::Apart keeps them two calls, the yardstick the figures were first quoted against.

#include "oval_tracer.h"
#include "plot_state.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace lorvane::bench {

inline double Opaque(double v)
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("" : "+x"(v));
#else
    benchmark::DoNotOptimize(v);
#endif
    return v;
}

enum class Merge { Sincos, Apart };

// cos t + sin t, as one libm call or two.
template <Merge M> double CosPlusSin(double t)
{
    if constexpr (M == Merge::Apart) {
        return std::cos(Opaque(t)) + std::sin(Opaque(t));
    } else {
        double s = 0.0;
        double c = 0.0;
        ::sincos(Opaque(t), &s, &c);
        return c + s;
    }
}

// Angle of sweep step i, as genDraw forms it.
inline double StepAngle(const PlotState& state, int i)
{
    return (i * state.PiApprox) / 180.0;
}

// genDraw(0): cos θ and sin θ; the denominator's cos θ (sin θ with ThetaSel -1) is the same value.
class ConicMathFloor {
public:
    explicit ConicMathFloor(const PlotState& state, Merge merge = Merge::Sincos) : merge_(merge)
    {
        for (int i = 0; i < 360; ++i)
            theta_.push_back(StepAngle(state, i));
    }
    [[nodiscard]] std::size_t Calls() const { return 2 * theta_.size(); }
    void Run() const { merge_ == Merge::Sincos ? Sum<Merge::Sincos>() : Sum<Merge::Apart>(); }

private:
    template <Merge M> void Sum() const
    {
        double sum = 0.0;
        for (const double t : theta_)
            sum += CosPlusSin<M>(t);
        benchmark::DoNotOptimize(sum);
    }
    Merge merge_;
    std::vector<double> theta_;
};

// genDraw(1): cos 2θ, the square root of its magnitude, then cos θ and sin θ.
class LemniscateMathFloor {
public:
    explicit LemniscateMathFloor(const PlotState& state, Merge merge = Merge::Sincos)
        : merge_(merge)
    {
        for (int i = 0; i < 360; ++i) {
            const double t = StepAngle(state, i);
            theta_.push_back(t);
            twoTheta_.push_back(2.0 * t);
            magnitude_.push_back(std::abs(std::cos(2.0 * t)));
        }
    }
    [[nodiscard]] std::size_t Calls() const { return 4 * theta_.size(); }
    void Run() const { merge_ == Merge::Sincos ? Sum<Merge::Sincos>() : Sum<Merge::Apart>(); }

private:
    template <Merge M> void Sum() const
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < theta_.size(); ++i)
            sum += std::cos(Opaque(twoTheta_[i])) + std::sqrt(Opaque(magnitude_[i])) +
                   CosPlusSin<M>(theta_[i]);
        benchmark::DoNotOptimize(sum);
    }
    Merge merge_;
    std::vector<double> theta_;
    std::vector<double> twoTheta_;
    std::vector<double> magnitude_;
};

// The four oval passes: f⁴ once per pass; per point √|d|, arctan of it where the angle is taken
// (every point when points without a real solution are permitted), then cos θ and sin θ.
class OvalMathFloor {
public:
    OvalMathFloor(const PlotState& state, bool permitted, Merge merge = Merge::Sincos)
        : merge_(merge), f_(state.ParamF)
    {
        const double a = state.ParamA;
        const double q = std::pow(f_, 4.0) - a * a;
        const double f2 = f_ * f_;
        const Boolean permit = permitted ? True : False;
        const std::int16_t passes[4][2] = {{-1, 0}, {-1, 1}, {1, 0}, {1, 1}};
        for (const auto& pass : passes)
            for (double r = 0.01; r <= 10.0; r += 0.01) {
                const double C = (r * r + q / (r * r)) / f2;
                const double d = (1.0 + C == 0.0) ? HUGE_VAL : (1.0 - C) / (1.0 + C);
                const double theta = pass[0] * OvalAngle(C, permit) + pass[1] * state.PiApprox;
                points_.push_back(
                    {std::abs(d), std::sqrt(std::abs(d)), theta, d >= 0.0 || permitted});
            }
    }
    [[nodiscard]] std::size_t Calls() const
    {
        std::size_t n = 4;
        for (const Point& p : points_)
            n += p.arctan ? 4 : 3;
        return n;
    }
    void Run() const { merge_ == Merge::Sincos ? Sum<Merge::Sincos>() : Sum<Merge::Apart>(); }

private:
    template <Merge M> void Sum() const
    {
        double sum = 0.0;
        for (int pass = 0; pass < 4; ++pass)
            sum += std::pow(Opaque(f_), 4.0);
        for (const Point& p : points_) {
            sum += std::sqrt(Opaque(p.magnitude));
            if (p.arctan)
                sum += std::atan(Opaque(p.root));
            sum += CosPlusSin<M>(p.theta);
        }
        benchmark::DoNotOptimize(sum);
    }
    Merge merge_;
    struct Point {
        double magnitude; // |d|
        double root;      // √|d|
        double theta;
        bool arctan;
    };
    double f_;
    std::vector<Point> points_;
};

} // namespace lorvane::bench

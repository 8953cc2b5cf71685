// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The floors of a tracer. The libm floors: the same libm calls, as many, on the same arguments as
// the tracer makes, and nothing else. The arguments are worked out beforehand into tables, so the
// loop holds only the calls; each argument passes through an opaque barrier so the compiler cannot
// share a call between two uses. Cos and sin of one angle are one sincos call, as the engine gets
// them; Merge::Apart keeps them two calls, the yardstick the figures were first quoted against.
// The trace floors (further down): the whole of what reaches the picture.

#include "drawing_surface.h"
#include "oval_tracer.h"
#include "plot_state.h"
#include "viewport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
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

// ---- The whole trace: the steps that reach the picture, written as directly as they can be ----
//
// The floors above count the libm calls alone, on arguments worked out beforehand. The picture
// needs more than that: every step's point in twips, rounded to 32 bits, whether it is set and
// whether it is joined. The floors below form exactly those steps from the record, in one loop
// per sweep, with everything that does not change within a drawing read or worked out once,
// each point mapped once, and the steps handed to the picture in one call. Every value has the
// operands and the order of operations that fix its bits: a product by a reciprocal in place of
// a division, or the mapping folded into fewer products, would move points.

// The picture's side of a drawing: the mapping to twips and the in-range band, and the step
// before, so that a step's previous point is the last one's, not mapped again. Points are mapped
// in runs, apart from the libm calls that gave them: no call in the loop, so its constants stay
// in registers.
class StepWriter {
public:
    StepWriter(const PlotState& state, float W, float H, bool line)
        : zoom_(state.Zoom), viewHalf_(state.ViewHalf), w_(W), h_(H),
          limitX_(static_cast<float>(3.0 * w_)), limitY_(static_cast<float>(3.0 * h_)), line_(line)
    {
    }
    // Makes world point (x, y) the step before the next one.
    void Restart(double x, double y)
    {
        const double sx = (w_ * 0.5) + ((((zoom_ * x) / viewHalf_) * w_) * 0.5);
        const double sy = (h_ * 0.5) - ((((zoom_ * y) / viewHalf_) * h_) * 0.5);
        px_ = static_cast<float>(sx);
        py_ = static_cast<float>(sy);
        pin_ = (std::abs(sx) < limitX_) & (std::abs(sy) < limitY_);
    }
    // The steps of world points (x[i], y[i]) into out; own(i) makes point i its own previous one.
    template <class Own>
    void Steps(const double* x, const double* y, std::size_t n, Own own, PlotStep* out)
    {
        const double zoom = zoom_;
        const double viewHalf = viewHalf_;
        const double w = w_;
        const double h = h_;
        const double halfW = w * 0.5;
        const double halfH = h * 0.5;
        const double limitX = limitX_;
        const double limitY = limitY_;
        const bool line = line_;
        float px = px_;
        float py = py_;
        bool pin = pin_;
        for (std::size_t i = 0; i < n; ++i) {
            const double sx = halfW + ((((zoom * x[i]) / viewHalf) * w) * 0.5);
            const double sy = halfH - ((((zoom * y[i]) / viewHalf) * h) * 0.5);
            const bool in = (std::abs(sx) < limitX) & (std::abs(sy) < limitY);
            const auto fx = static_cast<float>(sx);
            const auto fy = static_cast<float>(sy);
            if (own(i)) {
                px = fx;
                py = fy;
                pin = in;
            }
            out[i] = {fx, fy, px, py, in, in && pin && line, 0};
            px = fx;
            py = fy;
            pin = in;
        }
        px_ = px;
        py_ = py;
        pin_ = pin;
    }

private:
    double zoom_;
    double viewHalf_;
    double w_;
    double h_;
    // 3W and 3H rounded to 32 bits, as the band is.
    double limitX_;
    double limitY_;
    bool line_;
    float px_ = 0.0F;
    float py_ = 0.0F;
    bool pin_ = false;
};

// The picture as the floor reaches it: through the interface, from where the compiler cannot
// see what it does, so the steps have to be made.
inline DrawingSurface& Unseen(DrawingSurface& picture)
{
    DrawingSurface* p = &picture;
#if defined(__GNUC__)
    // Not DoNotOptimize: GCC 12 can lose a pointer through its "+m,r" operand.
    asm volatile("" : "+r"(p));
#else
    benchmark::DoNotOptimize(p);
#endif
    return *p;
}

// cos and sin of t in one call; c and s need no value before it.
inline void CosAndSin(double t, double& c, double& s)
{
    ::sincos(t, &s, &c);
}

// genDraw(0) or genDraw(1): 360 steps of angle (i × PiApprox) / 180.
class SweepTraceFloor {
public:
    SweepTraceFloor(PlotContext ctx, int index) : ctx_(ctx), index_(index) {}
    void Run() const
    {
        const PlotState& st = ctx_.state;
        DrawingSurface& picture = Unseen(ctx_.Picture1);
        StepWriter writer(st, picture.Width(), picture.Height(), ctx_.LinePermitCHK.Value() == 1);
        const double pi = st.PiApprox;
        if (index_ == 0) {
            const double a = st.ParamA;
            const double f = st.ParamF;
            const double n = a * a - f * f;
            const double fTerm = st.SignF * f;
            const double aTerm = st.SignA * a;
            const std::int16_t sel = st.ThetaSel;
            for (int i = 0; i < Steps; ++i) {
                const double t = (i * pi) / 180.0;
                double c;
                double s;
                CosAndSin(t, c, s);
                const double u = sel == 1 ? c : (sel == -1 ? s : 0.0);
                const double d = u * fTerm + aTerm;
                const double r = d == 0.0 ? 0.0 : n / d;
                x_[i] = r * c;
                y_[i] = r * s;
            }
        } else {
            const std::int16_t sel = st.Theta2Sel;
            const bool plain = st.RecipSel == -1;
            for (int i = 0; i < Steps; ++i) {
                const double t = (i * pi) / 180.0;
                const double t2 = 2.0 * t;
                const double u = sel == 1 ? std::cos(t2) : (sel == -1 ? std::sin(t2) : 0.0);
                const double v = std::sqrt(std::abs(u));
                const double r = plain ? v : (v == 0.0 ? 100.0 : 1.0 / v);
                double c;
                double s;
                CosAndSin(t, c, s);
                x_[i] = r * c;
                y_[i] = r * s;
            }
        }
        // The first point is its own previous point.
        writer.Restart(x_[0], y_[0]);
        writer.Steps(
            x_.data(), y_.data(), Steps, [](std::size_t) { return false; }, steps_.data());
        picture.PlotSteps(steps_);
    }

private:
    static constexpr int Steps = 360;
    PlotContext ctx_;
    int index_;
    mutable std::array<double, Steps> x_{};
    mutable std::array<double, Steps> y_{};
    mutable std::array<PlotStep, Steps> steps_{};
};

// DrawProductOval: the radius and its angle do not depend on the pass, so they are solved once
// for the four; then each pass's 1000 steps.
class OvalTraceFloor {
public:
    explicit OvalTraceFloor(PlotContext ctx) : ctx_(ctx) {}
    void Run() const
    {
        const PlotState& st = ctx_.state;
        DrawingSurface& picture = Unseen(ctx_.Picture1);
        StepWriter writer(st, picture.Width(), picture.Height(), ctx_.LinePermitCHK.Value() == 1);
        const bool permitted = ctx_.ImaginaryPermitCHK.Value() == 1;
        const double a = st.ParamA;
        const double f = st.ParamF;
        const double q = std::pow(f, 4.0) - a * a;
        const double f2 = f * f;
        std::size_t n = 0;
        // NOLINTNEXTLINE(cert-flp30-c,clang-analyzer-security.FloatLoopCounter)
        for (double r = 0.01; r <= 10.0 && n < Points; r += 0.01, ++n) {
            const double rr = r * r;
            const double C = (rr + q / rr) / f2;
            // 1 + C = +0 gives +infinity, the quotient the contract's division gives.
            const double d = (1.0 - C) / (1.0 + C);
            radius_[n] = r;
            angle_[n] = (d < 0.0 && !permitted) ? 0.0 : std::atan(std::sqrt(std::abs(d)));
        }
        const std::int16_t passes[4][2] = {{-1, 0}, {-1, 1}, {1, 0}, {1, 1}};
        PlotStep* out = steps_.data();
        for (const auto& pass : passes) {
            const double k = pass[0];
            const double turn = pass[1] * st.PiApprox;
            for (std::size_t j = 0; j < n; ++j) {
                const double theta = k * angle_[j] + turn;
                double c;
                double s;
                CosAndSin(theta, c, s);
                theta_[j] = theta;
                x_[j] = radius_[j] * c;
                y_[j] = radius_[j] * s;
            }
            writer.Restart(0.0, 0.0);
            writer.Steps(
                x_.data(), y_.data(), n,
                [this](std::size_t j) { return radius_[j] == 0.0 || theta_[j] == 0.0; }, out);
            out += n;
        }
        picture.PlotSteps(std::span<const PlotStep>(steps_.data(), out));
    }

private:
    static constexpr std::size_t Points = 1000;
    PlotContext ctx_;
    mutable std::array<double, Points> radius_{};
    mutable std::array<double, Points> angle_{};
    mutable std::array<double, Points> theta_{};
    mutable std::array<double, Points> x_{};
    mutable std::array<double, Points> y_{};
    mutable std::array<PlotStep, 4 * Points> steps_{};
};

} // namespace lorvane::bench

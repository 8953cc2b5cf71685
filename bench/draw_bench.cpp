// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Each family drawn into the window's own picture (its off-screen image, at the size the window
// gives it), beside the same libm calls and the same points and lines drawn as the picture draws
// them (NAME/floor), and drawn a painter call each (NAME/floor_plain).

#include "drawing_floor.h"
#include "null_surface.h"
#include "toolkit_boundary.h"

#include "bench_registry.h"
#include "instructions.h"

#include <memory>

namespace lorvane::bench {
namespace {

// The real window after start-up; its picture is drawn on with a state of the benchmark's own,
// so nothing but the picture is involved.
struct RealPicture {
    Form1Window window;
    PictureWidget& picture = *window.Picture1();
    PlotState state;
    FixedCheckBox linePermit{1};
    FixedCheckBox imaginaryPermit{1};
    PlotContext ctx{state, picture, linePermit, imaginaryPermit};

    explicit RealPicture(const DrawingParams& p)
    {
        EnvInit(state, linePermit, picture);
        state.ParamA = p.a;
        state.ParamF = p.f;
        imaginaryPermit.value = p.imaginaryPermit ? 1 : 0;
    }
    void Draw(Family family)
    {
        switch (family) {
        case Family::Conic:
            genDraw(ctx, 0);
            break;
        case Family::Lemniscate:
            genDraw(ctx, 1);
            break;
        case Family::Oval:
            DrawProductOval(ctx);
            break;
        }
    }
};

void Draw(benchmark::State& s, Family family)
{
    RealPicture p(DrawingParams{family});
    const long before = p.picture.PointsSet();
    p.Draw(family);
    // The floor draws what the recorder saw; the real picture must have been handed the same.
    const DrawingFloor check(DrawingParams{family}, p.picture.Width(), p.picture.Height(),
                             p.picture.Image().size());
    if (static_cast<std::size_t>(p.picture.PointsSet() - before) != check.Points()) {
        s.SkipWithError("the picture was handed other points than the floor draws");
        return;
    }
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        p.Draw(family);
        // Written into the image, as it is before it is shown.
        benchmark::DoNotOptimize(p.picture.Image().constBits());
    }
}

void DrawFloor(benchmark::State& s, Family family, bool plain)
{
    Form1Window window;
    const PictureWidget& picture = *window.Picture1();
    DrawingFloor floor(DrawingParams{family}, picture.Width(), picture.Height(),
                       picture.Image().size());
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        if (plain)
            floor.RunPlain();
        else
            floor.Run();
    }
}

// Each benchmark takes its family as an argument.
template <Family F> void DrawOf(benchmark::State& s)
{
    Draw(s, F);
}
template <Family F, bool Plain> void DrawFloorOf(benchmark::State& s)
{
    DrawFloor(s, F, Plain);
}

LORVANE_BENCHMARK("draw_conic", DrawOf<Family::Conic>);
LORVANE_BENCHMARK("draw_conic/floor", DrawFloorOf<Family::Conic, false>);
LORVANE_BENCHMARK("draw_conic/floor_plain", DrawFloorOf<Family::Conic, true>);
LORVANE_BENCHMARK("draw_lemniscate", DrawOf<Family::Lemniscate>);
LORVANE_BENCHMARK("draw_lemniscate/floor", DrawFloorOf<Family::Lemniscate, false>);
LORVANE_BENCHMARK("draw_lemniscate/floor_plain", DrawFloorOf<Family::Lemniscate, true>);
LORVANE_BENCHMARK("draw_oval", DrawOf<Family::Oval>);
LORVANE_BENCHMARK("draw_oval/floor", DrawFloorOf<Family::Oval, false>);
LORVANE_BENCHMARK("draw_oval/floor_plain", DrawFloorOf<Family::Oval, true>);

} // namespace
} // namespace lorvane::bench

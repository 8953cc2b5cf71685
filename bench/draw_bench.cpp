// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Each family drawn into the window's own picture (its off-screen image, at the size the window
// gives it), beside its whole trace with the steps drawn as the picture draws them (NAME/floor),
// its libm calls alone with the points and lines mapped beforehand (NAME/floor_libm), and those
// drawn a painter call each (NAME/floor_plain).

#include "drawing_floor.h"
#include "null_surface.h"
#include "toolkit_boundary.h"

#include "bench_registry.h"
#include "instructions.h"

#include <algorithm>
#include <cmath>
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

enum class Kind { Trace, Libm, Plain };

void DrawFloor(benchmark::State& s, Family family, Kind kind)
{
    RealPicture p(DrawingParams{family});
    p.Draw(family);
    const PictureWidget& picture = p.picture;
    DrawingFloor floor(DrawingParams{family}, picture.Width(), picture.Height(),
                       picture.Image().size(),
                       std::max(1, static_cast<int>(std::lround(picture.devicePixelRatioF()))));
    const auto run = [&] {
        switch (kind) {
        case Kind::Trace:
            floor.Run();
            break;
        case Kind::Libm:
            floor.RunLibm();
            break;
        case Kind::Plain:
            floor.RunPlain();
            break;
        }
    };
    run();
    // The floor shows what the picture shows, pen width included.
    if (kind != Kind::Plain &&
        picture.Image().convertToFormat(QImage::Format_RGB32) != floor.Image()) {
        s.SkipWithError("the floor's picture is not the program's");
        return;
    }
    CountedRegions counted;
    for (auto _ : s) {
        const auto region = counted.Next();
        run();
    }
}

// Each benchmark takes its family as an argument.
template <Family F> void DrawOf(benchmark::State& s)
{
    Draw(s, F);
}
template <Family F, Kind K> void DrawFloorOf(benchmark::State& s)
{
    DrawFloor(s, F, K);
}

LORVANE_BENCHMARK("draw_conic", DrawOf<Family::Conic>);
LORVANE_BENCHMARK("draw_conic/floor", DrawFloorOf<Family::Conic, Kind::Trace>);
LORVANE_BENCHMARK("draw_conic/floor_libm", DrawFloorOf<Family::Conic, Kind::Libm>);
LORVANE_BENCHMARK("draw_conic/floor_plain", DrawFloorOf<Family::Conic, Kind::Plain>);
LORVANE_BENCHMARK("draw_lemniscate", DrawOf<Family::Lemniscate>);
LORVANE_BENCHMARK("draw_lemniscate/floor", DrawFloorOf<Family::Lemniscate, Kind::Trace>);
LORVANE_BENCHMARK("draw_lemniscate/floor_libm", DrawFloorOf<Family::Lemniscate, Kind::Libm>);
LORVANE_BENCHMARK("draw_lemniscate/floor_plain", DrawFloorOf<Family::Lemniscate, Kind::Plain>);
LORVANE_BENCHMARK("draw_oval", DrawOf<Family::Oval>);
LORVANE_BENCHMARK("draw_oval/floor", DrawFloorOf<Family::Oval, Kind::Trace>);
LORVANE_BENCHMARK("draw_oval/floor_libm", DrawFloorOf<Family::Oval, Kind::Libm>);
LORVANE_BENCHMARK("draw_oval/floor_plain", DrawFloorOf<Family::Oval, Kind::Plain>);

} // namespace
} // namespace lorvane::bench

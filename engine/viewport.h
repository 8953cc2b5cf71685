#pragma once
// Mapping between world coordinates (x right, y up, origin at the picture's centre) and picture
// coordinates (twips, x right, y down, origin top-left), and the segment plotter on top of it.

#include "drawing_surface.h"
#include "plot_state.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace lorvane {

// What a drawing routine reaches: the record, the picture and the two permit check boxes.
struct PlotContext {
    PlotState& state;
    DrawingSurface& Picture1;
    const CheckBoxValue& LinePermitCHK;
    const CheckBoxValue& ImaginaryPermitCHK;
};

struct PicturePoint {
    double sx = 0.0; // twips
    double sy = 0.0;
};

// W and H are the picture's size in twips.
PicturePoint WorldToPicture(const PlotState& state, float W, float H, double x, double y);

// |sx| < 3W and |sy| < 3H, measured from the top-left corner, limits rounded to 32-bit.
bool InRange(float W, float H, double sx, double sy);

// Sets the current point and, with line joining on, joins it to the previous one. Counts with
// state.LoopIdx, so callers that loop around it need a counter of their own.
void DrawToPicture(PlotContext& ctx, double inputX, double inputY, double inputPastX,
                   double inputPastY);

// The 100-twip yellow cross on the world origin, drawn over what is there.
void DrawCenterCross(DrawingSurface& Picture1);

// Inline so that a tracer computing cos and sin of one angle gets them in one go.
inline double RCos(double R, double Theta)
{
    return R * std::cos(Theta);
}
inline double RSin(double R, double Theta)
{
    return R * std::sin(Theta);
}

struct WorldReadout {
    float x = 0.0F;
    float y = 0.0F;
    std::string xText;
    std::string yText;
};

// The mouse readout: the world point under picture position X, Y (twips), in steps of
// ViewHalf / 100 at every zoom.
WorldReadout PictureToWorld(const PlotState& state, float W, float H, float X, float Y);

// Zoom for a position of the zoom bar (-100 … 100): 10^(p / 10).
double ZoomMapping(std::int16_t position);

} // namespace lorvane

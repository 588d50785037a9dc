// Where start-up time goes and what each frame costs the main thread: `sprout --timings` prints both.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sprout {

// A moment of start-up, in milliseconds since the process began.
struct StartupPhase {
    std::string name;
    double at_milliseconds = 0.0;
};

// What one frame cost the main thread, and where it went.
struct FrameCost {
    int64_t frame = 0;
    double cpu_milliseconds = 0.0;  // the main thread's CPU time over the whole frame
    double update_milliseconds = 0.0;
    double draw_milliseconds = 0.0;  // building the draw list, drawing and showing it (wall time)
    // Of the draw, the pixel work inside SDL (clear, triangles, present): without a GPU, SDL's
    // software renderer does it on this thread.
    double fill_milliseconds = 0.0;
    double raster_milliseconds = 0.0;  // of the draw, turning rasters into textures
    int rasters = 0;                   // textures made from rasters this frame
    double scene_change_milliseconds = 0.0;
    bool scene_changed = false;  // a new scene was built at the end of this frame
};

struct FrameSummary {
    int frames = 0;
    double mean_milliseconds = 0.0;
    double p99_milliseconds = 0.0;
    double worst_milliseconds = 0.0;
    std::vector<FrameCost> over_limit;  // frames whose CPU time passed the limit, in frame order
    // Frames per CPU time bucket: under 0.25, 0.5, 1, 2, 4, 8, 16 ms, and the rest.
    std::vector<int> histogram;
};

// The bucket bounds of FrameSummary::histogram, in milliseconds.
std::span<const double> frameHistogramBounds();

// Mean, 99th percentile (nearest rank), worst, histogram and the frames over `limit_milliseconds`,
// of the whole CPU time or of the engine's own (without the pixel fill).
enum class FrameMeasure { WholeFrame, WithoutPixelFill };
FrameSummary summariseFrames(std::span<const FrameCost> frames, double limit_milliseconds,
                             FrameMeasure measure = FrameMeasure::WholeFrame);

// Lines for the terminal: each phase with its time since the last one, then the total.
std::string formatStartup(std::span<const StartupPhase> phases);
// One line per frame, with a header: frame, cpu, cpu without the pixel fill, update, draw, fill,
// rasters, raster upload, scene change (ms) and whether the scene changed, for scripts that measure.
std::string formatFrameTable(std::span<const FrameCost> frames);
// Lists at most `listed` of the frames over the limit, the costliest.
std::string formatFrames(const FrameSummary& summary, double limit_milliseconds, const std::string& title,
                         size_t listed = 20);

}  // namespace sprout

// Summaries and terminal lines of the start-up phases and the frame costs.
#include "engine/app/timings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace sprout {
namespace {

// Must stay in ascending order, because summariseFrames searches it by halving. The bucket count
// and the printed ranges follow from its size, so a bound can be added here alone.
constexpr std::array kBounds = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0};

// Values go through C varargs unchecked, so each must match its format exactly: strings as
// c_str(), 64-bit frame numbers cast to long long for %lld. A line holds at most 255 characters;
// the rest is cut.
std::string printed(const char* format, auto... values) {
    std::array<char, 256> line{};
    std::snprintf(line.data(), line.size(), format, values...);
    return line.data();
}

}  // namespace

std::span<const double> frameHistogramBounds() {
    return kBounds;
}

FrameSummary summariseFrames(std::span<const FrameCost> frames, double limit_milliseconds,
                             FrameMeasure measure) {
    FrameSummary summary;
    summary.frames = static_cast<int>(frames.size());
    // One more bucket than bounds, for costs of 16 ms and up. Sized before the early return, so a
    // run without frames still gets eight zero counts, while the mean and percentile below never
    // see an empty list.
    summary.histogram.assign(kBounds.size() + 1, 0);
    if (frames.empty()) return summary;
    std::vector<double> costs;
    costs.reserve(frames.size());
    double total = 0.0;
    for (const FrameCost& frame : frames) {
        // The fill can exceed the measured CPU time, so the difference stops at 0: 1.0 ms of CPU
        // with 1.5 ms of fill counts as 0, not -0.5.
        const double cost = measure == FrameMeasure::WholeFrame
                                ? frame.cpu_milliseconds
                                : std::max(0.0, frame.cpu_milliseconds - frame.fill_milliseconds);
        costs.push_back(cost);
        total += cost;
        // Finds the first bound greater than the cost, so a cost equal to a bound goes into the
        // bucket above: 3.0 lands in 2-4 (index 4), 0.25 in 0.25-0.5 (index 1).
        const auto bucket = std::upper_bound(kBounds.begin(), kBounds.end(), cost);
        ++summary.histogram[static_cast<size_t>(bucket - kBounds.begin())];
        if (cost > limit_milliseconds) {
            summary.over_limit.push_back(frame);
            // The copy carries the cost as measured here, so formatFrames sorts and prints by the
            // chosen measure, not always by the whole CPU time.
            summary.over_limit.back().cpu_milliseconds = cost;
        }
    }
    std::sort(costs.begin(), costs.end());
    summary.mean_milliseconds = total / static_cast<double>(costs.size());
    // Nearest rank counts from 1: 150 frames give ceil(148.5) = 149, which is index 148 of the
    // sorted costs.
    const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(costs.size())));
    summary.p99_milliseconds = costs[std::clamp<size_t>(rank, 1, costs.size()) - 1];
    summary.worst_milliseconds = costs.back();
    return summary;
}

std::string formatStartup(std::span<const StartupPhase> phases) {
    std::string text = "Start-up (ms since the process began, and the phase's own share):\n";
    double last = 0.0;
    for (const StartupPhase& phase : phases) {
        text += printed("  %-28s %8.1f  (+%.1f)\n", phase.name.c_str(), phase.at_milliseconds,
                        phase.at_milliseconds - last);
        // Phases at 120 and 200 ms print +120.0 and +80.0, so they must come in time order.
        last = phase.at_milliseconds;
    }
    return text;
}

std::string formatFrames(const FrameSummary& summary, double limit_milliseconds, const std::string& title,
                         size_t listed) {
    std::string text = printed("%s: %d frames; CPU per frame: mean %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                               title.c_str(), summary.frames, summary.mean_milliseconds,
                               summary.p99_milliseconds, summary.worst_milliseconds);
    double low = 0.0;
    for (size_t bucket = 0; bucket < summary.histogram.size(); ++bucket) {
        const std::string range = bucket < kBounds.size() ? printed("%5.2f-%5.2f ms", low, kBounds[bucket])
                                                          : printed("over %5.2f ms", low);
        text += printed("  %-16s %7d\n", range.c_str(), summary.histogram[bucket]);
        // After the last bound low stays at 16, which the open-ended line prints as its start.
        if (bucket < kBounds.size()) low = kBounds[bucket];
    }
    text += printed("Frames over %.1f ms of CPU: %zu\n", limit_milliseconds, summary.over_limit.size());
    std::vector<FrameCost> shown = summary.over_limit;
    // Sorts a copy, costliest first; equal costs keep their frame order.
    std::stable_sort(shown.begin(), shown.end(), [](const FrameCost& a, const FrameCost& b) {
        return a.cpu_milliseconds > b.cpu_milliseconds;
    });
    if (shown.size() > listed) shown.resize(listed);
    for (const FrameCost& frame : shown) {
        text += printed(
            "  frame %lld: %.2f ms (update %.2f, draw %.2f of which pixel fill %.2f and rasters %.2f for %d, "
            "scene change %.2f)\n",
            static_cast<long long>(frame.frame), frame.cpu_milliseconds, frame.update_milliseconds,
            frame.draw_milliseconds, frame.fill_milliseconds, frame.raster_milliseconds, frame.rasters,
            frame.scene_change_milliseconds);
    }
    // With 25 frames over the limit and 20 listed, this says 5 more.
    if (summary.over_limit.size() > shown.size())
        text += printed("  and %zu more\n", summary.over_limit.size() - shown.size());
    return text;
}

std::string formatFrameTable(std::span<const FrameCost> frames) {
    std::string text =
        "frame,cpu_ms,cpu_without_fill_ms,update_ms,draw_ms,fill_ms,rasters,raster_ms,"
        "scene_change_ms,scene_changed\n";
    // The values must keep the order of the header's columns.
    for (const FrameCost& frame : frames) {
        text += printed(
            "%lld,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%.3f,%.3f,%d\n", static_cast<long long>(frame.frame),
            frame.cpu_milliseconds, std::max(0.0, frame.cpu_milliseconds - frame.fill_milliseconds),
            frame.update_milliseconds, frame.draw_milliseconds, frame.fill_milliseconds, frame.rasters,
            frame.raster_milliseconds, frame.scene_change_milliseconds, frame.scene_changed ? 1 : 0);
    }
    return text;
}

}  // namespace sprout

// The start-up and frame figures `sprout --timings` prints.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/timings.h"

namespace sprout {
namespace {

// Checks the frame summary and the start-up figures with made-up costs, so no real frame has to
// run. A list of CPU times becomes numbered frames in framesOf, the summary is computed from them,
// and tests compare either its fields or fragments of the text printed from it. Frame numbers
// start at 1, and one pixel fill cost is shared by the whole list.
std::vector<FrameCost> framesOf(const std::vector<double>& cpu, double fill = 0.0) {
    std::vector<FrameCost> frames;
    for (size_t index = 0; index < cpu.size(); ++index) {
        FrameCost cost;
        cost.frame = static_cast<int64_t>(index + 1);
        cost.cpu_milliseconds = cpu[index];
        cost.fill_milliseconds = fill;
        frames.push_back(cost);
    }
    return frames;
}

TEST(FrameSummary, MeanPercentileWorstAndTheFramesOverTheLimit) {
    const struct {
        const char* name;
        std::vector<double> cpu;
        double mean;
        double p99;
        double worst;
        std::vector<int64_t> over;
    } cases[] = {
        {"none", {}, 0.0, 0.0, 0.0, {}},
        {"steady", {0.3, 0.3, 0.3, 0.3}, 0.3, 0.3, 0.3, {}},
        {"one stutter among a hundred",
         [] {
             std::vector<double> cpu(100, 0.2);
             // Index 41 is frame 42, the number expected in the list of frames over the limit.
             cpu[41] = 12.0;
             return cpu;
         }(),
         (99 * 0.2 + 12.0) / 100,
         0.2,
         12.0,
         {42}},
        {"two stutters among a hundred",
         [] {
             // Sorted, the 99th of these hundred values is 5.0 and the last is 9.0. With a single
             // stutter the 99th is still 0.2, so it takes a second slow frame to move the
             // percentile.
             std::vector<double> cpu(100, 0.2);
             cpu[10] = 5.0;
             cpu[90] = 9.0;
             return cpu;
         }(),
         (98 * 0.2 + 14.0) / 100,
         5.0,
         9.0,
         {11, 91}},
        {"exactly at the limit is not over it", {4.0, 4.0}, 4.0, 4.0, 4.0, {}},
    };
    for (const auto& item : cases) {
        const FrameSummary summary = summariseFrames(framesOf(item.cpu), 4.0);
        EXPECT_EQ(summary.frames, static_cast<int>(item.cpu.size())) << item.name;
        // The mean comes from a sum and picks up rounding, so it gets a tolerance; the percentile
        // and the worst are values taken straight from the list.
        EXPECT_NEAR(summary.mean_milliseconds, item.mean, 1e-9) << item.name;
        EXPECT_DOUBLE_EQ(summary.p99_milliseconds, item.p99) << item.name;
        EXPECT_DOUBLE_EQ(summary.worst_milliseconds, item.worst) << item.name;
        std::vector<int64_t> over;
        for (const FrameCost& frame : summary.over_limit) over.push_back(frame.frame);
        EXPECT_EQ(over, item.over) << item.name;
        int counted = 0;
        for (const int bucket : summary.histogram) counted += bucket;
        EXPECT_EQ(counted, summary.frames) << item.name << ": every frame falls in one bucket";
    }
}

TEST(FrameSummary, WithoutThePixelFillLeavesOutWhatAGpuWouldDo) {
    const std::vector<FrameCost> frames = framesOf({5.0, 5.5, 6.0}, 4.8);
    // Whole costs of 5.0, 5.5 and 6.0 ms are over the limit of 4.0; less the 4.8 ms of fill, none
    // is.
    EXPECT_EQ(summariseFrames(frames, 4.0).over_limit.size(), 3U);
    const FrameSummary own = summariseFrames(frames, 4.0, FrameMeasure::WithoutPixelFill);
    EXPECT_TRUE(own.over_limit.empty());
    EXPECT_NEAR(own.worst_milliseconds, 1.2, 1e-9);
    EXPECT_EQ(own.histogram, (std::vector<int>{1, 0, 1, 1, 0, 0, 0, 0})) << "0.2, 0.7 and 1.2 ms";
}

TEST(FrameSummary, PrintedListShowsTheCostliestFramesAndCountsTheRest) {
    std::vector<double> cpu(30, 5.0);
    cpu[7] = 9.5;
    const std::string text = formatFrames(summariseFrames(framesOf(cpu), 4.0), 4.0, "Whole frames", 3);
    EXPECT_NE(text.find("Frames over 4.0 ms of CPU: 30"), std::string::npos) << text;
    // The slow frame sits eighth, so a list of three in frame order would miss it; finding it
    // shows that the costliest come first. The other 27 of the 30 are just counted.
    EXPECT_NE(text.find("frame 8: 9.50 ms"), std::string::npos) << text;
    EXPECT_NE(text.find("and 27 more"), std::string::npos) << text;
}

TEST(StartupTimings, EachPhaseShowsItsOwnShare) {
    // The figures are times since the start, not lengths: the window phase took 20.5 - 12.0 = 8.5
    // ms and the first frame 60.0 - 20.5 = 39.5 ms.
    const std::vector<StartupPhase> phases = {{"main", 12.0}, {"window", 20.5}, {"first frame", 60.0}};
    const std::string text = formatStartup(phases);
    EXPECT_NE(text.find("window"), std::string::npos);
    EXPECT_NE(text.find("(+8.5)"), std::string::npos) << text;
    EXPECT_NE(text.find("(+39.5)"), std::string::npos) << text;
}

}  // namespace
}  // namespace sprout

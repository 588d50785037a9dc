// Frame time: scaled and real clocks, the global time scale, the frame count and the target rate.
#pragma once

#include <cstdint>

namespace sprout {

struct Time {
    // Scaled clock: stands still while timeScale is 0.
    double time = 0.0;
    float deltaTime = 0.0F;
    // Real clock: goes on whatever the time scale.
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.0F;

    float timeScale = 1.0F;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
    // Headless and scripted runs advance by this fixed step so that every run is reproducible.
    float fixedStep = 1.0F / 60.0F;
    bool screenSleepAllowed = true;

    // Advances both clocks by one frame of `realSeconds`.
    void advance(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        unscaledTime += realSeconds;
        deltaTime = realSeconds * timeScale;
        time += deltaTime;
        ++frameCount;
    }

    // A frame in which the game stands still (a full-screen ad covers it): the real clock and the
    // frame count go on, so that real-time waits and scripted input keep their pace; game time does not.
    void advanceStandingStill(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        unscaledTime += realSeconds;
        deltaTime = 0.0F;
        ++frameCount;
    }
};

}  // namespace sprout

// Sound speed targets: rendering the whole sound library on one core (under 1 s), and the mixer
// with 16 playing sources (under 2% of one core, that is under 20 ms of mixing per second of sound).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth_recipe.h"
#include "engine/audio/synth_render.h"
#include "engine/platform/audio_device.h"

namespace {

using namespace sprout;

std::string soundsFolder() {
    return std::string(SPROUT_ASSET_DIR) + "/sounds";
}

std::string readFile(const std::string& name) {
    std::string text;
    std::string error;
    if (!platform::readAudioAsset(soundsFolder() + "/" + name, text, error)) return {};
    return text;
}

// The whole library as the game loads it: read, parse and render every clip, on one thread (the
// target) and on the game's default of up to four (what a child waits for at start).
void BM_RenderWholeLibrary(benchmark::State& state) {
    double audioSeconds = 0.0;
    for (auto _ : state) {
        audio::SoundLibrary library;
        benchmark::DoNotOptimize(
            library.load(soundsFolder(), {.threadCount = static_cast<int>(state.range(0))}));
        audioSeconds = 0.0;
        for (const std::string& name : library.names()) audioSeconds += library.find(name)->durationSeconds();
    }
    state.counters["clip_seconds"] = audioSeconds;
}
BENCHMARK(BM_RenderWholeLibrary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The library with the music left for first use (one thread), and then one tune asked for.
void BM_LoadWithMusicOnFirstUse(benchmark::State& state) {
    for (auto _ : state) {
        audio::SoundLibrary library;
        benchmark::DoNotOptimize(
            library.load(soundsFolder(), {.threadCount = 1, .renderOnFirstUseFrom = 20.0F}));
    }
}
BENCHMARK(BM_LoadWithMusicOnFirstUse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstUseOfATune(benchmark::State& state) {
    audio::SoundLibrary library;
    library.load(soundsFolder(), {.renderOnFirstUseFrom = 20.0F});
    for (auto _ : state) {
        library.release("music_home");
        benchmark::DoNotOptimize(library.find("music_home"));
    }
}
BENCHMARK(BM_FirstUseOfATune)->Unit(benchmark::kMillisecond)->Iterations(5);

// One library file at a time, to see where the time goes.
void BM_RenderLibraryFile(benchmark::State& state, const char* file) {
    const audio::SoundBook book = audio::parseSoundBook(readFile(file), file);
    for (auto _ : state) {
        for (const audio::ClipDefinition& clip : book.clips)
            benchmark::DoNotOptimize(audio::renderClipSamples(clip));
    }
    state.counters["clips"] = static_cast<double>(book.clips.size());
}
BENCHMARK_CAPTURE(BM_RenderLibraryFile, effects, "effects.json")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_RenderLibraryFile, voices, "voices.json")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RenderLibraryFile, music, "music.json")->Unit(benchmark::kMillisecond)->Iterations(5);

// The audio thread's work with `sources` voices playing (music, loops and overlapping one-shots),
// per device buffer of 512 frames. "core_percent" is the share of one core it takes in real time.
void BM_MixSources(benchmark::State& state) {
    const auto sources = static_cast<int>(state.range(0));
    audio::SoundLibrary library;
    library.load(soundsFolder());
    const std::vector<std::string> names = library.names();
    audio::Mixer mixer;
    const audio::BusId effects = mixer.openBus();
    mixer.setBusVolume(effects, 0.8F);
    for (int source = 0; source < sources; ++source) {
        mixer.play(library.find(names[static_cast<size_t>(source * 7) % names.size()]),
                   {.volume = 0.3F, .loop = true, .bus = source % 2 == 0 ? effects : audio::kMainBus});
    }
    constexpr size_t kFrames = 512;
    std::vector<float> block(kFrames * audio::kChannelCount);
    mixer.produceAudio(block);  // takes the play commands
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.produceAudio(block);
        benchmark::DoNotOptimize(block.data());
    }
    const double mixing = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double audioSeconds = static_cast<double>(state.iterations()) * kFrames / audio::kSampleRate;
    state.counters["core_percent"] = 100.0 * mixing / audioSeconds;
    state.counters["voices"] = mixer.playingCount();
}
BENCHMARK(BM_MixSources)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

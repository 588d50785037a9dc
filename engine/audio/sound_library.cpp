// The game's named clips, rendered from the recipes of the sound library files.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/synth_recipe.h"
#include "engine/audio/synth_render.h"
#include "engine/log/log.h"
#include "engine/platform/threads.h"

namespace sprout::audio {

namespace {

// Renders every clip, sharing the work among `threadCount` threads. Each clip is rendered on its
// own, so the result is the same however many threads there are.
ClipPointer renderClip(const ClipDefinition& definition) {
    Clip clip;
    clip.name = definition.name;
    clip.loops = definition.loop;
    clip.samples = toStoredSamples(renderClipSamples(definition));
    return std::make_shared<const Clip>(std::move(clip));
}

// Runs `render(index)` for every definition on `threadCount` threads, the caller's among them.
void renderEach(const std::vector<ClipDefinition>& definitions, int threadCount,
                const std::function<void(size_t)>& render) {
    // The long clips (music) first, so no thread is left with one at the end while others idle.
    std::vector<size_t> order(definitions.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return definitions[a].length > definitions[b].length; });
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t position = next++; position < order.size(); position = next++) render(order[position]);
    };
    const int helpers = std::clamp(threadCount, 1, 16) - 1;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(helpers));
    for (int helper = 0; helper < helpers; ++helper) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
}

std::vector<ClipPointer> renderClips(const std::vector<ClipDefinition>& definitions, int threadCount) {
    std::vector<ClipPointer> clips(definitions.size());
    renderEach(definitions, threadCount,
               [&](size_t index) { clips[index] = renderClip(definitions[index]); });
    return clips;
}

// Fills clips already handed out, each made ready as soon as its own samples are whole.
void renderInto(const std::vector<ClipDefinition>& definitions,
                const std::vector<std::shared_ptr<Clip>>& clips, int threadCount) {
    renderEach(definitions, threadCount, [&](size_t index) {
        clips[index]->samples = toStoredSamples(renderClipSamples(definitions[index]));
        clips[index]->rendering->store(false, std::memory_order_release);
    });
}

int chosenThreadCount(int asked) {
    if (asked > 0) return asked;
    // hardware_concurrency() may return 0 when the number is unknown; the clamp turns that into 1.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

}  // namespace

// One thread that renders tunes asked for, into clips already handed out, and the clips a loading
// screen asks for ahead of time. One thread, not one each: eighty clips rendered at once each left
// their scratch memory in an allocator arena of their own.
struct SoundLibrary::BackgroundRenderer {
    struct Job {
        std::shared_ptr<const ClipDefinition> definition;
        std::shared_ptr<Clip> clip;  // filled in place; or, when null, the clip made goes to `made`
        std::shared_ptr<std::promise<ClipPointer>> made;
    };

    BackgroundRenderer() : thread([this] { work(); }) {}
    ~BackgroundRenderer() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void push(Job job) {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            // Nobody reads the samples of a clip until it is ready (the release below publishes them),
            // so they are made here whole: the main thread never clears a tune's worth of memory.
            if (job.clip == nullptr) {
                job.made->set_value(renderClip(*job.definition));
            } else {
                job.clip->samples = toStoredSamples(renderClipSamples(*job.definition));
                job.clip->rendering->store(false, std::memory_order_release);
            }
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread thread;
};

SoundLibrary::SoundLibrary() = default;

SoundLibrary::~SoundLibrary() {
    awaitLoad();
}

void SoundLibrary::awaitLoad() const {
    if (!loading_.valid()) return;
    loading_.get();
    logErrors();  // here, on the caller's thread: the log is written from one thread only
}

void SoundLibrary::logErrors() const {
    for (const std::string& error : errors_) log::error(error);
}

bool SoundLibrary::load(const std::string& soundsFolder, const SoundLibraryDefinition& definition) {
    unload();
    render_in_background_ = definition.renderLaterInBackground;
    // The files are read here, on the caller's thread (the platform's file access keeps per-thread
    // state); only their parsing and rendering may move to a thread of their own.
    std::vector<std::pair<std::string, std::string>> books;  // path, text
    bool complete = true;
    for (const std::string& file : definition.files) {
        const std::string path = soundsFolder.empty() || soundsFolder.back() == '/'
                                     ? soundsFolder + file
                                     : soundsFolder + "/" + file;
        std::string text;
        std::string error;
        if (!platform::readAudioAsset(path, text, error)) {
            errors_.push_back("Audio: sound library file missing: " + error);
            complete = false;
            continue;
        }
        books.emplace_back(path, std::move(text));
    }
    if (definition.loadInBackground) {
        // Nothing else touches the library until awaitLoad, which every other call goes through.
        loading_ = std::async(std::launch::async, [this, books = std::move(books), definition] {
            readAndAdd(books, definition);
        });
        return complete;
    }
    complete = readAndAdd(books, definition) && complete;
    logErrors();
    return complete;
}

bool SoundLibrary::readAndAdd(const std::vector<std::pair<std::string, std::string>>& books,
                              const SoundLibraryDefinition& definition) {
    bool complete = true;
    std::vector<ClipDefinition> definitions;
    for (const auto& [path, text] : books) complete = readBook(text, path, definitions) && complete;
    addClips(definitions, definition);
    return complete;
}

bool SoundLibrary::loadText(std::string_view jsonText, std::string_view fileName) {
    unload();
    std::vector<ClipDefinition> definitions;
    const bool complete = readBook(jsonText, fileName, definitions);
    logErrors();
    addClips(definitions, {.threadCount = 1});
    return complete;
}

bool SoundLibrary::readBook(std::string_view jsonText, std::string_view fileName,
                            std::vector<ClipDefinition>& definitions) {
    SoundBook book = parseSoundBook(jsonText, fileName);
    for (const std::string& error : book.errors) errors_.push_back("Audio: " + error);
    for (ClipDefinition& clip : book.clips) definitions.push_back(std::move(clip));
    return book.errors.empty();
}

void SoundLibrary::addClips(std::vector<ClipDefinition>& definitions,
                            const SoundLibraryDefinition& definition) {
    // In file order, so that a later clip of the same name wins.
    std::vector<ClipDefinition> now;
    for (ClipDefinition& clip : definitions) {
        clips_.erase(clip.name);
        deferred_.erase(clip.name);
        const bool later =
            definition.renderEveryClipOnFirstUse || (definition.renderOnFirstUseFrom > 0.0F && clip.loop &&
                                                     clip.length >= definition.renderOnFirstUseFrom);
        if (later) {
            const std::string name = clip.name;
            deferred_[name] = std::make_shared<const ClipDefinition>(std::move(clip));
        } else {
            now.push_back(std::move(clip));
        }
    }
    const int threads = chosenThreadCount(definition.threadCount);
    if (definition.renderLaterInBackground && !now.empty()) {
        // The first frame need not wait for sounds nobody has asked for yet, nor a scene that plays
        // one as it starts: every clip is handed out at once and plays as soon as it is whole.
        held_shells_.clear();
        for (const ClipDefinition& clip : now) {
            auto shell = std::make_shared<Clip>();
            shell->name = clip.name;
            shell->loops = clip.loop;
            shell->rendering = std::make_shared<std::atomic<bool>>(true);
            clips_[clip.name] = shell;
            held_shells_.push_back(std::move(shell));
        }
        held_ = std::move(now);
        held_threads_ = threads;
        if (!definition.holdBackgroundRendering) beginHeldRendering();
        return;
    }
    std::vector<ClipPointer> clips = renderClips(now, threads);
    for (ClipPointer& clip : clips) clips_[clip->name] = std::move(clip);
}

void SoundLibrary::startBackgroundRendering() const {
    awaitLoad();
    beginHeldRendering();
}

void SoundLibrary::beginHeldRendering() const {
    if (held_.empty()) return;
    rendering_ =
        std::async(std::launch::async, [now = std::move(held_), shells = std::move(held_shells_),
                                        threads = held_threads_] { renderInto(now, shells, threads); });
    held_.clear();
    held_shells_.clear();
}

void SoundLibrary::finishRendering() const {
    beginHeldRendering();  // a clip asked for before the hold ends is wanted now
    if (rendering_.valid()) rendering_.get();
}

void SoundLibrary::unload() {
    awaitLoad();
    finishRendering();
    rendering_ahead_.clear();
    clips_.clear();
    deferred_.clear();
    errors_.clear();
    missing_.clear();
}

ClipPointer SoundLibrary::find(std::string_view name) const {
    awaitLoad();
    const std::string key(name);
    if (const auto found = clips_.find(key); found != clips_.end()) {
        // A clip wanted before the held rendering starts is wanted soon: start it, without waiting.
        if (!found->second->isReady()) startBackgroundRendering();
        return found->second;
    }
    if (const auto ahead = rendering_ahead_.find(key); ahead != rendering_ahead_.end()) {
        ClipPointer clip = ahead->second.get();
        rendering_ahead_.erase(ahead);
        clips_[key] = clip;
        return clip;
    }
    if (const auto later = deferred_.find(key); later != deferred_.end()) {
        if (render_in_background_ && later->second->loop && later->second->length > 0.0F) {
            if (!background_) background_ = std::make_unique<BackgroundRenderer>();
            auto clip = std::make_shared<Clip>();
            clip->name = key;
            clip->loops = true;
            clip->rendering = std::make_shared<std::atomic<bool>>(true);
            background_->push({later->second, clip, nullptr});
            clips_[key] = clip;
            return clip;
        }
        const auto started = std::chrono::steady_clock::now();
        ClipPointer clip = renderClip(*later->second);
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        if (clip->loops) {
            log::info("Audio: rendered \"" + key + "\" on first use in " + std::to_string(spent.count()) +
                      " ms");
        }
        clips_[key] = clip;
        return clip;
    }
    if (const auto known = missing_.find(key); known != missing_.end()) return known->second;
    log::error("Audio: no clip named \"" + key + "\" in the sound library; using silence");
    ClipPointer silence = makeSilentClip(key);
    missing_[key] = silence;
    return silence;
}

bool SoundLibrary::contains(std::string_view name) const {
    awaitLoad();
    const std::string key(name);
    return clips_.count(key) != 0 || deferred_.count(key) != 0;
}

void SoundLibrary::renderAhead(std::string_view name) {
    awaitLoad();
    const std::string key(name);
    const auto later = deferred_.find(key);
    if (later == deferred_.end() || clips_.count(key) != 0 || rendering_ahead_.count(key) != 0) return;
    if (!platform::threadsAvailable()) {
        // No thread to render on: render now, so the first play does not wait.
        clips_[key] = renderClip(*later->second);
        return;
    }
    if (!background_) background_ = std::make_unique<BackgroundRenderer>();
    auto made = std::make_shared<std::promise<ClipPointer>>();
    rendering_ahead_[key] = made->get_future().share();
    background_->push({later->second, nullptr, std::move(made)});
}

void SoundLibrary::release(std::string_view name) {
    awaitLoad();
    const std::string key(name);
    if (deferred_.count(key) != 0) clips_.erase(key);
}

void SoundLibrary::releaseUnused() {
    // A clip only the library holds is played by no source and no voice: nothing else can reach it
    // but a later find, which renders it again.
    for (auto it = clips_.begin(); it != clips_.end();) {
        const bool unused = deferred_.count(it->first) != 0 && it->second.use_count() == 1;
        it = unused ? clips_.erase(it) : std::next(it);
    }
}

std::vector<std::string> SoundLibrary::names() const {
    awaitLoad();
    finishRendering();
    std::vector<std::string> names;
    names.reserve(clips_.size() + deferred_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    for (const auto& [name, clip] : deferred_) {
        if (clips_.count(name) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace sprout::audio

// Fuzzes the animation loader: any text read as a clip and as a controller (whose clip files are refused).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/animation_format.h"
#include "engine/log/log.h"

// Parses the bytes once as JSON and gives that one document to both readers, whatever the first
// made of it; their results are dropped, so rejected input is a normal run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sprout;
    log::setMinimumLevel(log::Level::Error);
    nlohmann::json document;
    std::string error;
    // The view carries the size because the fuzzer's bytes have no terminating zero.
    if (!animation_format::parseDocument(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz",
                                         document, error)) {
        return 0;
    }
    AnimationClip clip;
    (void)animation_format::readClipFile(document, "fuzz.clip.json", "fuzz", clip, error);
    AnimatorController controller;
    // Answers each name with a null clip and a reason, so no input makes this loader open a file.
    const animation_format::ClipFileLoader noFiles = [](const std::string& name, std::string& why) {
        why = "no clip file " + name;
        return std::shared_ptr<const AnimationClip>();
    };
    (void)animation_format::readController(document, "fuzz.controller.json", noFiles, controller, error);
    return 0;
}

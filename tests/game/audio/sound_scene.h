// The scene the sound tests share: a camera, a sound manager with its two sources, a music keeper.
#pragma once

#include <string>

namespace sprout::test {

inline std::string soundScene(const std::string& extraObjects = {}) {
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Sounds", "components": [{"type": "SoundManager", "effectSource": "Sounds/Effects",
            "loopSource": "Sounds/Loop", "buttonClick": "ui_click", "hitPSEffect": "hit_effect",
            "arrayOfCheerUps": ["cheer_1", "cheer_2"]}],
         "children": [
            {"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Loop", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true}]}]},
        {"name": "BgSound", "components": [{"type": "BgSoundController"},
            {"type": "AudioSource", "clip": "tap_water", "loop": true, "playOnAwake": true}]})" +
           extraObjects + "]}";
}

}  // namespace sprout::test

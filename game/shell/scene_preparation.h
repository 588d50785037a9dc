// What the loading scene readies for the scene after it: every sprite and sound its file and the
// templates it copies name, a few each frame while the bar fills, so the scene draws its first frame
// without stopping to rasterise or render. The files are read, parsed and looked through on a worker
// thread (the scene change then builds from the same parse), so no frame of the bar pays for them.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace sprout {
class Engine;
struct ParsedScene;
}  // namespace sprout

namespace sprout::game {

class ScenePreparation {
  public:
    // Starts reading the scene (and its templates); a file that cannot be read prepares nothing (the
    // scene loader reports it when the scene opens).
    ScenePreparation(Engine& engine, const std::string& sceneName);

    // Readies the next share of the work so that the rest is done in `framesLeft` frames (at least one).
    // Nothing happens while the files are still being read.
    void prepareSome(int framesLeft);
    bool finished();
    // The sprites and sounds found; waits for the reading when it has not finished.
    size_t size();

    struct Item {
        bool is_sprite = true;
        std::string name;
        float scale = 1.0F;  // of the object that shows it, through its parents
    };
    // Filled on the worker: every sprite, and every other string that may name a sound.
    struct Found {
        std::vector<Item> items;
        std::promise<void> done;
    };

  private:
    // Once the reading is done: keeps the sounds among the strings found (on this thread, as the sound
    // library is not to be asked from another).
    bool takeFound(bool wait);

    Engine& engine_;
    std::string scene_name_;
    std::shared_ptr<Found> found_;
    std::shared_future<void> done_;
    std::vector<Item> work_;
    bool taken_ = false;
    size_t next_ = 0;
};

}  // namespace sprout::game

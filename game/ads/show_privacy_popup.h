// The rate-the-game prompt of a play scene: every third start of a scene holding it in one run, it
// pauses the scene 2 s after the start and offers the game's store page (behind the grown-up gate).
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace sprout::game {

class show_privacy_popup : public Component {
  public:
    void start() override;
    void onDestroy() override;

    // Designer values.
    AudioClipName tapsound;
    ObjectRef btnsetting;
    ObjectRef fadeeffct;
    ObjectRef charaterbtn;
    ObjectRef rateuspopup;

    // Starts of a scene with this component since the last prompt, in this run.
    static int show;

    // The prompt's buttons: rate, and close.
    void showrate();
    void onclickexitrate();
    void rateusfun();
    // Run by the timed call of rateusfun.
    void showrateus();

    bool isPromptUp() const { return prompt_up_; }

    static void describe(TypeBuilder<show_privacy_popup>& type);

  private:
    void releaseScene();

    bool prompt_up_ = false;
};

}  // namespace sprout::game

// The volume sliders: first start, stored values read back, and each volume applied to its sources only.
#include "game/audio/volume_controller.h"
#include "engine/app/engine.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/ui.h"
#include "tests/game/audio/sound_scene.h"
#include "tests/game/game_fixture.h"

namespace sprout::game {
namespace {

// Wires two sliders to a volume_controller and follows each volume from slider to stored setting
// to audio source. The panel text is appended to the shared sound scene, and startPanel() loads
// both and runs one frame, so a stored value must be set before that call. Afterwards, setValue()
// on a slider reaches an operation of the panel through the slider's onValueChanged entry, and the
// tests read the outcome without another step.
const char* const kPanel = R"(,
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Music", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Image"},
            {"type": "Slider", "value": 0.8, "onValueChanged": [{"target": "Panel", "operation": "musicchange"}]}]},
        {"name": "Sound", "components": [{"type": "RectTransform", "sizeDelta": [400, 40], "anchoredPosition": [0, -100]},
            {"type": "Image"},
            {"type": "Slider", "value": 0.8, "onValueChanged": [{"target": "Panel", "operation": "spundchange"}]}]}]},
    {"name": "Panel", "components": [{"type": "volume_controller", "musics": "Canvas/Music", "sounds": "Canvas/Sound"}]})";

class VolumeControllerTest : public test::GameFixture {
  protected:
    void startPanel() {
        loadScene(test::soundScene(kPanel));
        step();
    }
    SettingsStore& store() { return *settingsOf(world()); }
    Slider& slider(const std::string& path) { return *find(path)->getComponent<Slider>(); }
    AudioSource& source(const std::string& path) { return *find(path)->getComponent<AudioSource>(); }
};

TEST_F(VolumeControllerTest, FirstStartWithAnEmptyStoreWritesBothVolumesAsOne) {
    // A leftover value would make the checks below meaningless, so the test stops here if the
    // store is not empty.
    ASSERT_FALSE(store().hasKey("music_volume"));
    startPanel();
    EXPECT_FLOAT_EQ(store().getFloat("music_volume"), 1.0F);
    EXPECT_FLOAT_EQ(store().getFloat("sound_volume"), 1.0F);
    // The scene gives both sliders 0.8, so reading 1.0 shows that the first-start value replaced
    // the scene's.
    EXPECT_FLOAT_EQ(slider("Canvas/Music").value(), 1.0F);
    EXPECT_FLOAT_EQ(slider("Canvas/Sound").value(), 1.0F);
}

TEST_F(VolumeControllerTest, StoredVolumesAreReadBackAndAppliedAtStart) {
    store().setFloat("music_volume", 0.4F);
    store().setFloat("sound_volume", 0.6F);
    startPanel();
    EXPECT_FLOAT_EQ(slider("Canvas/Music").value(), 0.4F);
    EXPECT_FLOAT_EQ(slider("Canvas/Sound").value(), 0.6F);
    EXPECT_FLOAT_EQ(source("BgSound").volume, 0.4F);
    EXPECT_FLOAT_EQ(source("Sounds/Effects").volume, 0.6F);
    // The static copies must follow the store as well, for code that reads the volume without a
    // panel.
    EXPECT_FLOAT_EQ(volume_controller::music_vl, 0.4F);
    EXPECT_FLOAT_EQ(volume_controller::sound_vl, 0.6F);
}

TEST_F(VolumeControllerTest, TheMusicSliderReachesOnlyTheMusic) {
    startPanel();
    // 0.9 differs from both the starting volume and the slider's new 0.3, so a stray write to the
    // effects would show.
    source("Sounds/Effects").setVolume(0.9F);
    slider("Canvas/Music").setValue(0.3F);
    EXPECT_FLOAT_EQ(store().getFloat("music_volume"), 0.3F);
    EXPECT_FLOAT_EQ(source("BgSound").volume, 0.3F);
    EXPECT_FLOAT_EQ(source("Sounds/Effects").volume, 0.9F);
    EXPECT_FLOAT_EQ(find("Panel")->getComponent<volume_controller>()->showmusicvl, 0.3F);
}

TEST_F(VolumeControllerTest, TheSoundSliderReachesTheEffectsButNotARunningLoop) {
    startPanel();
    // Set by hand so that the last loop check does not depend on what the start gave this source.
    // The slider's 0.25 must not replace it.
    source("Sounds/Loop").setVolume(1.0F);
    slider("Canvas/Sound").setValue(0.25F);
    EXPECT_FLOAT_EQ(store().getFloat("sound_volume"), 0.25F);
    EXPECT_FLOAT_EQ(source("Sounds/Effects").volume, 0.25F);
    EXPECT_FLOAT_EQ(source("Sounds/Loop").volume, 1.0F);
    EXPECT_FLOAT_EQ(source("BgSound").volume, 1.0F);
}

TEST_F(VolumeControllerTest, VolumesSurviveAReopenedStore) {
    startPanel();
    slider("Canvas/Music").setValue(0.2F);
    // Opens a second store on the same path while the first still exists. The test asks for no
    // save, so the slider change itself must have reached the file.
    const SettingsStore reopened = SettingsStore::open(store().path());
    EXPECT_FLOAT_EQ(reopened.getFloat("music_volume"), 0.2F);
}

}  // namespace
}  // namespace sprout::game

// The UI's cost per frame on a busy screen: 3 canvases of 20 panels, each with 3 labelled buttons (240
// graphics).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace {

using namespace sprout;

// Times two parts of the UI's work on a crowded screen: handling the pointer and producing draw
// commands. BusyScreen builds the canvases, panels, buttons and labels directly in a world, with
// no engine or scene file, and connects the UI to a draw system. Each benchmark makes one such
// screen before its loop and then calls the UI system straight away, so neither construction nor a
// whole engine frame is counted.
constexpr int kCanvases = 3;
constexpr int kPanelsPerCanvas = 20;
constexpr int kButtonsPerPanel = 3;

// The order of the members matters: they are constructed as declared, so the catalog exists before
// the sprite library that takes it, and the library before the draw system. The world is destroyed
// last, after the services it was given.
struct BusyScreen {
    BusyScreen() : sprites(catalog), draw(sprites) {
        registerUiComponents(world.types());
        world.setService(&sprites);
        world.setService(&draw);
        world.setService(&ui);
        draw.setScreen({1920, 1080, 1.0F});
        ui.attachTo(draw);
        for (int c = 0; c < kCanvases; ++c) {
            GameObject& canvas = world.createObject("Canvas " + std::to_string(c));
            canvas.addComponent<Canvas>().sortingOrder = c;
            for (int p = 0; p < kPanelsPerCanvas; ++p) {
                GameObject& panel = world.createObject("Panel", &canvas.transform());
                RectTransform& panel_rect = panel.addComponent<RectTransform>();
                // Five columns and four rows, centred on the canvas: panel 0 is at (-600, -300)
                // and panel 19 at (600, 300). Steps of 300 by 200 leave a gap of 20 between
                // panels.
                const int row = p / 5;
                panel_rect.anchoredPosition = {static_cast<float>(p % 5) * 300 - 600,
                                               static_cast<float>(row) * 200 - 300};
                panel_rect.sizeDelta = {280, 180};
                panel.addComponent<Image>();
                for (int b = 0; b < kButtonsPerPanel; ++b) {
                    GameObject& button = world.createObject("Button", &panel.transform());
                    RectTransform& rect = button.addComponent<RectTransform>();
                    // Buttons sit at -90, 0 and 90. Being 80 wide, they span -130 to 130 and fit
                    // inside the panel's 280.
                    rect.anchoredPosition = {static_cast<float>(b) * 90 - 90, 0};
                    rect.sizeDelta = {80, 80};
                    button.addComponent<Image>();
                    button.addComponent<Button>();
                    GameObject& label = world.createObject("Label", &button.transform());
                    RectTransform& label_rect = label.addComponent<RectTransform>();
                    // Anchors at opposite corners with no extra size stretch the label over its
                    // whole button.
                    label_rect.anchorMin = {0, 0};
                    label_rect.anchorMax = {1, 1};
                    label_rect.sizeDelta = {0, 0};
                    Text& text = label.addComponent<Text>();
                    text.text = "Go";
                    // Keeps the label from taking pointer hits meant for the button beneath it.
                    text.raycastTarget = false;
                }
            }
        }
    }

    World world;
    AssetCatalog catalog;
    SpriteLibrary sprites;
    DrawSystem draw;
    UiSystem ui;
};

// Pointer handling of one frame with the finger held on a button: one ray cast and the press routing.
void BM_UiProcessPointer(benchmark::State& state) {
    BusyScreen screen;
    // The press is sent once, untimed, so that the loop measures only the frames that follow it.
    screen.ui.processPointer({true, true, false, {960, 540}});
    for (auto _ : state) {
        screen.ui.processPointer({false, true, false, {960, 540}});
        benchmark::DoNotOptimize(screen.ui.isPointerOverUi());
    }
}
BENCHMARK(BM_UiProcessPointer);

// The draw commands of every canvas (the renderer's own work is measured with the renderer).
void BM_UiAppendDrawCommands(benchmark::State& state) {
    BusyScreen screen;
    render::DrawList list;
    for (auto _ : state) {
        // Without this the list would grow with each pass, and the count reported below would not
        // be that of a single frame.
        list.clear();
        screen.ui.appendDrawCommands(nullptr, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_UiAppendDrawCommands);

}  // namespace

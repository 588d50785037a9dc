// The grown-up's gate: built in code as a UI panel over the scene, a new count each round.
#include "game/ads/parental_gate.h"

#include <string>

#include "engine/ui/ui.h"

namespace sprout::game {

// Puts up a panel that a grown-up solves by counting dots and tapping the matching key, for
// kRounds rounds in a row. open() builds the panel and starts the first round; a right key leads
// through choose() to nextRound() until the last round passes, while a wrong key, the close button
// or the removal of the object ends the gate as failed. At most one of the two callbacks runs,
// guarded by finished_, and open_gate keeps a second gate from opening meanwhile.
ParentalGate* ParentalGate::open_gate = nullptr;

namespace {

const Color kGateShade{0.08F, 0.10F, 0.16F, 0.78F};
const Color kGateCard{0.99F, 0.96F, 0.89F, 1.0F};
const Color kKeyText{0.36F, 0.22F, 0.05F, 1.0F};
const Color kPipDone{0.47F, 0.75F, 0.38F, 1.0F};
const Color kPipWaiting{0.80F, 0.77F, 0.70F, 1.0F};

// Equal anchors pin the part to one point of its parent, so size is its full size; the shade and
// the key labels use anchors 0 to 1 to stretch instead.
RectTransform& placeGatePart(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

GameObject& gateImage(World& world, const std::string& name, Transform& parent, Vec2 position, Vec2 size,
                      const std::string& sprite, Color colour = Color::white()) {
    GameObject& object = world.createObject(name, &parent);
    placeGatePart(object, {0.5F, 0.5F}, position, size);
    auto& image = object.addComponent<Image>();
    if (!sprite.empty()) image.sprite = SpriteName{sprite};
    image.color = colour;
    return object;
}

}  // namespace

ParentalGate* ParentalGate::open(World& world, std::function<void()> passed, std::function<void()> failed) {
    // A null return means neither callback will ever run, so the caller must not wait for one.
    if (open_gate != nullptr) return nullptr;
    GameObject& root = world.createObject("ParentalGate");
    auto& gate = root.addComponent<ParentalGate>();
    gate.passed_ = std::move(passed);
    gate.failed_ = std::move(failed);
    open_gate = &gate;
    gate.build();
    gate.nextRound();
    return &gate;
}

void ParentalGate::onDestroy() {
    // finish() may already have let its callback open another gate, so only this gate's own entry
    // is cleared.
    if (open_gate == this) open_gate = nullptr;
    if (finished_) return;
    // Its scene ended (or it was removed) before anyone solved it: nothing was agreed.
    finished_ = true;
    if (const auto failed = std::move(failed_)) failed();
}

void ParentalGate::build() {
    World& world = this->world();
    auto& canvas = gameObject().addComponent<Canvas>();
    canvas.sortingOrder = 1000;  // over every panel of the game

    GameObject& shade = world.createObject("Shade", &transform());
    auto& shadeRect = shade.addComponent<RectTransform>();
    shadeRect.anchorMin = {0, 0};
    shadeRect.anchorMax = {1, 1};
    shadeRect.sizeDelta = {0, 0};
    shade.addComponent<Image>().color = kGateShade;  // catches every touch outside the card

    GameObject& card = gateImage(world, "Card", transform(), {0, 0}, {1180, 900}, "ui/gate_card", kGateCard);
    gateImage(world, "GrownUp", card.transform(), {-470, 330}, {170, 170}, "ui/gate_grownup");

    const ComponentRef<ParentalGate> self(this);
    GameObject& close = gateImage(world, "Close", card.transform(), {500, 360}, {120, 120}, "ui/gate_close");
    close.addComponent<Button>().onClick.add([self] {
        if (self) self->cancel();
    });

    // Progress bars along the card's foot: bars, not dots, so they are never counted with the task.
    for (int round = 0; round < kRounds; ++round) {
        // choose() finds these bars by path and name, so both places must agree. The offsets -55
        // and 55 are centred for two bars.
        gateImage(world, "Round" + std::to_string(round), card.transform(),
                  {-55.0F + 110.0F * static_cast<float>(round), -405}, {96, 28}, "ui/gate_step", kPipWaiting);
    }

    GameObject& dots = world.createObject("Dots", &card.transform());
    placeGatePart(dots, {0.5F, 0.5F}, {0, 170}, {1000, 200});
    dots_ = &dots;

    // Keys 1 to 9 in three rows, like a phone's keypad.
    for (int number = 1; number <= 9; ++number) {
        // Key 6 gives row 1 and column 2, so it sits at x 220, y -160.
        const int row = (number - 1) / 3;
        const int column = (number - 1) % 3;
        GameObject& key = gateImage(
            world, "Key" + std::to_string(number), card.transform(),
            {-220.0F + 220.0F * static_cast<float>(column), -20.0F - 140.0F * static_cast<float>(row)},
            {128, 128}, "ui/button_round");
        key.addComponent<Button>().onClick.add([self, number] {
            if (self) self->choose(number);
        });
        GameObject& label = world.createObject("Number", &key.transform());
        auto& labelRect = label.addComponent<RectTransform>();
        labelRect.anchorMin = {0, 0};
        labelRect.anchorMax = {1, 1};
        labelRect.sizeDelta = {0, 0};
        auto& text = label.addComponent<Text>();
        text.text = std::to_string(number);
        text.fontSize = 64.0F;
        text.color = kKeyText;
        // The label covers the whole key, so it must let touches through to the button beneath.
        text.raycastTarget = false;
    }
}

void ParentalGate::layOutDots() {
    GameObject* dots = dots_.get();
    if (dots == nullptr) return;
    // Works on a copy of the child list, since destroying children may change the original during
    // the loop.
    for (Transform* child : std::vector<Transform*>(dots->transform().children()))
        world().destroy(child->gameObject());
    // Two rows, so the count cannot be read off the length of one row at a glance.
    const int top = (dot_count_ + 1) / 2;
    // Five dots give rows of three and two: x is -110, 0, 110 above and -55, 55 below, each row
    // centred.
    for (int i = 0; i < dot_count_; ++i) {
        const bool upper = i < top;
        const int inRow = upper ? top : dot_count_ - top;
        const int index = upper ? i : i - top;
        const float x = (static_cast<float>(index) - static_cast<float>(inRow - 1) * 0.5F) * 110.0F;
        gateImage(world(), "Dot", dots->transform(), {x, upper ? 50.0F : -50.0F}, {84, 84}, "ui/gate_dot");
    }
}

void ParentalGate::nextRound() {
    // The +1 lets kHighestCount itself come up. The keypad ends at 9, so the counts must stay
    // within 1 to 9 to be solvable.
    dot_count_ = world().random().range(kLowestCount, kHighestCount + 1);
    layOutDots();
}

void ParentalGate::choose(int number) {
    if (finished_) return;
    // One wrong key ends the whole gate, so a count cannot be found by trying the keys in turn.
    if (number != dot_count_) {
        finish(false);
        return;
    }
    if (GameObject* pip = world().findObject("ParentalGate/Card/Round" + std::to_string(round_))) {
        if (auto* image = pip->getComponent<Image>()) image->color = kPipDone;
    }
    ++round_;
    if (round_ >= kRounds) {
        finish(true);
        return;
    }
    nextRound();
}

void ParentalGate::cancel() {
    if (!finished_) finish(false);
}

void ParentalGate::finish(bool passed) {
    // Set first, so that onDestroy does not report a failure as well and further taps are ignored.
    finished_ = true;
    if (open_gate == this) open_gate = nullptr;
    world().destroy(gameObject());
    // The callback is taken out and run last, when open_gate is already clear, so it can open
    // another gate itself.
    const auto done = passed ? std::move(passed_) : std::move(failed_);
    passed_ = nullptr;
    failed_ = nullptr;
    if (done) done();
}

}  // namespace sprout::game

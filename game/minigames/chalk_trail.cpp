// The chalk's strokes on the blackboard.
#include "game/minigames/chalk_trail.h"

#include <memory>

#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "game/minigames/drawing_and_cleaning.h"

namespace sprout::game {

// Turns the chalk's movement into line objects on the board. start() finds the ChalkDrag and
// listens to the board's wipe; then each frame update() asks the drag whether it is drawing and
// hands the tip's world position to addPoint(). That extends the open stroke or creates a new one,
// with stroke_open_ telling which and points_ counting towards the limit. wipe() fades the strokes
// out and forgets them at once, so drawing can go on during the fade.
void chalk_trail::start() {
    GameObject* drawing = chalk ? chalk.get() : &gameObject();
    drawer_ = drawing->getComponent<ChalkDrag>();
    if (!drawer_) {
        log::error("chalk_trail on " + transform().path() +
                   ": expected a chalk (chak_draing or chak_drawing2) on " + drawing->transform().path() +
                   ", found none; it draws nothing");
    }
    if (black_borad_drawing* wiped = board.get()) {
        wipe_subscription_.subscribe(wiped->OnWipe, [this](float seconds) { wipe(seconds); });
    }
}

void chalk_trail::onDestroy() {
    // The callback captures this, so it must be gone before the component is.
    wipe_subscription_.reset();
}

void chalk_trail::update() {
    const ChalkDrag* drawing = drawer_.get();
    if (drawing == nullptr || !drawing->isDrawing()) {
        // Closing the stroke here makes the next point begin a new line instead of joining it to
        // the last one.
        stroke_open_ = false;
        return;
    }
    // The tip is in the chalk's own space, so it follows the chalk's rotation and scale; z is then
    // flattened to 0.
    const Vec3 point = drawing->transform().transformPoint({tip.x, tip.y, 0});
    addPoint({point.x, point.y, 0});
}

void chalk_trail::addPoint(Vec3 point) {
    if (points_ >= maximumPoints) return;
    // Null too when the last line object has been destroyed, in which case a new stroke is begun.
    LineRenderer* line = stroke_open_ && !strokes_.empty() ? strokes_.back().get() : nullptr;
    if (line != nullptr) {
        const int count = line->positionCount();
        // Measured from the last stored point, so slow movement adds up: with spacing 0.04, a move
        // of 0.03 is dropped, but another 0.03 the same way makes 0.06 and is stored.
        if (count > 0 && distance(line->position(count - 1), point) < spacing) return;
        line->setPositionCount(count + 1);
        line->setPosition(count, point);
        ++points_;
        return;
    }
    GameObject* parent = board ? &board->gameObject() : nullptr;
    GameObject& object =
        world().createObject("Chalk Stroke", parent != nullptr ? &parent->transform() : nullptr);
    auto made = std::make_unique<LineRenderer>();
    // Points arrive in world coordinates, so the board's transform must not be applied to them
    // again.
    made->useWorldSpace = true;
    made->setWidth(width);
    made->setColor(color);
    made->sortingOrder = sortingOrder;
    // A lone point still shows as a dot: the stroke starts as a tiny segment.
    made->setPositions({point, point + Vec3{0.001F, 0, 0}});
    strokes_.push_back(&static_cast<LineRenderer&>(object.addComponent(std::move(made))));
    // The tiny starting segment holds two points.
    points_ += 2;
    stroke_open_ = true;
}

const LineRenderer* chalk_trail::stroke(int index) const {
    if (index < 0 || index >= strokeCount()) return nullptr;
    return strokes_[static_cast<size_t>(index)].get();
}

void chalk_trail::wipe(float seconds) {
    TweenRunner& tweens = tweensOf(world());
    // Each callback copies its reference, because strokes_ is cleared below while the fades are
    // still running.
    for (const ComponentRef<LineRenderer>& stroke : strokes_) {
        LineRenderer* line = stroke.get();
        if (line == nullptr) continue;
        GameObject& object = line->gameObject();
        World* const owner = &world();
        tweens
            .tweenFloat(
                &object, [stroke] { return stroke ? stroke->startColor.a : 0.0F; },
                [stroke](float now) {
                    if (LineRenderer* fading = stroke.get()) {
                        Color faded = fading->startColor;
                        faded.a = now;
                        fading->setColor(faded);
                    }
                },
                0.0F, seconds > 0.0F ? seconds : 0.0F)
            .onComplete([owner, &object] { owner->destroy(object); });
    }
    // Lines being wiped leave the list now, so strokes drawn during the fade are kept and the
    // point limit starts afresh.
    strokes_.clear();
    stroke_open_ = false;
    points_ = 0;
}

void chalk_trail::describe(TypeBuilder<chalk_trail>& type) {
    type.field("chalk", &chalk_trail::chalk)
        .field("tip", &chalk_trail::tip)
        .field("board", &chalk_trail::board)
        .field("color", &chalk_trail::color)
        .field("width", &chalk_trail::width)
        .field("spacing", &chalk_trail::spacing)
        .field("sortingOrder", &chalk_trail::sortingOrder)
        .field("maximumPoints", &chalk_trail::maximumPoints)
        .operation("wipe", &chalk_trail::wipe);
}

}  // namespace sprout::game

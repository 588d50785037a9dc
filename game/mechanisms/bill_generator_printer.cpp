// Counting the presses and printing the first three bills.
#include "game/mechanisms/bill_generator_printer.h"

#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

constexpr int kPrinterMostBills = 3;
constexpr float kPrinterSoundWakeSeconds = 1.0F;
constexpr float kPrinterBeforePrintSeconds = 0.5F;
constexpr float kPrinterAfterPrintSeconds = 1.0F;

}  // namespace

void bill_generator_printer::start() {
    if (AudioSource* source = stop.get()) source->setEnabled(false);
    invoke("fg", kPrinterSoundWakeSeconds);
}

void bill_generator_printer::fg() {
    if (AudioSource* source = stop.get()) source->setEnabled(true);
}

void bill_generator_printer::onPointerDown() {
    // The pause panel, the rate prompt and the lift ride hold the printer like every other mechanism.
    if (isSceneInputHeld(world())) return;
    i += 1;
    if (i <= kPrinterMostBills) startRoutine(GenerateMe());
}

Routine bill_generator_printer::GenerateMe() {
    co_await waitSeconds(kPrinterBeforePrintSeconds);
    // A printer without a bill in its list prints nothing.
    if (!ObjectsToGenerate.empty()) {
        const GameObject* slot = instantiationPosition.get();
        const Vec3 position =
            slot != nullptr ? slot->transform().worldPosition() : transform().worldPosition();
        makeCopy(world(), ObjectsToGenerate.front(), position);
    }
    co_await waitSeconds(kPrinterAfterPrintSeconds);
}

void bill_generator_printer::describe(TypeBuilder<bill_generator_printer>& type) {
    type.field("ObjectsToGenerate", &bill_generator_printer::ObjectsToGenerate)
        .field("i", &bill_generator_printer::i)
        .field("instantiationPosition", &bill_generator_printer::instantiationPosition)
        .field("stop", &bill_generator_printer::stop)
        .operation("fg", &bill_generator_printer::fg);
}

}  // namespace sprout::game

// Events: handlers in the order added, changes during a raise from the next raise, and subscriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace sprout {
namespace {

using Log = std::vector<std::string>;

TEST(Events, RaiseCallsHandlersInTheOrderAddedWithTheArguments) {
    Event<const std::string&, int> scored;
    Log log;
    scored.add(
        [&](const std::string& who, int points) { log.push_back("first " + who + std::to_string(points)); });
    // Only the middle handler's id is kept, so removing it shows that the order of those around it
    // survives.
    const EventHandlerId second = scored.add(
        [&](const std::string& who, int points) { log.push_back("second " + who + std::to_string(points)); });
    scored.add([&](const std::string& who, int) { log.push_back("third " + who); });
    scored.raise("Ada", 3);
    EXPECT_EQ(log, (Log{"first Ada3", "second Ada3", "third Ada"}));

    scored.remove(second);
    scored.remove(second);  // an id no longer registered does nothing
    scored.remove(12345);
    log.clear();
    scored.raise("Bo", 1);
    EXPECT_EQ(log, (Log{"first Bo1", "third Bo"}));
    EXPECT_EQ(scored.handlerCount(), 2U);

    scored.clear();
    EXPECT_TRUE(scored.empty());
    scored.raise("Cy", 0);
    // The log still holds just the two lines from the raise for Bo, so the cleared event called
    // nobody.
    EXPECT_EQ(log.size(), 2U);
}

TEST(Events, HandlersAddedOrRemovedDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> rang;
    Log log;
    // Both ids are captured by reference because the first handler is written before either has a
    // value. Zero stands for not added yet.
    EventHandlerId later = 0;
    EventHandlerId added = 0;
    rang.add([&] {
        log.push_back("remover");
        rang.remove(later);
        // Without the check, each raise would add one more handler and the second log would not
        // stay at one "added" line for long.
        if (added == 0) added = rang.add([&] { log.push_back("added"); });
    });
    later = rang.add([&] { log.push_back("later"); });

    rang.raise();
    // The removed handler still gets its turn in the raise that removed it, and the new one has to
    // wait.
    EXPECT_EQ(log, (Log{"remover", "later"}));
    log.clear();
    rang.raise();
    // The second raise sees both changes. The repeated removal of an id already gone does nothing.
    EXPECT_EQ(log, (Log{"remover", "added"}));
}

TEST(Events, AHandlerMayRemoveItselfWhileRunning) {
    Event<int> ticked;
    Log log;
    EventHandlerId once = 0;
    // The id is only known after add returns, so the handler reads it through the reference when
    // it runs. A copy captured here would still be zero and remove nothing.
    once = ticked.add([&](int value) {
        log.push_back("once " + std::to_string(value));
        // The handler is removed in the middle of its own call, and the one after it must still be
        // reached in the same raise.
        ticked.remove(once);
    });
    ticked.add([&](int value) { log.push_back("always " + std::to_string(value)); });
    ticked.raise(1);
    ticked.raise(2);
    EXPECT_EQ(log, (Log{"once 1", "always 1", "always 2"}));
}

TEST(Events, SubscriptionRemovesItsHandlerOnResetOnResubscribeAndWhenItGoesAway) {
    Event<int> changed;
    Event<int> other;
    Log log;
    {
        // The inner block ends the subscription's life while both events live on, so the checks
        // after it see what its destructor leaves behind.
        Subscription<int> subscription;
        EXPECT_FALSE(subscription.active());
        subscription.subscribe(changed, [&](int value) { log.push_back("a" + std::to_string(value)); });
        EXPECT_TRUE(subscription.active());
        changed.raise(1);

        subscription.subscribe(changed, [&](int value) { log.push_back("b" + std::to_string(value)); });
        EXPECT_EQ(changed.handlerCount(), 1U) << "subscribing again replaces the handler";
        changed.raise(2);

        subscription.reset();
        EXPECT_FALSE(subscription.active());
        EXPECT_TRUE(changed.empty());
        changed.raise(3);
        subscription.reset();  // twice is harmless

        subscription.subscribe(changed, [&](int value) { log.push_back("c" + std::to_string(value)); });
        subscription.subscribe(other, [&](int value) { log.push_back("d" + std::to_string(value)); });
        EXPECT_TRUE(changed.empty()) << "moving to another event leaves the first";
        other.raise(4);
    }
    // The handler for "d" was still subscribed when the block ended; the raise below would log
    // "d5" if it had stayed.
    EXPECT_TRUE(other.empty());
    other.raise(5);
    EXPECT_EQ(log, (Log{"a1", "b2", "d4"}));
}

TEST(Events, SubscriptionResetDuringARaiseStopsFromTheNextRaise) {
    Event<> pressed;
    Log log;
    Subscription<> first;
    Subscription<> second;
    // This handler is added first, so it resets the other one before that one's turn. The running
    // raise still calls it, and only the next leaves it out.
    first.subscribe(pressed, [&] {
        log.push_back("first");
        second.reset();
    });
    second.subscribe(pressed, [&] { log.push_back("second"); });
    pressed.raise();
    pressed.raise();
    EXPECT_EQ(log, (Log{"first", "second", "first"}));
}

TEST(Events, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription<int> subscription;
    {
        Event<int> short_lived;
        // The event is destroyed at the end of this block with the handler still attached, so the
        // subscription has to learn of it and must not reach for the event later.
        subscription.subscribe(short_lived, [](int) {});
        EXPECT_TRUE(subscription.active());
    }
    EXPECT_FALSE(subscription.active()) << "the event went away first";
    subscription.reset();
}

// A button's own event and a listener on another object, as the game's UI has them.
class Clicker : public Component {
  public:
    Event<> clicked;
};

// It subscribes each time it is enabled and leaves each time it is disabled, so an inactive
// listener hears nothing and enabling it again does not count clicks twice.
class Listener : public Component {
  public:
    explicit Listener(Clicker& source) : source_(&source) {}
    void onEnable() override {
        // The handler holds a bare pointer to this listener. That is sound because the
        // subscription is a member and takes the handler away when the listener goes. The check on
        // the source skips a Clicker already destroyed.
        if (source_) subscription_.subscribe(source_->clicked, [this] { ++heard; });
    }
    void onDisable() override { subscription_.reset(); }
    int heard = 0;

  private:
    ComponentRef<Clicker> source_;
    Subscription<> subscription_;
};

TEST(Events, AListenerOutlivingTheObjectOfItsEventCanStillLeave) {
    World world;
    GameObject& button = world.createObject("Button");
    Clicker& clicker = button.addComponent<Clicker>();
    GameObject& room = world.createObject("Room");
    Listener& listener = room.addComponent<Listener>(clicker);
    clicker.clicked.raise();
    // No frame has run yet, so adding the component to an active object must already have enabled
    // it.
    EXPECT_EQ(listener.heard, 1);

    world.destroy(button);
    world.flushDestroyed();
    room.setActive(false);  // leaves an event that is gone
    // Enabling runs onEnable again, which finds its source reading as none and subscribes to
    // nothing.
    room.setActive(true);
    EXPECT_EQ(listener.heard, 1);
}

TEST(Events, ClosingTheWorldFreesEventsAndTheirListenersInAnyOrder) {
    // There is nothing to expect here: the test is the world's destructor at the end of the scope,
    // which frees an event and a subscription to it that live on different objects. Neither may
    // touch the other once it is gone.
    World world;
    Clicker& clicker = world.createObject("Button").addComponent<Clicker>();
    world.createObject("Room").addComponent<Listener>(clicker);
}

}  // namespace
}  // namespace sprout

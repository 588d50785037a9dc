// What every scene change of the game shares: the flags that hold input go back to rest, so the next
// scene starts with time running and answers the first touch, whichever way the last one was left.
#pragma once

namespace sprout {
class ObjectRef;
class World;
}  // namespace sprout

namespace sprout::game {

// Clears every process-wide flag that makes scene input wait (the panel and ride flags, the two hold
// flags and both pause flags) and sets the time scale to 1.
void releaseInputHolds(World& world);

// Shows or hides a scene object the scene data may leave out.
void setObjectActive(const ObjectRef& object, bool active);

// Whether the device can reach a network now (by mobile data or a local network).
bool isNetworkReachable();

}  // namespace sprout::game

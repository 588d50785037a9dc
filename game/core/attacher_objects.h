// A draggable object tied by a visible thread to a fixed point of the scene: it makes its thread when
// switched on, keeps the thread's loose end on itself every frame, and when let go snaps to an allowed
// placing area or slides back to its starting spot (it never falls to the ground).
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween.h"
#include "game/core/interactable.h"
#include "game/core/thread_renderer.h"

namespace sprout::game {

class AttacherObjects : public Interactable {
  public:
    // Makes a new thread copy at the scene root each time the object is switched on.
    void onEnable() override;
    // The base's start, then the starting spot.
    void start() override;
    // Keeps the thread's loose end on `endingMovingPoint`.
    void update() override;

    // ---- The base's release and fall, replaced for this kind.
    // The release: onto an allowed area (enabled or not) under the object, else back home.
    void InteractedWith() override;

    // Sends the object back to its starting parent and slides it to its starting spot in 0.25 s.
    // Called by its own release, by the item mover when it picks up a character carrying an attacher
    // and by the character bar.
    void ResetAttacherObject();

    // ---- Designer values (scene data).
    ObjectRef startingStaticPoint;  // the fixed end of the thread
    ObjectRef endingMovingPoint;    // where the thread ends on this object
    TemplateName ThreadPrefab;      // a template carrying a ThreadRenderer and a LineRenderer
    // A line material name. Lines draw in flat colour, so a name here is kept for the scene data only.
    std::string threadMaterial;
    Color threadColor = Color::white();
    float threadWidth = 0.05F;  // at both ends, in world units

    // The thread made for this object, once it has been switched on.
    ThreadRenderer* thread() const { return threadUsing.get(); }

    static void describe(TypeBuilder<AttacherObjects>& type);

  protected:
    // Its slide onto a point stopped with the pick-up: going home later has nothing to stop.
    void lifted() override;

  private:
    // Places the object on the area at entry `areaIndex`; false when the area has points and all are taken.
    bool placeOnArea(int areaIndex, PlacingObjectData& area);

    ComponentRef<ThreadRenderer> threadUsing;
    ObjectRef endPoint;  // the thread's last point
    Vec3 initialPosition;
    TweenId placingMove_;  // the slide onto a point, so that going home can stop it
};

}  // namespace sprout::game

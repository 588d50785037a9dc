// The character bar: a strip under the play area holding the characters not in use. A button slides
// it into view (and the camera down) or out again; while open it scrolls sideways under a finger,
// makes room for a character carried over it and takes characters dropped on it.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "game/core/touch_events.h"

namespace sprout {
class Button;
class Camera;
class SpriteRenderer;
}  // namespace sprout

namespace sprout::game {

class CharacterManager;

class CharacterBarController : public Component {
  public:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // The bar of the current scene: the latest one created.
    static CharacterBarController* instance;

    // ---- Designer values (scene data) and status.
    bool isScrollingOff = false;        // the sprite is resized to exactly the view's width and never scrolls
    bool isCharacterPanelOpen = false;  // from the end of opening to the end of closing
    bool isAutoGetStandingPoints = false;
    std::vector<ObjectRef> arrayOfStandingPoints;  // left to right; each holds at most one character
    float CharacterScalingUpFactor = 0.7F;
    float CharacterScalingDownFactor = 0.1F;
    bool MakeScalingUpFactor_CharacterScale = false;
    ObjectRef characterPanelTransform;  // the open/close button
    float ButtonYPositionWithHiddenPanel = 0.0F;
    float ButtonYPositionWithShowingPanel = 0.0F;
    ComponentRef<SpriteRenderer> myBarRenderer;  // the bar's own sprite, taken at start

    // ---- Touches (the scene's touch events while the bar is enabled).
    // A scroll belongs to the finger that began it: while one runs, the other fingers are not heard.
    void OnTouchBegin(Vec3 mosPosition, FingerId finger = 0);
    void OnTouchMoved();
    void OnTouchEnded();

    // ---- Opening and closing.
    void PanelButtonFunction();
    void OpenPanel();
    void ClosePanel();
    void ScaleUpCharacter();
    void ScaleDownCharacter();

    // ---- Layout.
    void SetPanelRelatedSettings();
    void CalculatePositionsData();

    // ---- Standing points.
    // Index of the standing point nearest to the object, free or not; -1 when there are no points.
    int FindTheNearestChildPoint(const GameObject& objectDragged) const;
    // Index of the nearest free standing point; -1 when every point is taken.
    int FindTheNearestChild_WithoutParent(const GameObject& objectDragged) const;
    // The character standing on point `index`, or nullptr.
    CharacterManager* characterOn(int index) const;

    // ---- Status for the scene's other parts.
    bool isStopped() const { return stop; }
    float scrollMinimum() const { return minimum_CameraX; }
    float scrollMaximum() const { return maximum_CameraX; }

    static void describe(TypeBuilder<CharacterBarController>& type);

  private:
    bool hears(FingerId finger) const { return !onTouchMove || finger == scrollingFinger_; }
    // The platform took the touch away: a scroll ends where it is, without taking anything in.
    void touchCancelled(FingerId finger);
    bool isOverBar(Vec3 worldPoint) const;
    Vec3 worldPointOf(Vec3 screenPosition) const;
    void makeRoomFor(const GameObject& held);
    void moveCharacterToPoint(int from, int to);
    void takeIntoBar(CharacterManager& character, int pointIndex);
    void scaleCharacters(float factor, bool showHands);
    void setCharactersDraggable(bool draggable);
    // Tweens the button, the bar and the camera; `completed` runs when the camera's move ends.
    void slide(float buttonY, float barY, float cameraY, void (CharacterBarController::*completed)());
    void openingCompleted();
    void closingCompleted();
    void setButtonInteractable(bool interactable) const;
    // The button's child named "Arrow", turned over as the bar opens and back as it closes; nullptr
    // when the button has none.
    GameObject* buttonArrow() const;
    void playClick() const;

    ComponentRef<Button> characterPanelButton;
    ComponentRef<Camera> myCamera;
    bool stop = true;  // ignores touches: true except while open
    Vec3 location;
    bool onTouchMove = false;
    FingerId scrollingFinger_ = 0;
    float panelHeight = 0.0F;
    float originalPositionY = 0.0F;
    float cameraInitPositionY = 0.0F;
    float minimum_CameraX = 0.0F;
    float maximum_CameraX = 0.0F;
    Vec3 TouchStartingPosition;
    Vec3 currentTouchPosition;
    Vec3 PanelStartingPostion;
    bool isFirstTime = false;  // the first closing, at start, is silent

    TouchSubscription touches_;
    Subscription<> click_;
};

}  // namespace sprout::game

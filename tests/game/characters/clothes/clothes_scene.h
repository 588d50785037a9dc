// A small dressing room for clothing tests: a floor, a child with three dresses and three pairs of
// shoes, a clothes shelf (clothes lie folded there), a wardrobe rail (they hang unfolded), a laundry
// basket that sends clothes straight back, and one clothing item lying on the floor.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"
#include "game/characters/character_manager.h"
#include "game/characters/cloth_attacher_objects.h"
#include "game/characters/register_characters.h"
#include "game/characters/register_clothes.h"
#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/register_placing.h"
#include "game/core/register_touch.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {

using nlohmann::json;

inline constexpr float kFloorY = -3.5F;  // the floor's centre; its box reaches from -4 to -3
// At -3.2 the item lies inside the floor's box, which ends at -3, but 0.3 above the floor's
// centre. A test can thus tell an item that stayed here from one that glided to kFloorY.
inline const Vec2 kItemStart{1.5F, -3.2F};
// The kid's box is 1.6 by 2, so here it covers -4.8 to -3.2 across and -2.5 to -0.5 in height. It
// ends half a unit above the floor, and a drop on the kid's middle is not on the floor as well.
inline const Vec2 kKidPlace{-4.0F, -1.5F};
inline const Vec2 kShelfPlace{4.0F, -1.0F};
// The world position of the shelf's second spot: the shelf's x of 4.0 plus the spot's local 0.6.
// Change it together with kShelfPlace or the spot offsets.
inline const Vec2 kShelfSpot1{4.6F, -1.0F};
// The hook sits 0.5 above this, so clothes hung here end at y 3.0.
inline const Vec2 kRailPlace{0.0F, 2.5F};
inline const Vec2 kBasketPlace{-1.5F, 0.0F};
// The areas' orders differ from each other and from the item's own 3, so the order an item ends
// with shows which area placed it.
inline constexpr int kShelfOrder = 12;
inline constexpr int kRailOrder = 8;

// The index is not checked and must lie in 0 to 5. For example, index 2 with "folded" gives
// "clothes/child/dress_2_dungarees_sky_folded".
inline std::string dressSprite(int index, const char* look) {
    static const char* const names[] = {"dress_0_dress_sunflower",     "dress_1_dress_rose",
                                        "dress_2_dungarees_sky",       "dress_3_tshirt_tomato",
                                        "dress_4_tshirt_stripes_mint", "dress_5_pinafore_plum"};
    return std::string("clothes/child/") + names[index] + "_" + look;
}
// There are three pairs, so the index must lie in 0 to 2. An item tagged "Shoes" must not ask for
// more than three looks.
inline std::string shoesSprite(int index, const char* look) {
    static const char* const names[] = {"shoes_0_sneakers_tomato", "shoes_1_boots_sunflower",
                                        "shoes_2_maryjanes_plum"};
    return std::string("clothes/shoes_child/") + names[index] + "_" + look;
}

// How the kid starts out. The defaults give a kid who accepts the default item: it wears dress 0
// and shoes 1, while the item holds index 2, so a swap always changes something.
struct KidSetup {
    int wornDress = 0;  // -1: no dress variant active
    int wornShoes = 1;
    bool willChangeDress = true;
    bool inBar = false;
    Vec2 place = kKidPlace;
    std::string bodyShape{};
};

struct ItemSetup {
    std::string tag = "Dress";
    // May lie outside the pictures, as in the tests with a wrong index. The item then starts with
    // picture 0 but still holds this number.
    int index = 2;
    int looks = 3;  // entries in each sprite array
    Vec2 place = kItemStart;
    // Empty means the item fits any body.
    std::vector<std::string> bodyShapes{};
};

struct DressingRoomSetup {
    KidSetup kid;
    ItemSetup item;
    bool kidBeforeFloor = true;  // colliders are found in the order they were made
    bool withFloor = true;
    bool itemOnShelf = false;  // the item starts on the shelf's first spot instead of on the floor
    std::vector<json> extra;   // more objects, appended last
};

inline json at(Vec2 v) {
    return json::array({v.x, v.y, 0.0F});
}

// Builds the kid with three dress and three shoe children. The garment number is the position in
// both lists, so the children and the references have to be made in the same order.
inline json kidJson(const KidSetup& setup) {
    json children = json::array();
    json dresses = json::array();
    json shoes = json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string dress = "kid-dress" + std::to_string(i);
        const std::string pair = "kid-shoes" + std::to_string(i);
        // A variant is active when its number equals the worn one, so at most one dress is on.
        // With wornDress at -1 no number matches and the kid wears none.
        children.push_back(
            {{"name", "Dress" + std::to_string(i)}, {"id", dress}, {"active", i == setup.wornDress}});
        children.push_back(
            {{"name", "Shoes" + std::to_string(i)}, {"id", pair}, {"active", i == setup.wornShoes}});
        // The "#" turns an id into a reference to that object, so "#kid-dress0" stands for the
        // first dress child.
        dresses.push_back("#" + dress);
        shoes.push_back("#" + pair);
    }
    return {
        {"name", "Kid"},
        {"id", "kid"},
        {"tag", "Character"},
        {"position", at(setup.place)},
        {"components",
         json::array({{{"type", "SpriteRenderer"}, {"sprite", "characters/boy/body"}, {"sortingOrder", 5}},
                      {{"type", "BoxCollider2D"}, {"size", {1.6F, 2.0F}}},
                      {{"type", "CharacterManager"},
                       {"isInCharacterBar", setup.inBar},
                       {"willChangeDress", setup.willChangeDress},
                       {"bodyShape", setup.bodyShape},
                       {"arrayOfDress", dresses},
                       {"arrayOfShoes", shoes}}})},
        {"children", children}};
}

inline json itemJson(const ItemSetup& setup) {
    // Every tag except "Shoes" gets dress pictures. That lets a test use a tag such as "Hat",
    // which is neither kind, and still have an item with something to show.
    const bool shoes = setup.tag == "Shoes";
    json folded = json::array();
    json unfolded = json::array();
    // Both arrays are filled in step, so one index picks the same garment folded and hanging.
    for (int i = 0; i < setup.looks; ++i) {
        folded.push_back(shoes ? shoesSprite(i, "folded") : dressSprite(i, "folded"));
        unfolded.push_back(shoes ? shoesSprite(i, "hanging") : dressSprite(i, "hanging"));
    }
    // Keeps the starting picture inside the array. Index 2 of 3 shows picture 2, while -1 or 5 of
    // 3 shows picture 0. The component still receives the raw index, which is what the tests of
    // wrong indices need. At least one look is required.
    const int shown = setup.index >= 0 && setup.index < setup.looks ? setup.index : 0;
    return {{"name", "Item"},
            {"id", "item"},
            {"tag", setup.tag},
            {"position", at(setup.place)},
            {"components", json::array({{{"type", "SpriteRenderer"},
                                         {"sprite", folded[static_cast<size_t>(shown)]},
                                         {"sortingOrder", 3}},
                                        {{"type", "BoxCollider2D"}},
                                        {{"type", "ClothAttacherObjects"},
                                         {"arrayOfAreasToCollideWith", {"#shelf", "#rail", "#basket"}},
                                         {"myFoldedArea", {"#shelf"}},
                                         {"arrayOfFoldedTextures", folded},
                                         {"arrayofUnFoldedTexture", unfolded},
                                         {"currentIndexHolding", setup.index},
                                         {"bodyShapes", setup.bodyShapes},
                                         {"targetObjectTag", "Character"}}})},
            {"children", json::array({{{"name", "Label"}, {"id", "label"}}})}};
}

// Makes an area whose points are its children, so their positions are relative to its centre. A
// spot at 0.6 on a shelf at x 4.0 lies at 4.6 in the world. With sendsBack set, items dropped here
// are returned to their start.
inline json areaJson(const char* name, const char* id, Vec2 place, Vec2 size, int order, const json& points,
                     bool sendsBack = false) {
    json children = json::array();
    json refs = json::array();
    // Fills the children and the references in the same order. Each point needs a name, an id and
    // a position, and anything else given for it is dropped.
    for (const auto& point : points) {
        children.push_back({{"name", point["name"]}, {"id", point["id"]}, {"position", point["position"]}});
        refs.push_back("#" + point["id"].get<std::string>());
    }
    return {{"name", name},
            {"id", id},
            {"position", at(place)},
            {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}},
                                        {{"type", "PlacingObjectData"},
                                         {"isManualMode", true},
                                         {"sortingOrderOfPlacingObject", order},
                                         {"isTouchedObjectReset", sendsBack},
                                         {"arrayOfPoints", refs}}})},
            {"children", children}};
}

// Puts the room together as scene text. The order of the objects matters, because colliders are
// found in the order they were made.
inline std::string dressingRoomJson(const DressingRoomSetup& setup) {
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0.0F, 0.0F, -10.0F}},
                       {"components", json::array({{{"type", "Camera"}}})}});
    objects.push_back({{"name", "Input"},
                       {"components", json::array({{{"type", "MainScript"}, {"bgTransform", "#background"}},
                                                   {{"type", "ItemMover"},
                                                    {"interactableLayer", {"InteractableObject"}}}})}});
    objects.push_back({{"name", "Background"},
                       {"id", "background"},
                       {"components", json::array({{{"type", "SpriteRenderer"},
                                                    {"sprite", "playground/wall_tile"},
                                                    {"sortingOrder", -100}}})}});
    // 16 wide and centred on 0, so it reaches from -8 to 8. Tests that want nothing below the item
    // let it go at x 12.
    const json floor = {{"name", "Floor"},
                        {"id", "floor"},
                        {"tag", "Ground"},
                        {"position", {0.0F, kFloorY, 0.0F}},
                        {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {16.0F, 1.0F}}}})}};
    // The floor goes in either here or just after the kid, never twice. The two conditions exclude
    // each other, and without a floor neither holds.
    if (setup.withFloor && !setup.kidBeforeFloor) objects.push_back(floor);
    objects.push_back(kidJson(setup.kid));
    if (setup.withFloor && setup.kidBeforeFloor) objects.push_back(floor);
    json shelf =
        areaJson("Shelf", "shelf", kShelfPlace, {2.4F, 1.2F}, kShelfOrder,
                 json::array({{{"name", "Spot0"}, {"id", "shelf0"}, {"position", {-0.6F, 0.0F, 0.0F}}},
                              {{"name", "Spot1"}, {"id", "shelf1"}, {"position", {0.6F, 0.0F, 0.0F}}}}));
    if (setup.itemOnShelf) {
        ItemSetup onShelf = setup.item;
        // As a child of the spot its position is relative to it, so zero puts it right on the
        // spot. The place given in the setup is ignored in this case.
        onShelf.place = {0.0F, 0.0F};
        // Child 0 is Spot0, as listed just above. Reordering the spots would move the item to
        // another one.
        shelf["children"][0]["children"] = json::array({itemJson(onShelf)});
    }
    objects.push_back(shelf);
    objects.push_back(
        areaJson("Wardrobe", "rail", kRailPlace, {2.0F, 2.0F}, kRailOrder,
                 json::array({{{"name", "Hook"}, {"id", "hook"}, {"position", {0.0F, 0.5F, 0.0F}}}})));
    objects.push_back(areaJson(
        "Basket", "basket", kBasketPlace, {1.2F, 1.2F}, 4,
        json::array({{{"name", "Inside"}, {"id", "inside"}, {"position", {0.0F, 0.2F, 0.0F}}}}), true));
    // The item exists once, either under the shelf or here at the root, so a search for "Item" has
    // a single match.
    if (!setup.itemOnShelf) objects.push_back(itemJson(setup.item));
    for (const json& object : setup.extra) objects.push_back(object);
    return json{{"objects", objects}}.dump();
}

class DressingRoomTest : public GameFixture {
  protected:
    void loadRoom(const DressingRoomSetup& setup = {}) {
        loadScene(dressingRoomJson(setup));
        // One frame lets the room settle. The log is cleared after it, so messages from loading,
        // such as those of garments being read, do not count for the test.
        step();
        log::clearCapture();
    }

    // Looks the item up by its bare name on each call, so it works whatever parent the item has at
    // the moment. The result is used unchecked: the room must be loaded and the object active.
    game::ClothAttacherObjects& item() { return *find("Item")->getComponent<game::ClothAttacherObjects>(); }
    game::CharacterManager& kid() { return *find("Kid")->getComponent<game::CharacterManager>(); }
    SpriteRenderer& sprite(const std::string& path) { return *find(path)->getComponent<SpriteRenderer>(); }
    std::string itemSprite() { return sprite("Item").sprite.name; }
    std::vector<int> ordersOf(const std::string& path) {
        std::vector<int> orders;
        // Passing true takes in inactive children too. The item's label has no renderer, so for
        // the item this gives a single order.
        for (const SpriteRenderer* renderer : find(path)->getComponentsInChildren<SpriteRenderer>(true)) {
            orders.push_back(renderer->sortingOrder);
        }
        return orders;
    }
    // The name of the object's parent, or "(root)".
    std::string parentName(const std::string& path) {
        const Transform* parent = find(path)->transform().parent();
        return parent != nullptr ? parent->gameObject().name() : std::string("(root)");
    }
    Vec3 worldPositionOf(const std::string& path) { return find(path)->transform().worldPosition(); }
    Vec3 scaleOf(const std::string& path) { return find(path)->transform().localScale(); }
    void takePoint(const std::string& pointPath) {
        // A point with a child counts as taken, so an empty object under it is enough to block it.
        world().createObject("Something already there", &find(pointPath)->transform());
    }
    // Which of the kid's dress (or shoe) variants are active, in order.
    std::vector<bool> variantsShown(const char* kind) {
        std::vector<bool> shown;
        shown.reserve(3);
        // The name is the kind plus the number, "Dress0" to "Dress2" or "Shoes0" to "Shoes2". Any
        // other kind ends in a failure from childShown.
        for (int i = 0; i < 3; ++i) shown.push_back(childShown("Kid", kind + std::to_string(i)));
        return shown;
    }
    // Whether the object's child of that name is active (the world finds only active objects by path).
    bool childShown(const std::string& path, const std::string& childName) {
        for (const Transform* child : find(path)->transform().children()) {
            if (child->gameObject().name() == childName) return child->gameObject().activeSelf();
        }
        // A missing child fails the test on its own. The false that follows only lets the test run
        // on, so that a wrong name is not mistaken for a hidden child.
        ADD_FAILURE() << path << " has no child " << childName;
        return false;
    }

    // Carries the item by its middle to `to` with the finger and lets go.
    void carryItem(Vec2 to, float settleSeconds = 1.0F) {
        // Goes through the finger and the item mover, so the item is really picked up and changes
        // to its carried look on the way. releaseItemAt skips all that.
        drag(worldPositionOf("Item").xy(), to, 5, settleSeconds);
    }
    // Lets the item go at `point` as the item mover does after the finger lifts: a root, on the drag layer.
    void releaseItemAt(Vec2 point) {
        // Prepares the state that the item expects on release and then calls it directly. No frame
        // passes in here, so a test can read what happened at once, before any glide has moved on.
        // The hold flag is not touched; tests that need it set it themselves.
        GameObject& object = *find("Item");
        object.transform().detach();
        object.transform().setWorldPosition({point.x, point.y, 0});
        for (SpriteRenderer* renderer : object.getComponentsInChildren<SpriteRenderer>(true)) {
            renderer->sortingLayerName = "Drag_Layer";
        }
        // Has to come last, since it acts on the position, parent and layer set above.
        item().InteractedWith();
    }
};

}  // namespace sprout::test

// The decor props' component types: tap-to-animate props with their counters, doors, lights and fixtures.
#include "game/props/register_props.h"

#include "game/props/fixtures.h"
#include "game/props/lights_and_water.h"
#include "game/props/picture_doors.h"
#include "game/props/room_doors.h"
#include "game/props/shared_counters.h"
#include "game/props/spooky_props.h"
#include "game/props/timed_props.h"
#include "game/props/tweened_toggles.h"
#include "game/props/window_movement.h"

namespace sprout::game {

// Fills the given registry with one entry for each prop component, pairing a C++ type with the
// name string passed beside it. The string is separate from the type, so renaming a class leaves
// its registered name as it was. A new prop needs its own line here, with its class declared in
// one of the included headers.
void registerPropComponents(TypeRegistry& types) {
    types.add<book_aniamtor_manynooks>("book_aniamtor_manynooks");
    types.add<book_animator>("book_animator");
    types.add<books_animation_controller>("books_animation_controller");
    types.add<books_animation_controller2>("books_animation_controller2");
    types.add<photo1_change_efffect>("photo1_change_efffect");
    types.add<clock_clicking>("clock_clicking");
    types.add<new_animator>("new_animator");
    types.add<testtube_animation_controller>("testtube_animation_controller");
    types.add<sekeleton_animation>("sekeleton_animation");
    types.add<click_scary_animation>("click_scary_animation");
    types.add<click_wanish_ghost>("click_wanish_ghost");
    types.add<kill_the_spider_faster>("kill_the_spider_faster");
    types.add<clickcatal>("clickcatal");
    // The presses hold no reference to a counter: each changes the static count of the stage type
    // given to its base. jokercolider_on and jokercolider_off share the count of
    // jokercolider_state, and the pair ending in 2 shares that of colider_state2.
    types.add<jokercolider_on>("jokercolider_on");
    types.add<jokercolider_off>("jokercolider_off");
    types.add<jokercolider_on2>("jokercolider_on2");
    types.add<jokercolider_off2>("jokercolider_off2");
    types.add<c1_open>("c1_open");
    types.add<c1_close>("c1_close");
    types.add<c2_on>("c2_on");
    types.add<c2_off>("c2_off");
    // Every stage type has its own static count, with a threshold of 2 for these two and 1 for
    // c1_stage and c2_stage. Two components of the same stage type would share one count, and the
    // start of either sets it back to 0.
    types.add<jokercolider_state>("jokercolider_state");
    types.add<colider_state2>("colider_state2");
    types.add<c1_stage>("c1_stage");
    types.add<c2_stage>("c2_stage");
    types.add<state>("state");
    types.add<change_bg>("change_bg");

    types.add<click_door2>("click_door2");
    types.add<click_door_to_close>("click_door_to_close");
    types.add<click_door_to_open>("click_door_to_open");
    types.add<click_to_close>("click_to_close");
    types.add<click_to_open_door>("click_to_open_door");
    types.add<click_to_open_frig>("click_to_open_frig");
    types.add<click_firdge>("click_firdge");
    // SwingingRoomDoor needs an opening angle and has a protected constructor, so its derived
    // classes are registered instead: this one passes 130.19 degrees, the school door 180.
    types.add<door_controlle_bed_room>("door_controlle_bed_room");
    types.add<door_controller_school>("door_controller_school");
    types.add<open_door>("open_door");
    types.add<oven_door>("oven_door");
    types.add<on_click_light>("on_click_light");
    types.add<roof_light_controller>("roof_light_controller");
    types.add<fire_on_off>("fire_on_off");
    types.add<water_on_loop>("water_on_loop");
    types.add<reset_chair_to_it_posiotion>("reset_chair_to_it_posiotion");
    types.add<rolling_cart_click_to_active>("rolling_cart_click_to_active");
    types.add<button_to_cancle_cart_use>("button_to_cancle_cart_use");
    types.add<controll_window_movement>("controll_window_movement");
    types.add<isuees_stand>("isuees_stand");
}

}  // namespace sprout::game

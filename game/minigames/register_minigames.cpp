// The activities' component types: basketball, chalk, blackboard and broom, the juice recipe, the fire
// logs and the timed toys.
#include "game/minigames/register_minigames.h"

#include "game/minigames/basketball.h"
#include "game/minigames/chalk_trail.h"
#include "game/minigames/drawing_and_cleaning.h"
#include "game/minigames/fire_logs.h"
#include "game/minigames/juice_recipe.h"
#include "game/minigames/timed_toys.h"

namespace sprout::game {

// Adds the activities' component types to the registry, each under a string equal to its class
// name. The strings are written out by hand, so renaming a class leaves its registered name as it
// was until the string is changed too. For the chalks and the logs only the concrete classes are
// added, not their bases ChalkDrag and FireLog, whose protected constructors need a board area or
// a resting order. A new activity component needs its header and a line here.
void registerMinigameComponents(TypeRegistry& types) {
    types.add<check_basketball_collider>("check_basketball_collider");
    types.add<bounce_ball>("bounce_ball");
    types.add<intertacble2_for_basketball>("intertacble2_for_basketball");
    types.add<broom_controller>("broom_controller");
    types.add<chak_draing>("chak_draing");
    types.add<chak_drawing2>("chak_drawing2");
    types.add<black_borad_drawing>("black_borad_drawing");
    types.add<broom_collsion_check>("broom_collsion_check");
    types.add<chalk_trail>("chalk_trail");
    types.add<knife_state_1>("knife_state_1");
    types.add<apple_move_state2>("apple_move_state2");
    types.add<milk_glass>("milk_glass");
    types.add<jusicer_controller>("jusicer_controller");
    types.add<check_juicer_machine>("check_juicer_machine");
    types.add<wood_controller>("wood_controller");
    types.add<wood_controller2>("wood_controller2");
    types.add<wood_controller3>("wood_controller3");
    types.add<guitar_controller>("guitar_controller");
    types.add<magic_box_controller>("magic_box_controller");
    types.add<dart_through_minigame>("dart_through_minigame");
}

}  // namespace sprout::game

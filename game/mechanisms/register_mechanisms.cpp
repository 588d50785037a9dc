// The room mechanisms' component types.
#include "game/mechanisms/register_mechanisms.h"

#include "game/mechanisms/bill_generator_printer.h"
#include "game/mechanisms/cell_door_handler.h"
#include "game/mechanisms/door_scripts.h"
#include "game/mechanisms/elevator_handling.h"
#include "game/mechanisms/for_handling_locker_on_reset.h"
#include "game/mechanisms/for_paper_collision.h"
#include "game/mechanisms/hinge_chain_solver.h"
#include "game/mechanisms/hinge_machines_objects.h"
#include "game/mechanisms/locker_object.h"
#include "game/mechanisms/state_changer_object.h"
#include "game/mechanisms/switcher_object.h"
#include "game/mechanisms/vending_machine.h"

namespace sprout::game {

// Ties each component class of the room mechanisms to the string the type registry knows it by. It
// works on the registry passed in and keeps nothing itself.
void registerMechanismComponents(TypeRegistry& types) {
    // Scene data refers to these strings, so renaming a class must leave its string alone unless
    // the data changes too. A further mechanism needs its own line here and its header included
    // above.
    types.add<LockerObject>("LockerObject");
    types.add<ForHandlingLockerOnReset>("ForHandlingLockerOnReset");
    types.add<SwitcherObject>("SwitcherObject");
    types.add<StateChangerObject>("StateChangerObject");
    types.add<HingeMachinesObjects>("HingeMachinesObjects");
    types.add<HingeChainSolver>("HingeChainSolver");
    types.add<DoorScripts>("DoorScripts");
    types.add<CellDoorHandler>("CellDoorHandler");
    types.add<ElevatorHandling>("ElevatorHandling");
    types.add<VendingMachine>("VendingMachine");
    types.add<bill_generator_printer>("bill_generator_printer");
    types.add<ForPaperCollision>("ForPaperCollision");
}

}  // namespace sprout::game

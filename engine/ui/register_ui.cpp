// The UI area's component types.
#include "engine/ui/ui.h"

namespace sprout {

void registerUiComponents(TypeRegistry& types) {
    types.add<Canvas>("Canvas");
    types.add<RectTransform>("RectTransform");
    types.add<Image>("Image");
    types.add<Text>("Text");
    types.add<Button>("Button");
    types.add<Slider>("Slider");
    types.add<Toggle>("Toggle");
}

}  // namespace sprout

#pragma once
// The pointer events a component can take: implement any of these next to Component, e.g.
//   class AimStick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler
// The event system sends each event to the active, enabled components of the nearest object, from the one
// under the pointer up through its parents, that takes it.
#include "engine/ui/ClickHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"

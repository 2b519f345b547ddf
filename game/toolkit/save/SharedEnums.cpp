/*
 * Registers both SharedEnums enums by macro, giving each its dotted type name and a text name for
 * every value.
 */
#include "game/toolkit/save/SharedEnums.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_ENUM(SharedEnums::DefaultEvents, "SharedEnums.DefaultEvents",
               {{"None", SharedEnums::DefaultEvents::None},
                {"OnEnable", SharedEnums::DefaultEvents::OnEnable},
                {"OnDisable", SharedEnums::DefaultEvents::OnDisable},
                {"OnDestroy", SharedEnums::DefaultEvents::OnDestroy}});
// Same names as above, but OnDestroy is 4 here and 3 there, so stored numbers are not
// interchangeable.
GLOSSMEND_ENUM(SharedEnums::DefaultEvents_new, "SharedEnums.DefaultEvents_new",
               {{"None", SharedEnums::DefaultEvents_new::None},
                {"OnEnable", SharedEnums::DefaultEvents_new::OnEnable},
                {"OnDisable", SharedEnums::DefaultEvents_new::OnDisable},
                {"OnDestroy", SharedEnums::DefaultEvents_new::OnDestroy}});

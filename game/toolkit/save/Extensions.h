#pragma once
// Small helpers any component can use.
#include <functional>

#include "engine/core/SceneObject.h"

// Runs `action` once after `delay` seconds of game time, as a routine owned by `component`: it
// never runs if the component's object is deactivated or destroyed first. Returns at once.
// Each call is independent of the others.
void InvokeAfterDelay(engine::Component& component, float delay, std::function<void()> action);

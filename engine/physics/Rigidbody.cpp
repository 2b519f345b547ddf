/*
 * Registers the 3D body's freeze flags and the component itself with the type registry.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

// The combined names are sums of the single bits: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation
// is 16 + 32 + 64 = 112, and FreezeAll is 14 + 112 = 126.
GLOSSMEND_ENUM(RigidbodyConstraints, "RigidbodyConstraints",
               {{"None", RigidbodyConstraints::None},
                {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                {"FreezePosition", RigidbodyConstraints::FreezePosition},
                {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                {"FreezeAll", RigidbodyConstraints::FreezeAll}});

GLOSSMEND_DEFINE(Rigidbody);

}  // namespace engine

#pragma once
// Registers the engine's own components with the scene loader.
namespace engine {
void registerPlatformComponents();
}

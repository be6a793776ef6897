#pragma once
// The one place the game's components are registered with the scene loader
// (the engine's own components included): every name a scene file gives a
// component is bound here. A new game component is added to this list.
void registerGameComponents();

#pragma once
// Registers every game component with the scene loader and installs the
// game's start-up hooks (engine components included).
void registerGameComponents();

#pragma once
// The states the game reports to the host application through
// Constant::changeState. The numbers are the host's: they go over the bridge
// as they are.
namespace host_state {

inline constexpr int kMainMenu = 1;      // the main menu has woken
inline constexpr int kLevelChosen = 2;   // a car is chosen and its level is loading
inline constexpr int kLevelOutcome = 3;  // the win or the loss panel is shown
inline constexpr int kLeaveLevel = 5;    // retry, go on, back to the menu, or play from the menu

}  // namespace host_state

// Wiring of the riding scene's buttons to the level controller. Panel buttons
// hand their own name to Gameplay::GamePlayButtons; driving buttons that are held
// call one relay on press and its twin on release (a button hidden while held is
// released too, so no input sticks); tapped buttons call one relay on click.
// Every binding holds the controller by a handle and does nothing once it is gone.
#pragma once

namespace sl {
class Button;
}

class Gameplay;

using GameplayRelay = void (Gameplay::*)();

// "Pause", "Resume", "Restart", "Checkpoint", "Skiplevel", "Next", "Home": the
// button's name (its object's name unless set) is the name passed.
void linkPanelButton(sl::Button& button, Gameplay& gameplay);
// Held driving buttons: RaceDown/RaceUp, BrakeDown/BrakeUp, LeftDown/LeftUp,
// RightDown/RightUp, ForwardDown/ForwardUp, BackDown/BackUp.
void linkHeldButton(sl::Button& button, Gameplay& gameplay, GameplayRelay onPress, GameplayRelay onRelease);
// Tapped buttons: JumpClick, CarAd, TruckAd, zombieAd.
void linkClickButton(sl::Button& button, Gameplay& gameplay, GameplayRelay onClick);

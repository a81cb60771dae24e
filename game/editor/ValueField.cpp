/*
 * Takes the four directions while `editing` is set and `onNudge` is bound, and answers false to
 * everything else.
 */
#include "game/editor/ValueField.h"

bool ValueField::navigate(sl::NavCommand command) {
    if (!editing || !onNudge) return false;
    switch (command) {
        case sl::NavCommand::Up:
        case sl::NavCommand::Right: onNudge(+1); return true;
        case sl::NavCommand::Down:
        case sl::NavCommand::Left: onNudge(-1); return true;
        default: return false;
    }
}

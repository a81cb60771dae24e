// The steps the scripted driver understands, registered in one place so
// docs/scripting.md can list them all.
#pragma once

namespace sl::app {

class ScriptDriver;

void registerScriptSteps(ScriptDriver& driver);

}  // namespace sl::app

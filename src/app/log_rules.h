#pragma once
// Logging rules of the client process.

namespace app {

// Turns off the web engine's start-up report (its parameters and graphics set-up, written
// as information lines on every start); its warnings stay. Rules from QT_LOGGING_RULES are
// applied after these, so the user's own rules still decide.
void quietWebEngineStartupLog();

}  // namespace app

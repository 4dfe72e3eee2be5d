#pragma once
#include <QString>

#include <functional>

// Every test program runs in a private home: HOME and the XDG folders point into one
// temporary folder that is removed when the program ends.
namespace TestEnvironment {
// The temporary home of this test program.
QString home();
// Called once by the test main before the Qt application exists.
void setUp();
// Runs the event loop until `condition` holds or `timeoutMs` passes; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Lets queued main-thread work run.
void processEvents();
}

#pragma once

namespace platform {
class Application;
}

// The program from start to end: titles the application, gives every window
// the icon, creates the six windows in order (each one's creation handler
// runs right after it is built), then shows the main window and runs the
// loop until the main window closes.
class StartUp {
public:
    static void CreateWindows(platform::Application& application);
    // Returns the process's exit code, 0.
    static int Run(platform::Application& application);
};

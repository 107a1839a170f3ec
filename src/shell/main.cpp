/*
 * Starts the shell. If no display is available it refuses to start; otherwise it opens the
 * platform application under a failure watch and hands that application to the start-up sequence.
 */
#include "platform/Application.h"
#include "shell/DisplayCheck.h"
#include "shell/PlatformFailureWatch.h"
#include "shell/StartUp.h"

#include <memory>

namespace {

std::unique_ptr<platform::Application> OpenApplication(int& argc, char** argv)
{
    // The watch lives only while the application object is being constructed and is destroyed when
    // this function returns.
    PlatformFailureWatch watch;
    return std::make_unique<platform::Application>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    // A non-empty cause means there is no display, and Refuse's result becomes the exit code
    // before any application object exists.
    if (const QString cause = DisplayCheck::MissingDisplay(argc, argv); !cause.isEmpty())
        return DisplayCheck::Refuse(cause);
    const std::unique_ptr<platform::Application> application = OpenApplication(argc, argv);
    return StartUp::Run(*application);
}

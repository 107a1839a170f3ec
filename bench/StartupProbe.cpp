// The real start-up sequence of the tool, in the server directory given as
// the only argument, reporting when its main window is shown.
#include "ShownProbe.h"

#include "platform/Application.h"
#include "platform/ExecutablePath.h"
#include "shell/StartUp.h"

#include <QDir>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString server = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    platform::ExecutablePath::Override executable(server + QStringLiteral("/Brelvo_Control"));
    int qtArgc = 1;
    platform::Application application(qtArgc, argv);
    ShownProbe probe([&application]() -> QWidget* { return application.MainForm(); });
    return StartUp::Run(application);
}

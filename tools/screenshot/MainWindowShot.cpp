// Renders the main window as it appears after start-up into a PNG file, for
// the README. Run headless: QT_QPA_PLATFORM=offscreen brelvo_screenshot <file>

#include "platform/Application.h"
#include "platform/ExecutablePath.h"
#include "shell/StartUp.h"
#include "shell/Unit1.h"

#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    // An empty server directory: the main window reads nothing.
    platform::ExecutablePath::Override executable(QDir::tempPath() + QStringLiteral("/Brelvo_Control"));
    int qtArgc = 1;
    platform::Application application(qtArgc, argv);
    StartUp::CreateWindows(application);
    bool saved = false;
    QTimer::singleShot(100, [&] {
        saved = Form1->grab().save(output, "PNG");
        Form1->Close();
    });
    application.Run();
    if (!saved) {
        std::fprintf(stderr, "Unable to write to %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}

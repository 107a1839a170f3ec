// Renders one window of the tool as it appears after start-up into a PNG
// file, for the README. Run headless:
//   QT_QPA_PLATFORM=offscreen brelvo_screenshot [--scale F] [--window FormN]
//       [--server DIR] <output.png>
// --scale   the display scale factor (2 renders at 200 %); default 1
// --window  Form1 (main window, the default) to Form6
// --server  the server directory whose settings the windows show; default an
//           empty one, where every field shows its fallback

#include "accounts/Unit5.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "platform/Application.h"
#include "platform/ExecutablePath.h"
#include "shell/StartUp.h"
#include "shell/Unit1.h"
#include "shell/Unit6.h"

#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

namespace {

struct Options {
    QByteArray scale = "1";
    QString window = QStringLiteral("Form1");
    QString server = QDir::tempPath();
    QString output;
};

std::optional<Options> Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--scale") && hasValue)
            options.scale = argv[++i];
        else if (!std::strcmp(argv[i], "--window") && hasValue)
            options.window = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--server") && hasValue)
            options.server = QString::fromLocal8Bit(argv[++i]);
        else if (argv[i][0] != '-' && options.output.isEmpty())
            options.output = QString::fromLocal8Bit(argv[i]);
        else
            return std::nullopt;
    }
    bool numeric = false;
    if (options.output.isEmpty() || options.scale.toDouble(&numeric) <= 0 || !numeric)
        return std::nullopt;
    return options;
}

platform::Form* WindowNamed(const QString& name)
{
    const std::map<QString, platform::Form*> windows { { QStringLiteral("Form1"), Form1 },
        { QStringLiteral("Form2"), Form2 }, { QStringLiteral("Form3"), Form3 },
        { QStringLiteral("Form4"), Form4 }, { QStringLiteral("Form5"), Form5 },
        { QStringLiteral("Form6"), Form6 } };
    const auto found = windows.find(name);
    return found == windows.end() ? nullptr : found->second;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
            "usage: %s [--scale F] [--window Form1..Form6] [--server DIR] <output.png>\n", argv[0]);
        return 2;
    }
    // Qt takes the scale factor from the environment when the application
    // object is made.
    qputenv("QT_SCALE_FACTOR", options->scale);
    platform::ExecutablePath::Override executable(
        QDir(options->server).filePath(QStringLiteral("Brelvo_Control")));
    int qtArgc = 1;
    platform::Application application(qtArgc, argv);
    StartUp::CreateWindows(application);
    platform::Form* window = WindowNamed(options->window);
    if (!window) {
        std::fprintf(stderr, "No window named %s\n", qPrintable(options->window));
        return 2;
    }
    bool saved = false;
    QTimer::singleShot(0, [&] { window->Show(); });
    QTimer::singleShot(100, [&] {
        saved = window->grab().save(options->output, "PNG");
        Form1->Close();
    });
    application.Run();
    if (!saved) {
        std::fprintf(stderr, "Unable to write to %s\n", qPrintable(options->output));
        return 1;
    }
    return 0;
}

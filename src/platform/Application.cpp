#include "platform/Application.h"

#include "platform/DesignFont.h"
#include "platform/DesignStyle.h"
#include "platform/DialogKeyRouter.h"
#include "platform/FontSubstitutes.h"

#include <QFont>

namespace platform {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The main window ends the run explicitly, whatever else is open.
    setQuitOnLastWindowClosed(false);
    FontSubstitutes::Install();
    // The window font of the designs is the default of every control: Qt
    // lays out an edit's text once in the default font before the edit's own
    // font arrives, and the desktop's font would be one more font to load.
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(DesignFont::PixelHeight(8));
    setFont(windowFont);
    setStyle(new DesignStyle);
    DialogKeyRouter::Install();
}

Application::~Application()
{
    DestroyForms();
}

void Application::SetTitle(const QString& title)
{
    setApplicationName(title);
}

QString Application::Title() const
{
    return applicationName();
}

std::vector<Form*> Application::Forms() const
{
    std::vector<Form*> windows;
    for (const OwnedForm& owned : forms_)
        windows.push_back(owned.window.get());
    return windows;
}

int Application::Run()
{
    if (Form* main = MainForm())
        main->Show();
    exec();
    DestroyForms();
    return 0;
}

void Application::Terminate()
{
    exit(0);
}

Application* Application::Instance()
{
    return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::Adopt(std::unique_ptr<Form> window, std::function<void()> forget)
{
    forms_.push_back({ std::move(window), std::move(forget) });
}

void Application::DestroyForms()
{
    for (OwnedForm& owned : forms_)
        owned.window->hide();
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.window.reset();
        owned.forget();
    }
}

} // namespace platform

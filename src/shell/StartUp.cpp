#include "shell/StartUp.h"

#include "accounts/Unit5.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "platform/Application.h"
#include "shell/Unit1.h"
#include "shell/Unit6.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

void StartUp::CreateWindows(platform::Application& application)
{
    application.SetTitle(QStringLiteral("Brelvo .Control"));
    // Read as the PNG it is: left to guess the format, Qt would load every
    // image plugin first. A scaled display also gets the icon drawn at twice
    // the size.
    const auto png = [](const QString& name) {
        QImageReader reader(name, "png");
        reader.setAutoDetectImageFormat(false);
        return QPixmap::fromImage(reader.read());
    };
    QIcon icon(png(QStringLiteral(":/shell/MAINICON.png")));
    if (application.devicePixelRatio() > 1)
        icon.addPixmap(png(QStringLiteral(":/shell/MAINICON@2x.png")));
    application.setWindowIcon(icon);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
}

int StartUp::Run(platform::Application& application)
{
    CreateWindows(application);
    return application.Run();
}

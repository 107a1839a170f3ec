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
    // image plugin first.
    QImageReader icon(QStringLiteral(":/shell/MAINICON.png"), "png");
    icon.setAutoDetectImageFormat(false);
    application.setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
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

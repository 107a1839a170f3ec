#include "shell/StartUp.h"

#include "accounts/Unit5.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "platform/Application.h"
#include "platform/HandlerGuard.h"
#include "platform/Picture.h"
#include "shell/Unit1.h"
#include "shell/Unit6.h"

#include <QIcon>
#include <QPixmap>

void StartUp::CreateWindows(platform::Application& application)
{
    application.SetTitle(QStringLiteral("Brelvo .Control"));
    // The icon is an uncompressed bitmap: a compressed picture would start a
    // decompressor for 48 x 48 pixels. A scaled display also gets the icon
    // drawn at twice the size.
    platform::Guarded([&application] {
        const QString iconFile = QStringLiteral(":/shell/MAINICON.bmp");
        QIcon icon(QPixmap::fromImage(platform::Picture::Load(iconFile)));
        if (application.devicePixelRatio() > 1)
            icon.addPixmap(QPixmap::fromImage(
                platform::Picture::Load(platform::Picture::LargeSource(iconFile))));
        application.setWindowIcon(icon);
    });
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

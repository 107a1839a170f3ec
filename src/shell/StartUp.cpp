#include "shell/StartUp.h"

#include "accounts/Unit5.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "platform/Application.h"
#include "shell/Unit1.h"
#include "shell/Unit6.h"

#include <QIcon>

void StartUp::CreateWindows(platform::Application& application)
{
    application.SetTitle(QStringLiteral("Brelvo .Control"));
    application.setWindowIcon(QIcon(QStringLiteral(":/shell/MAINICON.png")));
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

#include "platform/Application.h"
#include "shell/StartUp.h"

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    return StartUp::Run(application);
}

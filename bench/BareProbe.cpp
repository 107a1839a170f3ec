// The yardstick: a bare Qt program that shows one empty window.
#include "ShownProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    QWidget window;
    ShownProbe probe([&window]() -> QWidget* { return &window; });
    window.resize(283, 182);
    window.show();
    return application.exec();
}

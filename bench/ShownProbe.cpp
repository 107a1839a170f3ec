#include "ShownProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

ShownProbe::ShownProbe(WindowLookup window)
    : window_(std::move(window))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ShownProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (seen_ || event->type() != QEvent::Paint)
        return false;
    QWidget* window = window_();
    if (!window || watched != window)
        return false;
    seen_ = true;
    // Report after the painting has been flushed to the screen.
    QTimer::singleShot(0, window, [window] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        window->close();
    });
    return false;
}

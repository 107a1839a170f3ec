#include "ShownProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <sys/resource.h>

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
        // With the processor time spent so far, which a busy machine
        // disturbs far less than the time on the clock.
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const long long micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL
            + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        std::printf("shown %lld\n", micros);
        std::fflush(stdout);
        window->close();
    });
    return false;
}

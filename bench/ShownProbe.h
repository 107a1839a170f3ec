#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Watches for the first painting of a window; once that painting is done it
// prints "shown" and the processor time used so far in microseconds on
// standard output and closes the window, which ends the probe's run. The window is looked up on
// every event because it may not exist yet when the probe is installed.
class ShownProbe : public QObject {
    Q_OBJECT
public:
    using WindowLookup = std::function<QWidget*()>;
    explicit ShownProbe(WindowLookup window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowLookup window_;
    bool seen_ = false;
};

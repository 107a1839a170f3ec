#pragma once

#include <QString>
#include <functional>

namespace platform {

// The one application-wide error display. Every error that escapes a handler
// ends up here through ShowHandlerError: any mouse grab is released and an
// application-modal message box captioned with the application title shows
// the text, with the error's cause as its detail.
class ErrorDisplay {
public:
    // The text shown for a message: a "." is appended when the message is
    // not empty and its last character's code is above that of "." (46).
    static QString FormatText(const QString& message);

    using Presenter = std::function<void(const QString& text, const QString& detail)>;
    // Replaces the message box (tests record errors with it) and returns the
    // previous presenter; an empty presenter restores the message box.
    static Presenter SetPresenter(Presenter presenter);

    static void Show(const QString& message, const QString& detail = {});

private:
    static void ShowMessageBox(const QString& text, const QString& detail);
};

} // namespace platform

#pragma once

#include <QStringList>

// Records, in place of the application's message box, the text of every error that
// escapes a handler, so that tests can see what would have been shown.
namespace TestErrorSink {

// Messages in the order they escaped.
QStringList& Errors();

} // namespace TestErrorSink

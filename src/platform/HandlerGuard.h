#pragma once

#include <exception>
#include <utility>

namespace platform {

// Hands an error that escaped a handler to the application's error display.
// Never throws.
void ShowHandlerError(std::exception_ptr error) noexcept;

// Every entry point from Qt into the system's own code (event overrides,
// slots, creation handlers) runs its body inside Guarded, so that no
// exception ever unwinds through Qt's frames: the handler ends at the error,
// what it did stays done, and the error is shown.
template <class F>
void Guarded(F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        ShowHandlerError(std::current_exception());
    }
}

} // namespace platform

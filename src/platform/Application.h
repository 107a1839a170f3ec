#pragma once

#include "platform/Form.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The application object: title, icon, the windows it owns for the whole run
// and the message loop, which runs until the main window closes. The first
// window created is the main window.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The application's title: the caption of every error box. Set it
    // before any window exists.
    void SetTitle(const QString& title);
    QString Title() const;

    // Builds a window, stores it in reference and runs its creation handler
    // FormCreate, if it has one, right away. An error in the handler is shown
    // and ends only that handler.
    template <class T> void CreateForm(T*& reference);

    Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().window.get(); }
    // The windows in the order they were created.
    std::vector<Form*> Forms() const;

    // Shows the main window and runs the loop until the main window closes;
    // then hides and destroys every window. Returns the exit code, 0.
    int Run();
    // Ends the loop (the main window is closing).
    void Terminate();

    // The running Application, or null when the process runs a plain
    // QApplication (as some tests do).
    static Application* Instance();

private:
    struct OwnedForm {
        std::unique_ptr<Form> window;
        std::function<void()> forget; // clears the reference handed out
    };

    void Adopt(std::unique_ptr<Form> window, std::function<void()> forget);
    void DestroyForms();

    std::vector<OwnedForm> forms_;
};

template <class T> void Application::CreateForm(T*& reference)
{
    auto window = std::make_unique<T>();
    reference = window.get();
    Adopt(std::move(window), [&reference] { reference = nullptr; });
    if constexpr (requires(T & form, QObject * sender) { form.FormCreate(sender); }) {
        T* form = reference;
        Guarded([form] { form->FormCreate(form); });
    }
}

} // namespace platform

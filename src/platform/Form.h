#pragma once

#include <QFont>
#include <QWidget>

namespace platform {

// Base of every window of the system. A window exists once for the whole
// run; showing it never makes a second instance and closing any window but
// the main one only hides it.
//
// A window's constructor does `ui->setupUi(this); ApplyDesign();`.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Set by a button with a modal result when it clicks. A window shown
    // modelessly stays open.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // Applies what the design holds beyond Qt's own handling: the screen
    // position from the dynamic properties designLeft/designTop and the
    // design fonts, given in points, as pixel heights at 96 pixels per inch;
    // names the labelled controls after their labels for assistive technology.
    // Until the window is first shown, its edits keep their text out of their
    // text layout (see HoldEditText) and the window keeps the font the design
    // gave it apart (see HoldFont).
    void ApplyDesign();

    // Makes the window visible at its last position, raises and activates it.
    void Show();
    // The main window ends the application; any other window is hidden.
    void Close();

    // The window of the system that was activated last, if it still exists.
    static Form* LastActivated();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The first showing moves a window that would not fit on its screen at
    // its designed position (a scaled or small display) into the screen's
    // available area.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FocusFirstControl();
    void SizeLabelsToText();
    // An edit lays its text out in glyphs at every change of text or font,
    // and the first text in a font loads that font's glyphs and shaping
    // tables: work spent on a window that nobody sees yet. A
    // window built hidden therefore shows no text in its edits until it is
    // first shown (Qt's NoEcho mode, which lays out nothing); text(), the
    // value the handlers read and write, is the edit's text all along.
    void HoldEditText();
    void ReleaseEditText();
    // Every control made after the window's font lays out its (empty) text
    // in that font at once, which loads the font: for the designs' larger
    // window fonts, a font that no window shown at start-up uses. The font
    // the design gives the window before ApplyDesign is therefore held, and
    // the window shows the application's font, until it is first shown; a
    // font given to the window after ApplyDesign replaces the held one.
    void HoldFont();
    void ReleaseFont();

    int modalResult_ = 0;
    bool activatedBefore_ = false;
    bool placed_ = false;
    bool shownBefore_ = false;
    bool designApplied_ = false;
    bool fontHeld_ = false;
    QFont heldFont_;
};

} // namespace platform

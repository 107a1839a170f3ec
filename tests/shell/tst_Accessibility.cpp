/*
 * Builds every window through the real start-up sequence inside an EmptyServer, shows each one,
 * then walks the accessibility tree once from the application object into a flat list of nodes
 * with their parents. Every test reads that snapshot. Windows are the nodes whose parent wraps
 * qApp, controls are found by the QObject they wrap, and forms are found by their meta-object
 * class name. Roles, names and label relations are compared with the widgets' own captions, and
 * fixed counts pin the size of the tree. The logo test closes and reopens the About window, so it
 * changes visible state.
 */
#include "EmptyServer.h"
#include "platform/Application.h"
#include "platform/LabeledEdit.h"
#include "shell/StartUp.h"
#include "shell/Unit1.h"
#include "shell/Unit6.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace {

// One control of the accessibility tree with the interface it sits in.
struct Node {
    // Not owned: queryAccessibleInterface and child() hand out interfaces that Qt's accessibility
    // cache keeps.
    QAccessibleInterface* accessible;
    // Null only for the application's own node, so a window is any node whose parent wraps qApp.
    QAccessibleInterface* parent;
};

// Depth-first pre-order, so each parent is appended before its children and the list starts with
// the application. A child index that yields no interface is skipped.
void Walk(QAccessibleInterface* accessible, QAccessibleInterface* parent, QList<Node>& nodes)
{
    nodes.append(Node { accessible, parent });
    for (int i = 0; i < accessible->childCount(); ++i)
        if (QAccessibleInterface* child = accessible->child(i))
            Walk(child, accessible, nodes);
}

// Roles that must carry a name; the expected count in noEditComboBoxOrButtonIsUnnamed depends on
// exactly these three.
bool Named(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::ComboBox
        || role == QAccessible::PushButton;
}

QString Name(QAccessibleInterface* accessible)
{
    return accessible->text(QAccessible::Name);
}

// relations() with the Label mask returns (interface, relation) pairs. Only each pair's wrapped
// object is kept, so callers can compare against QLabel pointers.
QList<QObject*> LabelsOf(QAccessibleInterface* accessible)
{
    QList<QObject*> labels;
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
        labels << label->object();
    return labels;
}

} // namespace

// The six windows as assistive technology reads them: the accessibility tree
// from the application down, headless, after the real start-up sequence.
class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    // The server must exist before the windows are created, so start-up sees the empty directory
    // as the executable's and its errors are recorded. The walk waits until every form is exposed.
    void initTestCase()
    {
        // Kept in an optional, so the override and the recording presenter last from here to
        // cleanupTestCase.
        server.emplace();
        QVERIFY(server->IsValid());
        StartUp::CreateWindows(*platform::Application::Instance());
        for (platform::Form* form : platform::Application::Instance()->Forms()) {
            form->Show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
        // The snapshot is taken once; controls created later have no node, and InTree returns null
        // for them.
        Walk(QAccessible::queryAccessibleInterface(qApp), nullptr, tree);
    }
    // Destroying the server puts back the previous error presenter.
    void cleanupTestCase() { server.reset(); }

    // Each window node must have the Window role and carry its window title as its name.
    void everyWindowIsAWindowNamedByItsCaption()
    {
        QList<QObject*> windows;
        for (const Node& node : tree)
            if (node.parent && node.parent->object() == qApp) {
                windows << node.accessible->object();
                QCOMPARE(node.accessible->role(), QAccessible::Window);
                QCOMPARE(Name(node.accessible),
                    static_cast<QWidget*>(node.accessible->object())->windowTitle());
            }
        // This second pass catches forms that have no window node at all, which the first loop
        // cannot notice.
        for (platform::Form* form : platform::Application::Instance()->Forms())
            QVERIFY2(windows.contains(form), qPrintable(form->objectName()));
    }

    void noEditComboBoxOrButtonIsUnnamed()
    {
        int controls = 0;
        for (const Node& node : tree) {
            if (!Named(node.accessible->role()))
                continue;
            ++controls;
            // Trimmed, so a name made only of blanks counts as unnamed; the object name in the
            // message identifies the failing control.
            QVERIFY2(!Name(node.accessible).trimmed().isEmpty(),
                qPrintable(node.accessible->object()->objectName()));
        }
        // 33 edits, 6 combo boxes with their text parts, 14 buttons and the
        // logo.
        QCOMPARE(controls, 33 + 6 * 2 + 14 + 1);
    }

    // Every edit and combo box, with the label it is announced by (none for
    // the account fields that show what they hold as their first text) and
    // the name it gets: the label's text as the design has it, less the
    // blank some captions end in. The labelled edits of the Advanced
    // Configuration window are checked against their own labels below.
    void controlsAreNamedAfterTheirLabels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        // Columns: window class, control object name, caption label object name (empty if none),
        // expected name.
        const QList<QStringList> rows {
            { "TForm2", "Name_Edit", "Label1", "Name" },
            { "TForm2", "LogPort", "Label2", "Login Port" },
            { "TForm2", "RelPort", "Label3", "Realm Port" },
            { "TForm2", "IP_Add", "Label4", "I.P Address" },
            { "TForm2", "Ply_Max", "Label5", "Players" },
            { "TForm2", "MOTD_Edit", "Label6", "Welcome To The Server Note" },
            { "TForm2", "Typ_Sel", "Label7", "Type Selection" },
            { "TForm3", "PCL", "Label2", "Packet Cmpression" },
            { "TForm3", "PDS", "Label3", "Patch Download Speed" },
            { "TForm4", "Edit1", "Label1", "Banned IP Address" },
            { "TForm5", "AccNo", "AccNoTxt", "Account Number" },
            { "TForm5", "GM", "Label2", "GM Level" },
            { "TForm5", "AccountName", "", "Account Name" },
            { "TForm5", "Password", "", "Password" },
            { "TForm5", "Email", "", "E-Mail Address" },
            { "TForm5", "Days", "", "Days" },
            { "TForm5", "Hours", "", "Hours" },
            { "TForm5", "Mins", "", "Mins" },
        };
        // The row tag joins class and control, for example "TForm2.Name_Edit".
        for (const QStringList& row : rows)
            QTest::newRow(qPrintable(row[0] + u'.' + row[1]))
                << row[0] << row[1] << row[2] << row[3];
    }
    void controlsAreNamedAfterTheirLabels()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QWidget* form = Window(window);
        QVERIFY(form);
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        // The control must have a node in the snapshot, not merely an interface that could be
        // created on demand.
        QAccessibleInterface* accessible = InTree(widget);
        QVERIFY(accessible);
        QCOMPARE(Name(accessible), name);
        // An empty label column means there is no caption to compare; only the name is checked.
        if (!label.isEmpty()) {
            auto* caption = form->findChild<QLabel*>(label);
            QVERIFY(caption);
            // The trimmed caption must equal the name, so a caption ending in a blank still
            // matches a name without it.
            QCOMPARE(caption->text().trimmed(), name);
            QVERIFY(LabelsOf(accessible).contains(caption));
        }
        // An editable combo box's text part is a node of its own and must be announced under the
        // same name.
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            QAccessibleInterface* text = InTree(box->lineEdit());
            QVERIFY(text);
            QCOMPARE(Name(text), name);
        }
    }

    void labelledEditsAreNamedAfterTheirOwnLabel()
    {
        const QList<platform::LabeledEdit*> edits
            = Window(QStringLiteral("TForm3"))->findChildren<platform::LabeledEdit*>();
        // 21 labelled edits, matching the 21 added to the 18 table rows in
        // everyEditAndComboBoxIsChecked.
        QCOMPARE(edits.size(), 17 + 4);
        for (platform::LabeledEdit* edit : edits) {
            QAccessibleInterface* accessible = InTree(edit);
            QVERIFY(accessible);
            QCOMPARE(Name(accessible), edit->Label()->text().trimmed());
            // A group box labels its controls as well.
            QVERIFY(LabelsOf(accessible).contains(edit->Label()));
        }
        // Captions that end in a blank are announced without it.
        const auto named = [this](const char* control) {
            // Looks the control up again in the snapshot on each call.
            return Name(InTree(
                Window(QStringLiteral("TForm3"))->findChild<QWidget*>(QLatin1String(control))));
        };
        // The expected names keep the captions' spelling letter for letter; only the trailing
        // blank is dropped.
        QCOMPARE(named("Creature"), QStringLiteral("Cretures"));
        QCOMPARE(named("Char_Temp"), QStringLiteral("Char Template"));
        QCOMPARE(named("Acc"), QStringLiteral("Acounts"));
    }

    void everyEditAndComboBoxIsChecked()
    {
        // The rows above and the labelled edits cover every edit and combo box
        // in the tree; a text part of a combo box goes with its box.
        int edits = 0;
        // A line edit whose parent is a combo box belongs to that box and is not counted again.
        for (const Node& node : tree) {
            const QAccessible::Role role = node.accessible->role();
            if (role == QAccessible::ComboBox
                || (role == QAccessible::EditableText
                    && node.parent->role() != QAccessible::ComboBox))
                ++edits;
        }
        // 18 rows of the data table plus the 21 labelled edits.
        QCOMPARE(edits, 18 + 21);
    }

    void logoIsAButtonThatOpensAbout()
    {
        // initTestCase showed every form, so the About window is closed first; its visibility
        // afterwards shows the press opened it.
        Form6->Close();
        QAccessibleInterface* logo = InTree(Form1->findChild<QWidget*>(QStringLiteral("Image1")));
        QVERIFY(logo);
        QCOMPARE(logo->role(), QAccessible::Button);
        QCOMPARE(Name(logo), QStringLiteral("About Brelvo Control"));
        // The logo takes no keyboard focus; the press action is how assistive technology reaches
        // it.
        QVERIFY(!logo->state().focusable);
        QAccessibleActionInterface* actions = logo->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(Form6->isVisible());
        // Opening About must show no error through the server's recording presenter.
        QVERIFY(server->errors.isEmpty());
        // The About window's icon only shows: a graphic, not a button.
        QAccessibleInterface* icon = InTree(Form6->findChild<QWidget*>(QStringLiteral("Image1")));
        QVERIFY(icon);
        QCOMPARE(icon->role(), QAccessible::Graphic);
    }

private:
    // Compares with the class name, for example "TForm3", not the object name; returns null when
    // no form matches.
    QWidget* Window(const QString& className) const
    {
        for (platform::Form* form : platform::Application::Instance()->Forms())
            if (className == QLatin1String(form->metaObject()->className()))
                return form;
        return nullptr;
    }
    // Linear search of the snapshot by wrapped object; null when the object had no node when the
    // tree was walked.
    QAccessibleInterface* InTree(QObject* object) const
    {
        for (const Node& node : tree)
            if (node.accessible->object() == object)
                return node.accessible;
        return nullptr;
    }

    std::optional<EmptyServer> server;
    QList<Node> tree;
};

int main(int argc, char** argv)
{
    // Created before the test object and alive for the whole run, so
    // platform::Application::Instance() resolves in every slot.
    platform::Application app(argc, argv);
    tst_Accessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Accessibility.moc"

// The accessibility helper as the client starts (main() reads its options on a short-lived plain application
// object and only then makes the widget application; the helper has to end up on the second one), and the
// roles it gives controls whose Qt class reads as something else.
#include "LogCapture.h"

#include "ui_base/widget/AccessibilityHelper.h"
#include "ui_base/widget/CBaseTabWidget.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

testsupport::LogCapture* g_log = nullptr;

QString NameOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QAccessibleInterface* Iface(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class tst_AccessibilityHelper : public QObject
{
    Q_OBJECT

private slots:
    // Icon-only controls are named and buttons built without focus join the Tab chain: both come from the
    // helper alone, so both fail when it sits on the plain application object that was gone before.
    void widgetsOfTheRealApplicationAreNamedAndReachable()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        edit->setPlaceholderText(QStringLiteral("Mobile number"));
        auto* icon = new QPushButton(&window);
        icon->setToolTip(QStringLiteral("Show password"));
        icon->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit);
        layout->addWidget(icon);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTRY_COMPARE(NameOf(icon), QStringLiteral("Show password"));
        QCOMPARE(NameOf(edit), QStringLiteral("Mobile number"));
        QVERIFY(icon->focusPolicy() & Qt::TabFocus);
    }

    // The Password / SMS code switch is a list of page tabs whose selected one is exposed, and pressing a tab
    // (as a screen reader does) selects it.
    void tabsReadAsPageTabs()
    {
        CBaseTabWidget tabs;
        tabs.SetAutoSwitch(true);
        tabs.AddTab(QStringLiteral("password"), QStringLiteral("Password"));
        tabs.AddTab(QStringLiteral("sms"), QStringLiteral("SMS code"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QAccessibleInterface* password = Iface(tabs.TabButton(QStringLiteral("password")));
        QAccessibleInterface* sms = Iface(tabs.TabButton(QStringLiteral("sms")));
        QCOMPARE(Iface(&tabs)->role(), QAccessible::PageTabList);
        QCOMPARE(password->role(), QAccessible::PageTab);
        QCOMPARE(sms->text(QAccessible::Name), QStringLiteral("SMS code"));
        QVERIFY(password->state().selected);
        QVERIFY(!sms->state().selected);
        QVERIFY(!sms->state().checkable);
        sms->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(sms->state().selected);
        QVERIFY(!password->state().selected);
    }

    // A list's arrow is a button that opens the list, expanded while it is open, not a check box.
    void listArrowReadsAsDropDownButton()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new EditorComboBox(&window);
        box->AddItem(QStringLiteral("+44 7700900123"), QStringLiteral("+44 7700900123"));
        layout->addWidget(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* arrow = box->findChild<zvPushButton*>(QStringLiteral("DropDownArrowBtn"));
        QVERIFY(arrow);
        QAccessibleInterface* iface = Iface(arrow);
        QCOMPARE(iface->role(), QAccessible::ButtonDropDown);
        QVERIFY(!iface->state().checkable);
        QVERIFY(iface->state().expandable);
        QVERIFY(!iface->state().expanded);
        arrow->click();
        QTRY_VERIFY(box->IsDropDownVisible());
        QVERIFY(iface->state().expanded);
        box->HideDropDown();
    }

    // A frameless window of a plain widget class reads as a window or dialog, not as a filler, named by its
    // title or, without one, by the title it shows; text shown inside an edit (a domain suffix) describes it.
    void windowsAndSuffixes()
    {
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setWindowTitle(QStringLiteral("Sign in"));
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new LineEdit(&window);
        edit->setPlaceholderText(QStringLiteral("Domain name"));
        auto* suffix = new zvLabel(edit, QStringLiteral("Suffix"));
        suffix->setText(QStringLiteral(".corvane.local"));
        edit->AddWidget(suffix);
        layout->addWidget(edit);
        QWidget dialog(&window, Qt::Dialog | Qt::FramelessWindowHint);
        auto* title = new zvLabel(&dialog, QStringLiteral("TitleLbl"));
        title->setText(QStringLiteral("Set password"));
        window.show();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(Iface(&window)->role(), QAccessible::Window);
        QCOMPARE(Iface(&window)->text(QAccessible::Name), QStringLiteral("Sign in"));
        QCOMPARE(Iface(&dialog)->role(), QAccessible::Dialog);
        QTRY_COMPARE(NameOf(&dialog), QStringLiteral("Set password"));
        QTRY_COMPARE(NameOf(edit), QStringLiteral("Domain name"));
        QCOMPARE(Iface(edit)->text(QAccessible::Description), QStringLiteral(".corvane.local"));
    }

    // Tab reads a field as it stands: a box set into its left end (a calling code) before what is typed, a
    // button at its right end after.
    void controlsInsideAFieldInReadingOrder()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new LineEdit(&window);
        field->setMinimumWidth(300);
        auto* code = new EditorComboBox(field);
        code->setFocusPolicy(Qt::NoFocus);
        code->SetEditable(false);
        field->SetLeftWidget(code);
        auto* clear = new zvPushButton(field);
        clear->setToolTip(QStringLiteral("Clear"));
        field->AddWidget(clear);
        layout->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(code->focusPolicy() & Qt::TabFocus);
        AccessibilityHelper::SortTabOrder(&window);
        QCOMPARE(code->Editor()->nextInFocusChain(), field);
        QWidget* after = field->nextInFocusChain();
        while (after && !(after->focusPolicy() & Qt::TabFocus))
            after = after->nextInFocusChain();
        QCOMPARE(after, clear);
    }

    // One line says where the helper went and which application object it passed over.
    void installLogNamesThePassedOverObject()
    {
        QTRY_VERIFY(!g_log->Lines().filter(QStringLiteral("Accessibility helper installed")).isEmpty());
        const QStringList lines = g_log->Lines().filter(QStringLiteral("Accessibility helper installed"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("passed over[QCoreApplication]")), qPrintable(lines.first()));
    }
};

int main(int argc, char* argv[])
{
    testsupport::LogCapture log;
    g_log = &log;
    {
        // As the client's main() parses its options.
        QCoreApplication parsing(argc, argv);
    }
    QApplication app(argc, argv);
    tst_AccessibilityHelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibilityhelper.moc"

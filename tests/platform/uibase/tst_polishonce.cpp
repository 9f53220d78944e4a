/*
 * Checks that widgets built under a window not yet shown are polished exactly once, when the
 * window shows, and still take the sizes their properties and side widgets call for.
 * CountingStyle, installed for the whole application with kSheet, counts polish calls per widget.
 * Each data row is a builder returning a Built: the test expects a count of 0 for each watched
 * widget before show and 1 after, then runs the row's check. Two more tests cover a side widget
 * added to a field already shown and a combo box drop-down made only when first needed.
 */
#include "ui_base/widget/CBaseTabWidget.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/IconTextButton.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvPushButton.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QProxyStyle>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

// Counts the style's polish of each widget; the style sheet's polish goes through it too.
class CountingStyle : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    void polish(QWidget* widget) override
    {
        // Counts are keyed by widget pointer and cleared before each row.
        ++counts[widget];
        QProxyStyle::polish(widget);
    }
    QHash<const QWidget*, int> counts;
};

// The three rules give the checks their numbers: side buttons exactly 70 wide, a "wide" button at
// least 150, a selected button at least 120.
const char kSheet[] = "#SideBtn { min-width: 70px; max-width: 70px; }"
                      "IconTextButton[state=\"wide\"] { min-width: 150px; }"
                      "QPushButton[selected=\"true\"] { min-width: 120px; }";

// A page made the way the login pages are: children under a parent that is not shown yet, properties set as
// they are built. `check` runs once the window is shown.
struct Built
{
    QWidget* window = nullptr;
    QList<QWidget*> watched;
    // Sizes only settle once the window is shown and polished, so the checks wait for that.
    std::function<void()> check;
};

using Builder = Built (*)();

} // namespace

// Registered so the function pointer can be a QtTest data column.
Q_DECLARE_METATYPE(Builder)

// Widgets made under a window that is not shown yet are polished once, when the window shows, and still take
// the sizes and looks their properties and side widgets ask for.
class tst_PolishOnce : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void polishedOnceWhenShown_data();
    void polishedOnceWhenShown();
    void sideWidgetAddedToAShownField();
    void dropDownMadeWhenFirstNeeded();

private:
    CountingStyle* m_pStyle = nullptr;
};

void tst_PolishOnce::initTestCase()
{
    m_pStyle = new CountingStyle;
    // QApplication takes ownership of the style.
    QApplication::setStyle(m_pStyle);
    qApp->setStyleSheet(QString::fromLatin1(kSheet));
}

void tst_PolishOnce::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
}

void tst_PolishOnce::polishedOnceWhenShown_data()
{
    QTest::addColumn<Builder>("build");

    // Captureless lambdas convert to plain function pointers, hence the cast to Builder.
    QTest::newRow("field with side widgets") << static_cast<Builder>([]() {
        Built b;
        b.window = new QWidget;
        auto* layout = new QVBoxLayout(b.window);
        auto* edit = new LineEdit(b.window, QStringLiteral("Field"));
        layout->addWidget(edit);
        auto* right = new zvPushButton(edit, QStringLiteral("SideBtn"));
        edit->AddWidget(right);
        auto* left = new QWidget(b.window);
        left->setFixedWidth(40);
        edit->SetLeftWidget(left);
        // The side boxes made by AddWidget and SetLeftWidget are watched as well as the field and
        // button.
        b.watched = {edit, right, edit->RightBox(), edit->LeftBox()};
        b.check = [edit, right, left]() {
            // The right text margin equals the side box width, at least the 70 from the #SideBtn
            // rule, so text does not run under the button.
            QCOMPARE(edit->textMargins().right(), edit->RightBox()->width());
            QVERIFY(edit->RightBox()->width() >= 70);
            QCOMPARE(edit->textMargins().left(), 40);
            QVERIFY(right->isVisible());
            QVERIFY(left->isVisible());
            // QRect::right is width minus 1, so the box sits flush with the field's right edge.
            QCOMPARE(edit->RightBox()->geometry().right(), edit->width() - 1);
        };
        return b;
    });
    QTest::newRow("icon-text button with a state") << static_cast<Builder>([]() {
        Built b;
        b.window = new QWidget;
        auto* layout = new QVBoxLayout(b.window);
        auto* button = new IconTextButton(b.window, IconTextButton::LeftToRight, QStringLiteral("Join"));
        button->setText(QStringLiteral("Join"));
        // State and enabled change before the window shows; that must not cost an extra polish.
        button->setProperty("state", QStringLiteral("wide"));
        button->setEnabled(false);
        layout->addWidget(button, 0, Qt::AlignLeft);
        b.watched = {button};
        b.check = [button]() { QVERIFY(button->minimumWidth() >= 150); };
        return b;
    });
    QTest::newRow("tabs with a current tab") << static_cast<Builder>([]() {
        Built b;
        b.window = new QWidget;
        auto* layout = new QVBoxLayout(b.window);
        auto* tabs = new CBaseTabWidget(b.window, QStringLiteral("Tabs"));
        tabs->AddTab(QStringLiteral("A"), QStringLiteral("First"));
        tabs->AddTab(QStringLiteral("B"), QStringLiteral("Second"));
        tabs->SetCurrentAction(QStringLiteral("B"));
        layout->addWidget(tabs);
        b.watched = {tabs->TabButton(QStringLiteral("A")), tabs->TabButton(QStringLiteral("B"))};
        b.check = [tabs]() {
            // Only the current tab's button takes the 120 from the selected rule.
            QVERIFY(tabs->TabButton(QStringLiteral("B"))->minimumWidth() >= 120);
            QVERIFY(tabs->TabButton(QStringLiteral("A"))->minimumWidth() < 120);
        };
        return b;
    });
}

void tst_PolishOnce::polishedOnceWhenShown()
{
    QFETCH(Builder, build);
    m_pStyle->counts.clear();
    Built built = build();
    // Deletes the window and its children when the row ends, also when a check fails early.
    QScopedPointer<QWidget> window(built.window);
    for (const QWidget* w : qAsConst(built.watched)) {
        QVERIFY(w);
        // value returns 0 for a widget never polished.
        QCOMPARE(m_pStyle->counts.value(w), 0);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    for (const QWidget* w : qAsConst(built.watched))
        QCOMPARE(m_pStyle->counts.value(w), 1);
    built.check();
}

// Once the field is shown a new side widget is laid out at once, and a property change restyles again.
void tst_PolishOnce::sideWidgetAddedToAShownField()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new LineEdit(&window);
    layout->addWidget(edit);
    auto* tabs = new CBaseTabWidget(&window, QStringLiteral("Tabs"));
    tabs->AddTab(QStringLiteral("A"), QStringLiteral("First"));
    tabs->AddTab(QStringLiteral("B"), QStringLiteral("Second"));
    tabs->SetCurrentAction(QStringLiteral("A"));
    layout->addWidget(tabs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With no side widget the margin is 0 and the box hidden.
    QCOMPARE(edit->textMargins().right(), 0);
    QVERIFY(!edit->RightBox()->isVisible());

    edit->AddWidget(new zvPushButton(edit, QStringLiteral("SideBtn")));
    QVERIFY(edit->RightBox()->isVisible());
    // The margin is right at once, without processing events.
    QVERIFY(edit->textMargins().right() >= 70);

    // Changing the current tab restyles both buttons at once.
    tabs->SetCurrentAction(QStringLiteral("B"));
    QVERIFY(tabs->TabButton(QStringLiteral("B"))->minimumWidth() >= 120);
    QVERIFY(tabs->TabButton(QStringLiteral("A"))->minimumWidth() < 120);
}

// A box shown and filled keeps no list until one is needed; the list then has what was set up before.
void tst_PolishOnce::dropDownMadeWhenFirstNeeded()
{
    // Counts drop-down lists among top-level widgets; the count taken first is the baseline, as
    // lists may exist already.
    auto lists = []() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<ComboDropDownList*>(w) ? 1 : 0;
        return n;
    };
    const int before = lists();
    QWidget window;
    auto* box = new EditorComboBox(&window, QStringLiteral("AccountEdit"));
    box->SetDropDownName(QStringLiteral("AccountNameEditDropDownFrame"));
    box->SetClearAllText(QStringLiteral("ui_base.Clear all history"));
    box->SetItemsDeletable(true);
    box->SetItems({{"+86 13800000000", "+86 13800000000"}, {"+44 7700900123", "+44 7700900123"}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setText(QStringLiteral("138"));
    // Showing the box, filling it and typing make no list.
    QCOMPARE(lists(), before);
    QVERIFY(!box->IsDropDownVisible());

    box->ShowDropDown();
    QVERIFY(box->IsDropDownVisible());
    QCOMPARE(lists(), before + 1);
    // The first show makes the list with the name, rows and clear-all button set up earlier.
    QCOMPARE(box->DropDown()->objectName(), QStringLiteral("AccountNameEditDropDownFrame"));
    QCOMPARE(box->DropDown()->RowCount(), 2);
    auto* clearAll = box->DropDown()->findChild<QPushButton*>(QStringLiteral("ClearAllBtn"));
    QVERIFY(clearAll && clearAll->isVisible());
    box->HideDropDown();
    // Taken before the box is deleted; the list goes with the box, possibly deferred, hence QTRY.
    QPointer<ComboDropDownList> list = box->DropDown();
    delete box;
    QTRY_VERIFY(!list);
}

QTEST_MAIN(tst_PolishOnce)
#include "tst_polishonce.moc"

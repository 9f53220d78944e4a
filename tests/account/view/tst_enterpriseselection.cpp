/*
 * Tests the enterprise-selection views, both the full-page list and the switcher pop, using a test
 * environment whose SDK records calls and returns payloads set in advance. Rows come from
 * LoginUserInfo values, which are either set on the page directly or published for the pop through
 * the engine's account list. The tests read each row's badge, labels and style, lay the rows out
 * under the shipped style sheet in five languages, and check what a click sends to SetEnterprise.
 * They also check when the pop closes and how it caps its height. cleanup clears the application
 * style sheet before tearing down the environment, because one test applies it to the whole
 * application.
 */
#include "LayoutCheck.h"
#include "PageTestEnv.h"

#include "ui_base/style/ColorScheme.h"
#include "view/AccountListItemBtn.h"
#include "view/AccountSelectionWidget.h"
#include "view/EnterpriseSelectionPopWidget.h"

#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvCheckBox.h"
#include "ui_base/widget/zvLabel.h"

#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>

using vorn::grand_account::LoginUserInfo;

namespace {
// The account number is the id with a 9 in front, so Identity("a1", ...) shows 9a1; status 1 is a
// usable identity, and 0 one whose click only raises a toast.
LoginUserInfo Identity(const char* id, const char* party, int status, bool first = false, bool last = false)
{
    LoginUserInfo info;
    info.accountId = id;
    info.partyName = party;
    info.account = std::string("9") + id;
    info.status = status;
    info.isFirstLogin = first;
    info.isLastLogin = last;
    return info;
}
} // namespace

class tst_EnterpriseSelection : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env.SetUp(); }
    void cleanup()
    {
        // The style sheet lives on the whole application, so without this it would carry over into
        // the next test.
        qApp->setStyleSheet(QString());
        m_env.TearDown();
    }

    void badges_data();
    void badges();
    void badgeShowsWholeAndNameElides_data();
    void badgeShowsWholeAndNameElides();
    void choosingUsableIdentitySetsEnterprise();
    void choosingUnusableIdentityToasts();
    void emptyListKeepsButtons();
    void popClosesForCurrentEnterprise();
    void popHeightIsCapped();
    void popClosesOnLogoutAndHide();
    void windowManagerCreatesPop();

private:
    PageTestEnv m_env;
};

void tst_EnterpriseSelection::badges_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("style");
    // A first login gives the New badge in the FirstLogin style, a last login gives Last sign-in
    // in the LastLogin style, and when both flags are set the last-login badge wins.
    QTest::newRow("none") << false << false << "" << "";
    QTest::newRow("first") << true << false << "New" << "FirstLogin";
    QTest::newRow("last") << false << true << "Last sign-in" << "LastLogin";
    QTest::newRow("both") << true << true << "Last sign-in" << "LastLogin";
}

void tst_EnterpriseSelection::badges()
{
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(QString, badge);
    QFETCH(QString, style);
    AccountSelectionWidget page;
    page.SetAccountList({Identity("a1", "Acme", 1, first, last)});
    QCOMPARE(page.ItemButtons().size(), 1);
    AccountListItemBtn* item = page.ItemButtons().first();
    QCOMPARE(item->BadgeText(), badge);
    // Any badge gives the row the High style; a row without a badge has no style property, which
    // reads as an empty string.
    QCOMPARE(item->property("style").toString(), badge.isEmpty() ? QString() : QStringLiteral("High"));
    QCOMPARE(item->findChild<zvLabel*>(QStringLiteral("RightTopLbl"))->property("style").toString(), style);
    QCOMPARE(item->findChild<zvLabel*>(QStringLiteral("Name"))->text(), QStringLiteral("Acme"));
    QCOMPARE(item->findChild<zvLabel*>(QStringLiteral("Num"))->text(), QStringLiteral("9a1"));
}

void tst_EnterpriseSelection::badgeShowsWholeAndNameElides_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("pop");
    // Ten rows: each language once for the pop and once for the page.
    for (const char* lang : {"en", "zh_CN", "fr", "pt", "it"}) {
        QTest::addRow("%s, switcher pop", lang) << lang << true;
        QTest::addRow("%s, selection page", lang) << lang << false;
    }
}

// Laid out as the client shows them: the switcher pop in its 380 px pop-up window, the selection page in the
// home window's 360 px form column.
void tst_EnterpriseSelection::badgeShowsWholeAndNameElides()
{
    QFETCH(QString, lang);
    QFETCH(bool, pop);
    QVERIFY(DefaultStyleSheet::Apply(*qApp));
    zvTranslateMgr::GetInstance()->SetCurLang(lang);
    // Comparing CurLang stops the row here if the switch did not take, instead of checking texts
    // in the wrong language.
    QCOMPARE(zvTranslateMgr::GetInstance()->CurLang(), lang);
    const char* longName = "Northern Lights Industrial Manufacturing and Logistics Cooperative";
    // The long name shares its row with the last-login badge, so the name has to elide beside that
    // badge, while the short name carries the New badge.
    const QList<LoginUserInfo> identities = {Identity("a1", longName, 1, false, true),
                                             Identity("b2", "Bluefin", 1, true, false)};

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<AccountListItemBtn*> items;
    if (pop) {
        vorn::grand_account::LoginUserInfos infos;
        // The pop reads its rows from the engine's account list, so the identities go through
        // UpdateAccountList before RefreshContent.
        infos.accountInfos = identities.toVector().toStdVector();
        PageTestEnv::Engine()->UpdateAccountList(infos);
        auto* content = new EnterpriseSelectionPopWidget(&window);
        layout->addWidget(content);
        content->RefreshContent();
        // A fixed width plus adjustSize lets the pop pick its own height at 380 px; the page
        // instead gets a fixed 360 by 480 area.
        window.setFixedWidth(380);
        window.adjustSize();
        items = content->ItemButtons();
    } else {
        auto* page = new AccountSelectionWidget(&window);
        layout->addWidget(page);
        page->SetAccountList(identities);
        window.resize(360, 480);
        items = page->ItemButtons();
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(items.size(), 2);

    for (AccountListItemBtn* item : qAsConst(items)) {
        auto* badge = item->findChild<zvLabel*>(QStringLiteral("RightTopLbl"));
        auto* name = item->findChild<zvLabel*>(QStringLiteral("Name"));
        // QTRY waits for the show and layout events that make the badge visible.
        QTRY_VERIFY(badge->isVisible());
        // The badge gets at least its size hint in both directions, so its text shows whole; the
        // name must end left of the badge, which makes the name the part that gives way.
        QVERIFY2(badge->width() >= badge->sizeHint().width() && badge->height() >= badge->sizeHint().height(),
                 qPrintable(QStringLiteral("badge \"%1\" has %2x%3, needs %4x%5")
                                .arg(badge->text()).arg(badge->width()).arg(badge->height())
                                .arg(badge->sizeHint().width()).arg(badge->sizeHint().height())));
        // The badge also has to sit inside the row's contents rectangle.
        QVERIFY(item->contentsRect().contains(badge->geometry()));
        QVERIFY(name->geometry().right() < badge->geometry().left());
        // Each badge in its own colour from the style sheet.
        const QColor colour = badge->palette().color(QPalette::WindowText);
        // A LastLogin badge takes the scheme's link colour and any other badge the success colour,
        // which shows the style sheet actually reached the label's palette.
        QCOMPARE(colour, ColorScheme::Color(badge->property("style").toString() == QLatin1String("LastLogin") ? "link" : "success"));
        // Any clipped text or overlapping siblings inside the row fail the check, with the
        // offenders listed.
        const QStringList clipped = testsupport::ClippedTexts(item) + testsupport::OverlappingSiblings(item);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }
    auto* longRow = items.first()->findChild<zvLabel*>(QStringLiteral("Name"));
    // The long name ends in a horizontal ellipsis character and keeps its full text in the
    // tooltip.
    QVERIFY(longRow->text().endsWith(QChar(0x2026)));
    QCOMPARE(longRow->toolTip(), QString::fromLatin1(longName));
}

void tst_EnterpriseSelection::choosingUsableIdentitySetsEnterprise()
{
    AccountSelectionWidget page;
    page.SetAccountList({Identity("a1", "Acme", 1), Identity("b2", "Beta", 1)});
    // The checked no-more-remind box reaches SetEnterprise as its second argument, true, with the
    // clicked row's id, b2, as the first.
    page.findChild<zvCheckBox*>(QStringLiteral("NoMoreRemindCheckBox"))->setChecked(true);
    page.ItemButtons().at(1)->click();
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("SetEnterprise")), 1);
    const QVariantList args = m_env.Sdk().LastArgs(QStringLiteral("SetEnterprise"));
    QCOMPARE(args.at(0).value<std::string>(), std::string("b2"));
    QCOMPARE(args.at(1).toBool(), true);
}

void tst_EnterpriseSelection::choosingUnusableIdentityToasts()
{
    AccountSelectionWidget page;
    page.SetAccountList({Identity("a1", "Acme", 0)});
    page.ItemButtons().first()->click();
    // Status 0 raises toast 131078; the short wait gives a queued SetEnterprise call the chance to
    // arrive, and none may.
    QCOMPARE(PageTestEnv::ToastCodes(), QList<int>{131078});
    QTest::qWait(20);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("SetEnterprise")), 0);
}

void tst_EnterpriseSelection::emptyListKeepsButtons()
{
    AccountSelectionWidget page;
    page.SetAccountList({Identity("a1", "Acme", 1), Identity("b2", "Beta", 1)});
    // The page ignores an empty list and keeps its two rows, whereas the pop, rebuilt from an
    // empty engine list, has no rows.
    page.SetAccountList({});
    QCOMPARE(page.ItemButtons().size(), 2);

    EnterpriseSelectionPopWidget pop;
    PageTestEnv::Engine()->UpdateAccountList({});
    pop.RefreshList();
    QVERIFY(pop.ItemButtons().isEmpty());
}

void tst_EnterpriseSelection::popClosesForCurrentEnterprise()
{
    vorn::grand_account::LoginUserInfos infos;
    infos.accountInfos = {Identity("a1", "Acme", 1), Identity("b2", "Beta", 1)};
    PageTestEnv::Engine()->UpdateAccountList(infos);
    // Makes a1 the current login, so the pop can tell which row is the enterprise already in use.
    m_env.Sdk().SetPayload(QStringLiteral("GetCurrentLoginInfo"), QVariant::fromValue(Identity("a1", "Acme", 1)));
    AccountAbilityHelper::GetInstance()->UpdateCurrentLoginInfo();
    QCOMPARE(AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo().accountId, std::string("a1"));

    EnterpriseSelectionPopWidget pop;
    pop.RefreshContent();
    QCOMPARE(pop.ItemButtons().size(), 2);
    QSignalSpy close(&pop, &CPopContentWidget::SignalClosePopWindow);
    // Clicking the current enterprise only closes the pop and sends nothing; clicking the other
    // row sends SetEnterprise with false as its second argument.
    pop.ItemButtons().at(0)->click();
    QCOMPARE(close.count(), 1);
    QTest::qWait(20);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("SetEnterprise")), 0);

    pop.ItemButtons().at(1)->click();
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("SetEnterprise")), 1);
    QCOMPARE(m_env.Sdk().LastArgs(QStringLiteral("SetEnterprise")).at(1).toBool(), false);
}

void tst_EnterpriseSelection::popHeightIsCapped()
{
    vorn::grand_account::LoginUserInfos infos;
    for (int i = 0; i < 12; ++i)
        infos.accountInfos.push_back(Identity(QByteArray::number(i).constData(), "Enterprise", 1));
    PageTestEnv::Engine()->UpdateAccountList(infos);
    EnterpriseSelectionPopWidget pop;
    pop.RefreshList();
    QSignalSpy height(&pop, &CPopContentWidget::SignalContentHeightChange);
    pop.UpdateHeight();
    // With twelve rows the suggested height is capped at 336 and announced once by the height
    // signal; the scroll area gets 312 of it, leaving 24 for the rest of the pop.
    QCOMPARE(pop.SuggestHeight(), 336);
    QCOMPARE(height.count(), 1);
    QCOMPARE(height.at(0).at(0).toInt(), 336);
    QCOMPARE(pop.findChild<QScrollArea*>(QStringLiteral("AccountListScrollArea"))->height(), 312);

    infos.accountInfos.resize(1);
    PageTestEnv::Engine()->UpdateAccountList(infos);
    pop.RefreshList();
    QTest::qWait(0);
    // The old rows are deleted later, so flushing deferred deletes lets UpdateHeight measure only
    // the one row that is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pop.UpdateHeight();
    QVERIFY(pop.SuggestHeight() < 336);
}

void tst_EnterpriseSelection::popClosesOnLogoutAndHide()
{
    EnterpriseSelectionPopWidget pop;
    QSignalSpy close(&pop, &CPopContentWidget::SignalClosePopWindow);
    emit PageTestEnv::Engine()->SignalLogoutDone();
    // Logout closes the pop, and so does hiding it after it was shown, giving two close signals in
    // all.
    QCOMPARE(close.count(), 1);
    pop.show();
    pop.hide();
    QCOMPARE(close.count(), 2);
}

void tst_EnterpriseSelection::windowManagerCreatesPop()
{
    QWidget parent;
    // The window manager creates the pop as a child of the given parent, with this object name
    // set.
    QWidget* pop = AccountWindowMgr::GetInstance()->CreateEnterpriseSelectionPopWidget(&parent);
    QVERIFY(qobject_cast<EnterpriseSelectionPopWidget*>(pop));
    QCOMPARE(pop->parent(), &parent);
    QCOMPARE(pop->objectName(), QStringLiteral("EnterpriseSelectionPopWidget"));
}

QTEST_MAIN(tst_EnterpriseSelection)
#include "tst_enterpriseselection.moc"

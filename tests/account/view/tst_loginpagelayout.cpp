// Every login page of the home window, the second-factor page, the set-password dialog, the robot check and
// Every login page of the home window, the second-factor page, the set-password dialog, the robot check,
// the acceleration dialogs and the privacy agreement, laid out at their real size in every offered language:
// each label, button text and placeholder fits its widget, no scroll bar shows, no two shown controls side by
// side overlap, the pages keep to one form column with their left-aligned titles on its edge, titles wrap into
// even lines, no number breaks across lines, no text button has an icon drawn under its text, and no button
// touches its dialog's edge; the style sheets' icons and the QR code are drawn for the screen's pixel ratio, not
// stretched. In the light and the dark look, check boxes and radio buttons are restyled and disabled buttons
// read as disabled yet legible. CTest runs it at the normal scale, at the fractional scales of laptops
// (QT_SCALE_FACTOR=1.25 and 1.5) and at twice the scale, where the longest language has the least room; at
// desktop fonts of 9 to 12 pt (CORVANE_TEST_FONT_PT); and with GTK's platform theme handing over its font
// (QT_QPA_PLATFORMTHEME=gtk3 with the settings in gtk-desktop/), light and dark (CORVANE_TEST_LOOK=dark).
#include "AccessibilityWalk.h"
#include "AccountTestEnv.h"
#include "FakeBrowserViewFactory.h"
#include "HomePages.h"
#include "HostWindow.h"
#include "LayoutCheck.h"
#include "LookCheck.h"

#include "services/CountryCallingCodeHelper.h"
#include "view/CloudWechatLoginPage.h"
#include "view/HomeWindow.h"
#include "windows/AccountWindowMgr.h"
#include "windows/CloudAccelerateSettingDialog.h"
#include "windows/AgreePrivacyPolicyDialog.h"
#include "windows/SetPasswordFrame.h"
#include "windows/ZmsAccelerateAddressSettingDialog.h"

#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/widget/zvCheckBox.h"
#include "ui_base/widget/zvLineEdit.h"
#include "ui_base/translate/zvTranslateMgr.h"

#include <QDir>
#include <QIcon>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>
#include <QtMath>

#include <memory>

using testsupport::HomePages;

namespace {

// Beyond the home window's pages: the set-password window, at each of its steps.
const int kDialogCodeStep = -1;
const int kDialogPasswordStep = -2;
// The robot check that a code request raises.
const int kRobotCheck = -3;
// The title-bar menu's acceleration dialogs, the first with acceleration on and no domain yet.
const int kAcceleration = -4;
const int kAccelerationAddress = -5;
// The privacy agreement of a first start.
const int kPrivacyDialog = -6;
// What tests/account/view/gtk-desktop/gtk-3.0/settings.ini sets as the desktop's font.
const char kGtkFontFamily[] = "DejaVu Serif";
const int kGtkFontPt = 11;

// Object names of the pages' titles.
const QStringList kTitles{QStringLiteral("TitleLbl"), QStringLiteral("TitleText"),
                          QStringLiteral("EnterpriseChosenText"), QStringLiteral("ScanTitleLbl")};
// Nominal room between a dialog's buttons and its edges.
const int kDialogEdgeGap = 16;
// Least room between a dialog's buttons and the form above them.
const int kButtonRowGap = 12;

QString Report(const QString& what, const QStringList& faults)
{
    return what + QStringLiteral(":\n") + faults.join(QLatin1Char('\n'));
}

} // namespace

class tst_LoginPageLayout : public QObject
{
    Q_OBJECT

    testsupport::AccountTestEnv m_env{testsupport::AccountTestEnv::Options{true, true, true, false}};
    testsupport::FakeBrowserViewFactory m_browser;

    // Saved for a look when CORVANE_SHOT_DIR is set.
    static void Shoot(QWidget* window, const QString& lang, const QString& name)
    {
        const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QString look;
        if (qEnvironmentVariableIsSet("CORVANE_TEST_FONT_PT"))
            look += QStringLiteral("_%1pt").arg(qEnvironmentVariable("CORVANE_TEST_FONT_PT"));
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("gtk3"))
            look += QStringLiteral("_gtk");
        if (qEnvironmentVariable("CORVANE_TEST_LOOK") == QLatin1String("dark"))
            look += QStringLiteral("_dark");
        QString file = QStringLiteral("%1_%2%3@%4x.png")
                           .arg(name, lang, look, qEnvironmentVariable("QT_SCALE_FACTOR", "1"));
        file.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
        window->grab().save(QDir(dir).filePath(file));
    }

private slots:
    void initTestCase()
    {
        // The desktop's font as the GTK theme hands it over; without it the run would pass on Qt's own font.
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("gtk3")) {
            const QFont font = QApplication::font();
            QVERIFY2(font.family() == QLatin1String(kGtkFontFamily) && qRound(font.pointSizeF()) == kGtkFontPt,
                     qPrintable(QStringLiteral("The GTK platform theme did not hand over the desktop's font (%1 "
                                               "%2 pt): the application font is %3 %4 pt. Is qt5-gtk-platformtheme "
                                               "installed, and XDG_CONFIG_HOME set to gtk-desktop/?")
                                    .arg(QLatin1String(kGtkFontFamily))
                                    .arg(kGtkFontPt)
                                    .arg(font.family())
                                    .arg(font.pointSizeF())));
        }
        if (qEnvironmentVariableIsSet("CORVANE_TEST_FONT_PT")) {
            bool ok = false;
            const qreal points = qEnvironmentVariable("CORVANE_TEST_FONT_PT").toDouble(&ok);
            QVERIFY2(ok && points > 0, "CORVANE_TEST_FONT_PT takes a size in points");
            QFont font = QApplication::font();
            font.setPointSizeF(points);
            QApplication::setFont(font);
        }
        if (qEnvironmentVariable("CORVANE_TEST_LOOK") == QLatin1String("dark"))
            ColorScheme::Instance()->Set(ColorTokens::Dark);
        QVERIFY(DefaultStyleSheet::Apply(*qApp));
    }
    void init()
    {
        m_env.SetUp();
        CountryCallingCodeHelper::CreateInstance()->Load(QStringLiteral(SHIPPED_CALLING_CODES));
    }
    void cleanup()
    {
        ModalPopMgr::GetInstance()->CloseEverything();
        ColorScheme::Instance()->Set(ColorTokens::Light);
        zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en"));
        m_env.TearDown();
    }

    void textsFitAndNothingOverlaps_data();
    void textsFitAndNothingOverlaps();
    void controlsReadInBothLooks_data();
    void controlsReadInBothLooks();
    void iconsAndQrCodeAreSharp();
    void privacyTextSitsOnTheDialogBox_data();
    void privacyTextSitsOnTheDialogBox();

private:
    // A window of the table, shown: the home window with one page, or a dialog over a stand-in host.
    struct Shown
    {
        std::unique_ptr<HomeWindow> home;
        std::unique_ptr<testsupport::HostWindow> host;
        QWidget* window = nullptr;
        QWidget* page = nullptr;
        QString name;
    };
    static Shown Show(int page);
};

void tst_LoginPageLayout::textsFitAndNothingOverlaps_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("page");
    for (const QString& lang : zvTranslateMgr::SupportedLangs()) {
        for (int i = 0; i < HomePages().size(); ++i)
            QTest::newRow(qPrintable(lang + QLatin1Char(' ') + QLatin1String(HomePages().at(i).name))) << lang << i;
        QTest::newRow(qPrintable(lang + QStringLiteral(" set password dialog"))) << lang << kDialogCodeStep;
        QTest::newRow(qPrintable(lang + QStringLiteral(" set password dialog, new password")))
            << lang << kDialogPasswordStep;
        QTest::newRow(qPrintable(lang + QStringLiteral(" robot check"))) << lang << kRobotCheck;
        QTest::newRow(qPrintable(lang + QStringLiteral(" cloud acceleration"))) << lang << kAcceleration;
        QTest::newRow(qPrintable(lang + QStringLiteral(" acceleration address"))) << lang << kAccelerationAddress;
        QTest::newRow(qPrintable(lang + QStringLiteral(" privacy policy"))) << lang << kPrivacyDialog;
    }
}

void tst_LoginPageLayout::textsFitAndNothingOverlaps()
{
    QFETCH(QString, lang);
    QFETCH(int, page);
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang) || lang == QLatin1String("en"));

    Shown shown = Show(page);
    QWidget* window = shown.window;
    QVERIFY(window);
    Shoot(window, lang, shown.name);

    const QStringList clipped = testsupport::ClippedTexts(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(Report(QStringLiteral("Texts that do not fit"), clipped)));
    const QStringList scrolled = testsupport::ShownScrollBars(window);
    QVERIFY2(scrolled.isEmpty(), qPrintable(Report(QStringLiteral("Scroll bars"), scrolled)));
    const QStringList overlapping = testsupport::OverlappingSiblings(window);
    QVERIFY2(overlapping.isEmpty(), qPrintable(Report(QStringLiteral("Overlapping controls"), overlapping)));
    const QStringList shortLines = testsupport::ShortLastLines(window, kTitles);
    QVERIFY2(shortLines.isEmpty(), qPrintable(Report(QStringLiteral("Titles ending in a short line"), shortLines)));
    const QStringList broken = testsupport::BrokenNumbers(window);
    QVERIFY2(broken.isEmpty(), qPrintable(Report(QStringLiteral("Numbers broken across lines"), broken)));
    const QStringList images = testsupport::ImagesUnderText(window);
    QVERIFY2(images.isEmpty(), qPrintable(Report(QStringLiteral("Text buttons with an image"), images)));
    if (page >= 0) {
        QWidget* right = window->findChild<QWidget*>(QStringLiteral("RightContentFrame"));
        QVERIFY(right);
        const QRect column(right->mapTo(window, right->contentsRect().topLeft()), right->contentsRect().size());
        const QStringList off = testsupport::ColumnFaults(shown.page, column, window, kTitles);
        QVERIFY2(off.isEmpty(), qPrintable(Report(QStringLiteral("Off the form column"), off)));
    } else {
        const QStringList edge = testsupport::ButtonsAtEdge(window, kDialogEdgeGap);
        QVERIFY2(edge.isEmpty(), qPrintable(Report(QStringLiteral("Buttons at the dialog's edge"), edge)));
        const QStringList crowded = testsupport::CrowdedButtons(window, kButtonRowGap);
        QVERIFY2(crowded.isEmpty(), qPrintable(Report(QStringLiteral("Buttons crowding the form"), crowded)));
        window->close();
    }
}

tst_LoginPageLayout::Shown tst_LoginPageLayout::Show(int page)
{
    Shown shown;
    if (page >= 0) {
        // The home window at the smallest size the client lets it have.
        shown.home.reset(new HomeWindow);
        shown.home->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        shown.home->resize(shown.home->minimumSize());
        shown.home->show();
        if (!QTest::qWaitForWindowExposed(shown.home.get()))
            return shown;
        shown.page = HomePages().at(page).bring(shown.home.get());
        if (!shown.page || !QTest::qWaitFor([&shown]() { return shown.page->isVisible(); }))
            return shown;
        shown.window = shown.home.get();
        shown.name = QString::fromLatin1(HomePages().at(page).name);
    } else if (page == kAcceleration || page == kAccelerationAddress) {
        shown.host.reset(new testsupport::HostWindow);
        if (page == kAcceleration) {
            auto* dialog = new CloudAccelerateSettingDialog(shown.host.get());
            dialog->GetSwitch()->setChecked(true);
            dialog->GetDomainEdit()->clear();
            shown.window = dialog;
            shown.name = QStringLiteral("cloud acceleration");
        } else {
            shown.window = new ZmsAccelerateAddressSettingDialog(shown.host.get());
            shown.name = QStringLiteral("acceleration address");
        }
        shown.window->show();
        if (!QTest::qWaitForWindowExposed(shown.window))
            shown.window = nullptr;
    } else if (page == kPrivacyDialog) {
        shown.host.reset(new testsupport::HostWindow);
        AccountWindowMgr::GetInstance()->ShowAgreePrivacyPolicyDialog(false);
        if (!QTest::qWaitFor([&shown]() {
                shown.window = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog();
                return shown.window && shown.window->isVisible();
            }))
            return shown;
        shown.name = QStringLiteral("privacy policy");
    } else if (page == kRobotCheck) {
        shown.host.reset(new testsupport::HostWindow);
        AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(QString(), QStringLiteral("13800000000"), 0);
        if (!QTest::qWaitFor([&shown]() { return (shown.window = testsupport::VisibleNamed(QStringLiteral("RobotCheckDialog"))); }))
            return shown;
        shown.name = QStringLiteral("robot check");
    } else {
        shown.host.reset(new testsupport::HostWindow);
        AccountWindowMgr::GetInstance()->ShowSetPasswordDialog();
        if (!QTest::qWaitFor([&shown]() { return (shown.window = testsupport::VisibleNamed(QStringLiteral("SetPasswordDialog"))); }))
            return shown;
        if (page == kDialogPasswordStep)
            shown.window->findChild<SetPasswordFrame*>()->ShowPasswordStep();
        shown.name = page == kDialogPasswordStep ? QStringLiteral("set password dialog, new password")
                                                 : QStringLiteral("set password dialog");
    }
    // The layouts settle, the dialog follows its content.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCoreApplication::processEvents();
    return shown;
}

void tst_LoginPageLayout::controlsReadInBothLooks_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("page");
    const QStringList pages{QStringLiteral("phone"), QStringLiteral("phone, SMS code"), QStringLiteral("wechat"),
                            QStringLiteral("enterprise selection"), QStringLiteral("bind account"),
                            QStringLiteral("set password")};
    for (bool bDark : {false, true}) {
        const QString look = bDark ? QStringLiteral("dark ") : QStringLiteral("light ");
        for (int i = 0; i < HomePages().size(); ++i) {
            if (pages.contains(QLatin1String(HomePages().at(i).name)))
                QTest::newRow(qPrintable(look + QLatin1String(HomePages().at(i).name))) << bDark << i;
        }
        QTest::newRow(qPrintable(look + QStringLiteral("cloud acceleration"))) << bDark << kAcceleration;
    }
}

// Each of these windows holds a check box or a disabled button (a form not yet filled in).
void tst_LoginPageLayout::controlsReadInBothLooks()
{
    QFETCH(bool, dark);
    QFETCH(int, page);
    ColorScheme::Instance()->Set(dark ? ColorTokens::Dark : ColorTokens::Light);
    Shown shown = Show(page);
    QVERIFY(shown.window);
    Shoot(shown.window, dark ? QStringLiteral("en_dark") : QStringLiteral("en"), shown.name);

    QStringList faults;
    int looked = 0;
    for (QAbstractButton* mark : shown.window->findChildren<QAbstractButton*>()) {
        if (!mark->isVisible() || !(qobject_cast<QCheckBox*>(mark) || qobject_cast<QRadioButton*>(mark)))
            continue;
        const bool bWas = mark->isChecked();
        for (int i = 0; i < 2; ++i) {
            const QString fault = testsupport::IndicatorFault(mark);
            if (!fault.isEmpty())
                faults << fault;
            mark->setChecked(!mark->isChecked());
        }
        QCOMPARE(mark->isChecked(), bWas);
        ++looked;
    }
    for (QPushButton* button : shown.window->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->isEnabled() || button->text().isEmpty())
            continue;
        const QString fault = testsupport::DisabledButtonFault(button);
        if (!fault.isEmpty())
            faults << fault;
        ++looked;
    }
    QVERIFY(looked > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(Report(QStringLiteral("Controls that do not read"), faults)));
    if (page < 0)
        shown.window->close();
}

void tst_LoginPageLayout::iconsAndQrCodeAreSharp()
{
    // The style sheets name each image once, as its 1x PNG; Qt takes the "@2x" file beside it for any ratio
    // above 1 (1.25 included). An image whose largest variant is smaller than its box on the screen is
    // stretched, and looks blurred.
    const qreal ratio = qApp->devicePixelRatio();
    QStringList blurred;
    QRegularExpressionMatchIterator urls =
        QRegularExpression(QStringLiteral("url\\((:/[^)]+\\.png)\\)")).globalMatch(qApp->styleSheet());
    int images = 0;
    while (urls.hasNext()) {
        const QString url = urls.next().captured(1);
        const QSize base = QImage(url).size();
        QVERIFY2(!base.isEmpty(), qPrintable(url));
        int largest = 0;
        for (const QSize& size : QIcon(url).availableSizes())
            largest = qMax(largest, size.width());
        if (largest < qCeil(base.width() * ratio))
            blurred << QStringLiteral("%1: %2 px for %3 px").arg(url).arg(largest).arg(qCeil(base.width() * ratio));
        ++images;
    }
    QVERIFY(images > 10);
    QVERIFY2(blurred.isEmpty(), qPrintable(Report(QStringLiteral("Icons stretched at %1").arg(ratio), blurred)));

    // The QR code: one whole number of device pixels per module, drawn for the window's ratio.
    HomeWindow home;
    home.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    home.resize(home.minimumSize());
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    auto* page = qobject_cast<CloudWechatLoginPage*>(
        std::find_if(HomePages().begin(), HomePages().end(), [](const testsupport::HomePage& p) {
            return QLatin1String(p.name) == QLatin1String("wechat");
        })->bring(&home));
    QVERIFY(page);
    page->SlotShowCode(QStringLiteral("https://scan.corvane.local/qr?id=sharp"));
    QTRY_VERIFY(!page->CodePixmap().isNull());
    const QPixmap code = page->CodePixmap();
    QCOMPARE(code.devicePixelRatioF(), home.devicePixelRatioF());
    const QWidget* label = page->findChild<QWidget*>(QStringLiteral("CodeLabel"));
    const int side = qMin(label->width(), label->height()) - 2;
    QVERIFY2(code.width() >= qRound(side * home.devicePixelRatioF()),
             qPrintable(QStringLiteral("%1 device pixels for a %2 px code").arg(code.width()).arg(side)));
    QCoreApplication::processEvents();
    Shoot(&home, QStringLiteral("en"), QStringLiteral("qr code"));
}

void tst_LoginPageLayout::privacyTextSitsOnTheDialogBox_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void tst_LoginPageLayout::privacyTextSitsOnTheDialogBox()
{
    QFETCH(bool, dark);
    const ColorTokens::Scheme before = ColorScheme::Instance()->Current();
    ColorScheme::Instance()->Set(dark ? ColorTokens::Dark : ColorTokens::Light);
    testsupport::HostWindow host;
    AccountWindowMgr::GetInstance()->ShowAgreePrivacyPolicyDialog(false);
    AgreePrivacyPolicyDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog()) && dialog->isVisible());
    // The dialog follows its content.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCoreApplication::processEvents();
    Shoot(dialog, QStringLiteral("en"), dark ? QStringLiteral("privacy text dark") : QStringLiteral("privacy text"));

    // The same room on both sides of the text: where its lines may start and where they must end.
    QTextBrowser* text = dialog->GetTextBrowser();
    QWidget* box = dialog->GetBox();
    const int margin = qRound(text->document()->documentMargin());
    const QRect viewport(text->viewport()->mapTo(box, QPoint(0, 0)), text->viewport()->size());
    const int left = viewport.left() + margin;
    const int right = box->width() - (viewport.right() + 1 - margin);
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 px left of the text, %2 px right").arg(left).arg(right)));

    // Nothing drawn behind the text: below its last line the dialog's own box shows.
    const QImage shot = dialog->grab().toImage();
    const QPoint below = box->mapTo(dialog, QPoint(viewport.center().x(), viewport.bottom() - 1));
    const QColor seen = shot.pixelColor((QPointF(below) * shot.devicePixelRatioF()).toPoint());
    QVERIFY2(seen == dialog->BoxColor(), qPrintable(QStringLiteral("%1 behind the text on a %2 box")
                                                          .arg(seen.name(), dialog->BoxColor().name())));
    // Its links in the colour of every other link.
    QVERIFY2(dialog->PolicyText().contains(ColorScheme::Color("link").name(), Qt::CaseInsensitive),
             qPrintable(dialog->PolicyText()));

    dialog->close();
    ColorScheme::Instance()->Set(before);
}

QTEST_MAIN(tst_LoginPageLayout)
#include "tst_loginpagelayout.moc"

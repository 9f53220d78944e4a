// A person signs in on a fresh client, opens Settings > Appearance and picks Dark: the client turns dark at
// once, and the choice is what the next start applies. Join Meeting from the home window opens a dialog whose
// fields and buttons read in the size of its labels.

#include "AppearanceChoice.h"
#include "ClientFixture.h"

#include "ui_base/style/ColorScheme.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

namespace {

// Returns the first visible top-level widget with the given object name, or nullptr. Hidden
// widgets with the same name are skipped so an earlier closed window is never picked.
QWidget* TopLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

class tst_AppearanceFlow : public QObject
{
    Q_OBJECT

private slots:
    void joinDialogInOneTextSize()
    {
        ClientFixture client;
        QVERIFY(client.Start());
        // The meeting plugin's stand-in shows its dialog, as in the client.
        zv_router::StandIns::Instance().SetVisible(true);
        QWidget* join = nullptr;
        // The assignment inside the macro is repeated on every poll, so join holds the latest
        // lookup when the condition passes.
        QTRY_VERIFY((join = client.Window()->findChild<QWidget*>(QStringLiteral("BeforeLoginJoinBtn"))) != nullptr
                    && join->isVisible());
        QTest::mouseClick(join, Qt::LeftButton);
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = TopLevel(QStringLiteral("PreMeetingDialog"))) != nullptr);
        auto* caption = dialog->findChild<QLabel*>(QStringLiteral("MeetingNumberLabel"));
        QVERIFY(caption);
        // The label's resolved pixel size is the reference that every visible line edit and button
        // must match.
        const int size = caption->fontInfo().pixelSize();
        QStringList off;
        QList<QWidget*> parts;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            parts << edit;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            parts << button;
        for (QWidget* part : qAsConst(parts)) {
            // Hidden parts are skipped; each mismatch is recorded as "name: size px", for example
            // "JoinBtn: 12 px".
            if (part->isVisible() && part->fontInfo().pixelSize() != size)
                off << QStringLiteral("%1: %2 px").arg(part->objectName()).arg(part->fontInfo().pixelSize());
        }
        // At least three parts must exist so the check cannot pass on an empty dialog.
        QVERIFY(parts.size() >= 3);
        dialog->close();
        zv_router::StandIns::Instance().SetVisible(false);
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("labels %1 px; ").arg(size) + off.join(QStringLiteral(", "))));
    }

    void darkChosenInSettingsHoldsNow()
    {
        ClientFixture client;
        QVERIFY(client.Start());
        // As the client's start does; no desktop to follow here.
        AppearanceChoice appearance(PublicEnv::Instance(), nullptr);
        // With nothing stored and no desktop source, Apply leaves the light scheme, as checked
        // next.
        appearance.Apply();
        QVERIFY(!ColorScheme::Instance()->IsDark());
        QVERIFY(client.PasswordLogin(QStringLiteral("+86 13800000000"), QStringLiteral("Lumen-4821")));
        QTRY_VERIFY_WITH_TIMEOUT(client.Window()->Panel() && client.Window()->Panel()->isVisible(), 15000);
        // Clicks land only once no progress window or mask covers the client.
        QTRY_VERIFY(ClientFixture::NothingBlocks());

        QPushButton* settings = nullptr;
        for (auto* button : client.Window()->Panel()->findChildren<QPushButton*>()) {
            // The settings button is found by its "role" property; if several match, the last one
            // found wins.
            if (button->property("role").toString() == QLatin1String("MainPanelSettings"))
                settings = button;
        }
        QVERIFY(settings);
        QTest::mouseClick(settings, Qt::LeftButton);
        QWidget* window = nullptr;
        QTRY_VERIFY((window = TopLevel(QStringLiteral("SettingWindow"))) != nullptr);
        auto* nav = window->findChild<QListWidget*>(QStringLiteral("SettingNavList"));
        QVERIFY(nav);
        const QList<QListWidgetItem*> items = nav->findItems(QStringLiteral("Appearance"), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // List rows are not widgets, so the click goes to the viewport at the centre of the row's
        // rectangle.
        const QRect row = nav->visualItemRect(items.first());
        QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, row.center());
        QRadioButton* dark = nullptr;
        QTRY_VERIFY((dark = window->findChild<QRadioButton*>(QStringLiteral("AppearanceDark"))) && dark->isVisible());
        QTest::mouseClick(dark, Qt::LeftButton, {}, QPoint(8, dark->height() / 2));

        // Checked without waiting: choosing Dark must switch the scheme during the click.
        QVERIFY(ColorScheme::Instance()->IsDark());
        // The main window behind and the settings window are drawn dark now.
        const QColor sunken = ColorScheme::Color("surface-sunken");
        // A pixel 4 px in from the main window's bottom-left corner must take the sunken surface
        // colour; QTRY allows for a repaint that comes later.
        QTRY_COMPARE(QColor(client.Window()->grab().toImage().pixel(4, client.Window()->height() - 4)), sunken);
        QTRY_COMPARE(QColor(window->grab().toImage().pixel(window->width() - 8, window->height() - 8)),
                     ColorScheme::Color("surface"));

        QFile config(PublicEnv::Instance()->ConfigFile());
        QVERIFY(config.open(QIODevice::ReadOnly));
        // The choice must already be saved in the configuration file at this point, with "dark"
        // written as a quoted string.
        QVERIFY(QString::fromUtf8(config.readAll()).contains(QLatin1String("\"dark\"")));
        // The scheme goes back to Light first, so the next check reads the stored value from the
        // file rather than the live scheme.
        ColorScheme::Instance()->Set(ColorTokens::Light);
        PublicEnv::Instance()->Reset();
        // Reset and Load re-read the configuration from the client's data folder, as the next
        // start would.
        PublicEnv::Instance()->Load(client.DataDir(), QString());
        QCOMPARE(AppearanceChoice::Stored(*PublicEnv::Instance()), AppearanceChoice::Dark);
    }
};

// QTEST_MAIN creates a full QApplication because the cases drive real widgets.
QTEST_MAIN(tst_AppearanceFlow)
#include "tst_appearanceflow.moc"

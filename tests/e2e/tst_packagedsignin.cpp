// A new user's first sign-in with a number outside +86, on the client's files as they lie: beside this program
// in the build folder, and beside the packaged client once scripts/package.sh has copied it into the unpacked
// package, where it loads the package's plugin, libraries, configuration defaults, demo accounts and calling-code
// table through the same paths as the client. The privacy agreement of a first start, then the number typed with
// its calling code (which only the table knows), the password and Sign In, through the real widgets.
#include "ClientFixture.h"
#include "Widgets.h"

#include "services/CountryCallingCodeHelper.h"

#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/LineEdit.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {
const int kWait = 15000;
}

class tst_PackagedSignIn : public QObject
{
    Q_OBJECT

    // The edit a person types into: the field itself, or the editor of a box with a drop-down.
    static QLineEdit* Editor(QWidget* field)
    {
        if (auto* box = qobject_cast<DropDownEditBase*>(field))
            return qobject_cast<QLineEdit*>(box->Editor());
        return qobject_cast<QLineEdit*>(field);
    }

private slots:
    void dataFilesWhereTheClientReadsThem()
    {
        const QStringList files{ClientFixture::Bin(QStringLiteral("libaccount.so")),
                                ClientFixture::Bin(QStringLiteral("Resources/config/defaults.json")),
                                ClientFixture::Bin(QStringLiteral("Resources/data/demo_accounts.json")),
                                CountryCallingCodeHelper::DataFilePath()};
        for (const QString& file : files)
            QVERIFY2(QFileInfo(file).isFile() && QFileInfo(file).size() > 0, qPrintable("missing: " + file));
    }

    void signsInWithACallingCodeOutside86()
    {
        ClientFixture client;
        // Agree on the first start's agreement dialog, as a person does.
        QVERIFY(client.Start(true));
        QWidget* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = client.Window()->HomeWindow()) && home->isVisible(), kWait);
        QLineEdit* number = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((number = Editor(testsupport::FirstVisible<QWidget>(home, QStringLiteral("AccountEdit")))),
                                 kWait);
        QTRY_VERIFY_WITH_TIMEOUT(client.Logged(QStringLiteral("calling codes.")), kWait);
        QVERIFY2(!client.Logged(QStringLiteral("Can not open calling code table")),
                 qPrintable(CountryCallingCodeHelper::DataFilePath()));

        QTest::mouseClick(number, Qt::LeftButton);
        QTest::keyClicks(number, QStringLiteral("+44 7700900123"));
        // The calling code went to its box; the field keeps the number.
        QTRY_COMPARE(number->text().remove(QLatin1Char(' ')), QStringLiteral("7700900123"));
        auto* password = testsupport::FirstVisible<QLineEdit>(home, QStringLiteral("PasswordEdit"));
        QVERIFY(password);
        QTest::mouseClick(password, Qt::LeftButton);
        QTest::keyClicks(password, QStringLiteral("Harbor-7315"));
        auto* signIn = testsupport::FirstVisible<QPushButton>(home, QStringLiteral("Dark"));
        QVERIFY(signIn);
        QTRY_VERIFY(signIn->isEnabled());
        QTest::mouseClick(signIn, Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(client.Account()->GetLoginState(), 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(client.Logged(QStringLiteral("Main panel shown.")), kWait);
        qInfo("Signed in as +44 7700900123 with the plugin %s and the calling codes of %s.",
              qPrintable(ClientFixture::Bin(QStringLiteral("libaccount.so"))),
              qPrintable(QFileInfo(CountryCallingCodeHelper::DataFilePath()).canonicalFilePath()));
    }
};

QTEST_MAIN(tst_PackagedSignIn)
#include "tst_packagedsignin.moc"

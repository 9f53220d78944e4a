/*
 * Tests LogWrapperManager through its singleton, with a capturing sink installed in init so every
 * written line lands in m_lines instead of a file. The level mask and channel are set before each
 * test. cleanup removes the sink so the singleton never calls back into a finished test object.
 * The format cases cover placeholder substitution, percent stripping and dropping a line that has
 * too few arguments. The last test clears the sink to check that the default output writes tagged
 * lines into a log file.
 */
#include "ui_base/log/LogWrapperManager.h"

#include <QTemporaryDir>
#include <QtTest>

using ui_base::log::LogWrapperManager;

class tst_LogWrapper : public QObject
{
    Q_OBJECT

    struct Line
    {
        int level;
        QString tag;
        int channel;
        QString text;
    };
    // One entry per line that reached the sink, in call order; cleared in init so each test starts
    // counting from zero.
    QList<Line> m_lines;

private slots:
    void init()
    {
        m_lines.clear();
        auto& log = LogWrapperManager::Instance();
        // With mask 8|4|1, levels 8, 4 and 1 pass; levelMaskFilters relies on level 16 being
        // outside it.
        log.SetLevelMask(8 | 4 | 1);
        log.SetChannel(3);
        log.SetSink([this](int level, const QString& tag, int channel, const QString& line) {
            m_lines.append({level, tag, channel, line});
        });
    }
    void cleanup() { LogWrapperManager::Instance().SetSink({}); }

    void formatsLines_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("line");

        QTest::newRow("no placeholder") << "Clear resource." << QStringList() << true << "Clear resource.";
        QTest::newRow("no placeholder, surplus args") << "Done." << QStringList{"x"} << true << "Done.";
        QTest::newRow("two placeholders") << "Logout done[{} {}]." << QStringList{"900200", "ok"} << true
                                          << "Logout done[900200 ok].";
        QTest::newRow("percent removed") << "100% {}%" << QStringList{"a"} << true << "100 a";
        QTest::newRow("percent in argument kept") << "{}" << QStringList{"50%"} << true << "50%";
        // When there are fewer arguments than placeholders, nothing at all reaches the sink, not
        // even a partly filled line.
        QTest::newRow("too few arguments") << "{} and {}" << QStringList{"one"} << false << QString();
        QTest::newRow("surplus ignored") << "[{}]" << QStringList{"a", "b"} << true << "[a]";
        QTest::newRow("placeholder in argument not expanded") << "{} {}" << QStringList{"{}", "x"} << true << "{} x";
        // Stripping happens before placeholders are matched, so "{%}" becomes "{}" and takes the
        // argument "v".
        QTest::newRow("percent splits nothing") << "{%}" << QStringList{"v"} << true << "v";
    }
    void formatsLines()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, args);
        QFETCH(bool, written);
        QFETCH(QString, line);
        // The UTF-8 temporary lives until the end of this full statement, which covers the whole
        // Write call.
        LogWrapperManager::Instance().Write(8, "Account", format.toUtf8().constData(), args);
        QCOMPARE(m_lines.size(), written ? 1 : 0);
        if (written) {
            QCOMPARE(m_lines.first().text, line);
            QCOMPARE(m_lines.first().tag, QStringLiteral("Account"));
            QCOMPARE(m_lines.first().channel, 3);
            QCOMPARE(m_lines.first().level, 8);
        }
    }

    void levelMaskFilters()
    {
        // Level 16 is outside the mask, so only the next two calls are recorded and the first
        // recorded text is "failure 2".
        ZV_LOG(16, "Account", "debug {}", 1);
        ZV_LOG(4, "Account", "failure {}", 2);
        ZV_LOG(1, "Account", "severe");
        QCOMPARE(m_lines.size(), 2);
        QCOMPARE(m_lines.at(0).text, QStringLiteral("failure 2"));
        QCOMPARE(m_lines.at(1).level, 1);
    }

    void argumentTextForms()
    {
        // Each argument type has its own text form: bool as "true", integers in signed decimal,
        // and std::string and QString as their characters.
        ZV_LOG(8, "T", "{} {} {} {} {}", true, 42, std::string("s"), QStringLiteral("q"), int64_t(-7));
        QCOMPARE(m_lines.first().text, QStringLiteral("true 42 s q -7"));
    }

    void defaultSinkWritesFile()
    {
        QTemporaryDir dir;
        auto& log = LogWrapperManager::Instance();
        // An empty sink restores the default output, which writes to the file set next; SetLogFile
        // is expected to succeed even though the logs subdirectory does not exist yet.
        log.SetSink({});
        QVERIFY(log.SetLogFile(dir.filePath("logs/client.log")));
        ZV_LOG(8, "AccountLoginHelper", "User none,old m_stateCurrent[{}].", 2);
        // Clearing the path detaches the log from the file before it is read back and before the
        // temporary directory is removed.
        log.SetLogFile(QString());
        QFile file(dir.filePath("logs/client.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Default lines carry the tag in square brackets, followed by the formatted text.
        QVERIFY(text.contains("[AccountLoginHelper] User none,old m_stateCurrent[2]."));
    }
};

QTEST_GUILESS_MAIN(tst_LogWrapper)
#include "tst_logwrapper.moc"

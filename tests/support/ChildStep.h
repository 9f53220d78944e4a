#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

// A test step that needs a process of its own (a fresh plugin, a start as at first run): the parent runs the
// test program again with the step's name, and the child runs only that step.
class ChildStep
{
public:
    // The step this process runs, empty in the parent.
    static QString Current() { return qEnvironmentVariable("CORVANE_E2E_STEP"); }

    // Runs `step` of `testClass` in a child; empty when it passed, else the child's output. `env` adds to the
    // child's environment.
    static QByteArray Run(const char* testClass, const QString& step, const QProcessEnvironment& env = {})
    {
        QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
        childEnv.insert(env);
        childEnv.insert(QStringLiteral("CORVANE_E2E_STEP"), step);
        QProcess child;
        child.setProcessEnvironment(childEnv);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {step});
        const bool finished = child.waitForFinished(120000);
        const QByteArray output = child.readAll();
        const QByteArray pass = QByteArray("PASS   : ") + testClass + "::" + step.toLatin1();
        if (finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && output.contains(pass))
            return {};
        return output.isEmpty() ? QByteArrayLiteral("the child step did not run") : output;
    }
};

#pragma once

#include <QWidget>

class QLabel;

// What a user wants to know about the client: its version, the libraries it is built on with their
// licenses, where it keeps its data and how to report a problem. Shown in the About box and on the
// settings window's About page.
class AboutPanel : public QWidget
{
    Q_OBJECT
public:
    struct Library
    {
        const char* name;
        const char* license; // an SPDX identifier, or the translation key of a phrase
    };
    // The libraries the client links, in the order shown.
    static QList<Library> Libraries();

    explicit AboutPanel(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QLabel* m_pTitle = nullptr;
    QLabel* m_pVersion = nullptr;
    QLabel* m_pLibrariesTitle = nullptr;
    QLabel* m_pLibraries = nullptr;
    QLabel* m_pDataTitle = nullptr;
    QLabel* m_pDataFolder = nullptr;
    QLabel* m_pReportTitle = nullptr;
    QLabel* m_pReport = nullptr;
    QLabel* m_pLogFile = nullptr;
};

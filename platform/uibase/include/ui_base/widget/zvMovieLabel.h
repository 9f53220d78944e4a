#pragma once

#include <QLabel>
#include <QString>

class QMovie;

// Label that plays an animation file (GIF) once per Start and then rests on its last frame.
// SignalonFinished follows every completed run; Stop does not emit it.
class zvMovieLabel : public QLabel
{
    Q_OBJECT
public:
    explicit zvMovieLabel(QWidget* parent = nullptr, const QString& name = QString());

    // False when the file is missing or not an animation Qt can read.
    bool SetMovieFile(const QString& path);
    QMovie* Movie() const { return m_pMovie; }

    // Starts a run whenever the label is shown.
    void SetStartWhenShow(bool bStart) { m_bStartWhenShow = bStart; }
    bool IsStartWhenShow() const { return m_bStartWhenShow; }

    // Starts a run from the first frame; a run in progress starts over.
    void Start();
    void Stop();
    bool IsPlaying() const;

signals:
    void SignalonFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QMovie* m_pMovie = nullptr;
    bool m_bStartWhenShow = false;
};

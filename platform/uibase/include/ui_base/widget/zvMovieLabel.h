#pragma once

#include <QLabel>
#include <QString>

class QMovie;
class QSvgRenderer;
class QTimer;

// Label that plays an animation once per Start and then rests on its last frame. SignalonFinished follows
// every completed run; Stop does not emit it. The animation is either a file Qt's movie reader plays (GIF)
// or an SVG file whose frames are the groups "frame_0", "frame_1", ...: those are drawn at the device pixel
// ratio of the screen, so they stay sharp at any scale.
class zvMovieLabel : public QLabel
{
    Q_OBJECT
public:
    explicit zvMovieLabel(QWidget* parent = nullptr, const QString& name = QString());

    // False when the file is missing or not an animation Qt can read.
    bool SetMovieFile(const QString& path);
    // The raster movie, when the file is one (null for an SVG animation).
    QMovie* Movie() const { return m_pMovie; }
    int FrameCount() const;
    int CurrentFrame() const;
    // Time per frame of an SVG animation (50 ms unless set).
    void SetFrameInterval(int ms);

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
    void ReleaseMovie();
    void ShowSvgFrame(int frame);
    void NextSvgFrame();

    QMovie* m_pMovie = nullptr;
    QSvgRenderer* m_pSvg = nullptr;
    QTimer* m_pFrameTimer = nullptr;
    int m_nSvgFrames = 0;
    int m_nSvgFrame = 0;
    bool m_bStartWhenShow = false;
};

#pragma once
// The race card's wait window: a progress bar over the runners and a horse that runs to the
// right, one step and one animation frame per runner. The race card hands it the field size
// (its RunnerCount) when it opens the window and the runner being loaded, plus 1 (its
// RunnerProgress), with each カウント.

#include <QPixmap>
#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;

namespace ta::core::windows {

class sibaraku : public QWidget {
    Q_OBJECT
public:
    explicit sibaraku(int runnerCount, QWidget* parent = nullptr);

    void カウント(int runnerProgress);   // the first animation
    void カウント2(int runnerProgress);  // the second

    int frame() const { return m_frame; }
    // The horse's left edge in twips, from its design position at 0.
    int umaLeftTwips() const { return m_umaLeft; }
    QProgressBar* ProgressBar1() const { return m_bar; }
    QLabel* uma() const { return m_uma; }
    // The picture the horse shows now: 1 to 4 of the animation last stepped, 0 before.
    int pictureShown() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void step(const std::array<QPixmap, 4>& frames, int runnerProgress);

    QLabel* m_label;
    QLabel* m_uma;
    QProgressBar* m_bar;
    std::array<QPixmap, 4> m_frames1;  // Image7..Image10
    std::array<QPixmap, 4> m_frames2;  // Image1..Image4
    int m_runnerCount;
    int m_frame = 0;
    int m_umaLeft = 0;
    int m_umaStartPx = 0;
    int m_shown = 0;
};

}  // namespace ta::core::windows

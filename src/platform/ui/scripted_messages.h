#pragma once
// Messages for tests: records every box, beep, cursor change, yield and progress window,
// and answers questions from a queue. No display needed.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "messages.h"

namespace ta::ui {

struct ShownMessage {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer answer = Answer::Ok;
};

// What one progress window went through; stays readable after the window is gone.
struct ProgressRecord {
    ProgressOptions options;
    QStringList texts;  // every setText, in order
    int minimum = 0;
    int maximum = 0;
    std::vector<int> values;  // every setValue, in order
    int checks = 0;           // calls of cancelled()
    std::optional<int> cancelAfterChecks;
    bool cancelled = false;  // the user pressed 中断
    bool closed = false;
};

class ScriptedMessages : public Messages {
public:
    // Answers for the next questions (OkCancel and YesNo boxes), in order. Plain OK boxes
    // take none. An answer that does not fit the buttons counts by its sense: Yes as Ok,
    // No as Cancel, and the other way round.
    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    // Used once the queue is empty (initially Yes / Ok).
    void setDefaultAnswer(Answer answer) { m_defaultAnswer = answer; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    // Questions that found the queue empty and took the default.
    int defaultAnswersGiven() const { return m_defaultsGiven; }

    // The next cancellable progress window reports cancelled() after `checks` checks have
    // returned false (0: from the first check on).
    void cancelNextProgressAfter(int checks) { m_cancelAfter = checks; }
    // Called on every yield(), as if the event loop ran: a test may press 中断 there.
    void setOnYield(std::function<void()> action) { m_onYield = std::move(action); }

    const std::vector<ShownMessage>& shown() const { return m_shown; }
    QStringList texts() const;
    // Everything in order: "show:<text>", "beep", "busy:on", "busy:off", "yield",
    // "progress:<caption>", "progress-text:<text>", "progress-close".
    const QStringList& log() const { return m_log; }
    int beeps() const { return m_beeps; }
    int yields() const { return m_yields; }
    bool busy() const { return m_busy; }
    const std::vector<std::shared_ptr<ProgressRecord>>& progresses() const { return m_progresses; }
    // The window opened last (null when none was).
    std::shared_ptr<ProgressRecord> lastProgress() const;

    Answer show(const QString& text, Buttons buttons = Buttons::Ok,
                Icon icon = Icon::None) override;
    void beep() override;
    void setBusy(bool busy) override;
    void yield() override;
    std::unique_ptr<Progress> openProgress(const ProgressOptions& options) override;

private:
    friend class ScriptedProgress;

    std::deque<Answer> m_answers;
    Answer m_defaultAnswer = Answer::Yes;
    int m_defaultsGiven = 0;
    std::optional<int> m_cancelAfter;
    std::function<void()> m_onYield;
    std::vector<ShownMessage> m_shown;
    QStringList m_log;
    int m_beeps = 0;
    int m_yields = 0;
    bool m_busy = false;
    std::vector<std::shared_ptr<ProgressRecord>> m_progresses;
};

}  // namespace ta::ui

/*
 * Stands in for the user and the screen: calls are recorded, and questions are answered from a
 * queue or, once that is empty, with the default. Besides the separate records there is one log
 * that keeps the order across the different kinds of call; ranges, values and cancel checks go to
 * the progress record only. A progress window has two halves: the ScriptedProgress that the
 * calling code holds and destroys, and the shared ProgressRecord that the test can read
 * afterwards.
 */
#include "scripted_messages.h"

namespace ta::ui {

namespace {

bool affirmative(Answer a) {
    return a == Answer::Ok || a == Answer::Yes;
}

Answer fit(Answer a, Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return affirmative(a) ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
            return affirmative(a) ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

}  // namespace

// Writes to its owner's log, even from the destructor when it was not closed before, so the
// ScriptedMessages must outlive it.
class ScriptedProgress final : public Progress {
public:
    ScriptedProgress(ScriptedMessages& owner, std::shared_ptr<ProgressRecord> record)
        : m_owner(owner), m_record(std::move(record)) {}
    ~ScriptedProgress() override { close(); }

    void setText(const QString& text) override {
        m_record->texts << text;
        m_owner.m_log << QStringLiteral("progress-text:") + text;
    }
    void setRange(int minimum, int maximum) override {
        m_record->minimum = minimum;
        m_record->maximum = maximum;
    }
    void setValue(int value) override { m_record->values.push_back(value); }
    bool cancelled() const override {
        ProgressRecord& r = *m_record;
        ++r.checks;
        // The check is counted before the comparison: with a limit of 2 the first and second
        // checks return false and the third returns true. The flag then stays set, and a test
        // holding the record may also set it directly.
        if (r.options.cancellable && r.cancelAfterChecks && r.checks > *r.cancelAfterChecks)
            r.cancelled = true;
        return r.cancelled;
    }
    void close() override {
        // An explicit close() followed by the destructor leaves a single line in the log.
        if (m_record->closed) return;
        m_record->closed = true;
        m_owner.m_log << QStringLiteral("progress-close");
    }

private:
    ScriptedMessages& m_owner;
    std::shared_ptr<ProgressRecord> m_record;
};

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const ShownMessage& m : m_shown) out << m.text;
    return out;
}

std::shared_ptr<ProgressRecord> ScriptedMessages::lastProgress() const {
    return m_progresses.empty() ? nullptr : m_progresses.back();
}

Answer ScriptedMessages::show(const QString& text, Buttons buttons, Icon icon) {
    Answer answer = Answer::Ok;
    if (buttons != Buttons::Ok) {
        if (m_answers.empty()) {
            answer = fit(m_defaultAnswer, buttons);
            ++m_defaultsGiven;
        } else {
            answer = fit(m_answers.front(), buttons);
            m_answers.pop_front();
        }
    }
    m_shown.push_back({text, buttons, icon, answer});
    m_log << QStringLiteral("show:") + text;
    return answer;
}

void ScriptedMessages::beep() {
    ++m_beeps;
    m_log << QStringLiteral("beep");
}

void ScriptedMessages::setBusy(bool busy) {
    m_busy = busy;
    m_log << (busy ? QStringLiteral("busy:on") : QStringLiteral("busy:off"));
}

void ScriptedMessages::yield() {
    ++m_yields;
    m_log << QStringLiteral("yield");
    // Runs after the yield is logged, so whatever the action causes follows it in the log.
    if (m_onYield) m_onYield();
}

std::unique_ptr<Progress> ScriptedMessages::openProgress(const ProgressOptions& options) {
    auto record = std::make_shared<ProgressRecord>();
    record->options = options;
    // Only a cancellable window uses up the pending cancel; another kind leaves it waiting for the
    // next one.
    if (options.cancellable && m_cancelAfter) {
        record->cancelAfterChecks = m_cancelAfter;
        m_cancelAfter.reset();
    }
    m_progresses.push_back(record);
    m_log << QStringLiteral("progress:") + options.caption;
    return std::make_unique<ScriptedProgress>(*this, record);
}

}  // namespace ta::ui

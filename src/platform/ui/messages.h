#pragma once
// The one way logic talks to the user: message boxes, questions, beeps, the busy cursor,
// yielding to the event loop, and progress/wait windows with a cancel flag.
// QtMessages shows real windows; ScriptedMessages (tests) records texts and answers from a queue.

#include <QString>
#include <memory>

namespace ta::ui {

// The system's message boxes all carry this title.
inline const QString kAppTitle = QStringLiteral("Turfalmanac For QRV");

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

// A progress or wait window. For a cancellable one, cancelled() turns true once the user
// presses 中断 (or closes it); the owner tests it at its own checkpoints.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setText(const QString& text) = 0;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual bool cancelled() const = 0;
    virtual void close() = 0;
};

struct ProgressOptions {
    QString caption;            // window caption
    QString text;               // label inside
    bool cancellable = false;   // shows 中断
    bool thirdFromTop = false;  // placed a third from the top instead of centred
};

class Messages {
public:
    virtual ~Messages() = default;
    // Shows a message box with the application title and returns the button pressed.
    virtual Answer show(const QString& text, Buttons buttons = Buttons::Ok,
                        Icon icon = Icon::None) = 0;
    virtual void beep() = 0;
    virtual void setBusy(bool busy) = 0;
    // Lets the event loop run once (the long operations yield at their checkpoints).
    virtual void yield() = 0;
    virtual std::unique_ptr<Progress> openProgress(const ProgressOptions& options) = 0;

    void info(const QString& text) { show(text); }
    bool askYesNo(const QString& text, Icon icon = Icon::Question) {
        return show(text, Buttons::YesNo, icon) == Answer::Yes;
    }
    bool askOkCancel(const QString& text, Icon icon = Icon::Question) {
        return show(text, Buttons::OkCancel, icon) == Answer::Ok;
    }
};

// Holds the busy cursor for a scope.
class BusyCursor {
public:
    explicit BusyCursor(Messages& m) : m_(m) { m_.setBusy(true); }
    ~BusyCursor() { release(); }
    // The normal pointer back before the scope ends (a window or question comes next).
    void release() {
        if (m_held) m_.setBusy(false);
        m_held = false;
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Messages& m_;
    bool m_held = true;
};

}  // namespace ta::ui

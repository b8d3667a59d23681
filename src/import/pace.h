#pragma once
// Long files are read on the user-interface thread: a reader lets the window repaint now and
// then and stops when 中断 was pressed. A clock check every few hundred records keeps the
// cost out of the reading itself.

#include <QElapsedTimer>
#include <functional>

namespace ta::import {

// Thrown out of a reader when 中断 was pressed while it read; the atomic read rolls the file
// back. Not a std::exception, so no reader's own error handling takes it for a bad record.
struct ReadCancelled {};

// Called by the readers now and then: lets the event loop run and answers whether 中断 was
// pressed. Empty: the reader never yields.
using PaceHook = std::function<bool()>;

class Pacer {
public:
    // Time between two yields; short enough for the window to feel alive.
    static constexpr qint64 kIntervalMs = 50;
    static constexpr unsigned kStepsPerCheck = 256;

    explicit Pacer(PaceHook hook = {}) : m_hook(std::move(hook)) {
        if (m_hook) m_clock.start();
    }

    // One record or item read; throws ReadCancelled when the hook says stop.
    void step() {
        if (!m_hook || ++m_steps % kStepsPerCheck != 0) return;
        if (m_clock.elapsed() < kIntervalMs) return;
        m_clock.restart();
        if (m_hook()) throw ReadCancelled{};
    }

private:
    PaceHook m_hook;
    QElapsedTimer m_clock;
    unsigned m_steps = 0;
};

}  // namespace ta::import

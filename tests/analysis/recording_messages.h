/*
 * Stands in for the user in a test: show() logs the box and, unless it has just an OK button,
 * takes the reply from the front of a queue the test fills beforehand. setBusy() keeps a nesting
 * count that can be read afterwards.
 */
#pragma once
// Messages for the tests: records every box and answers questions from a queue.

#include "platform/ui/messages.h"

#include <deque>
#include <vector>

namespace ta::analysis::testing {

class RecordingMessages : public ui::Messages {
public:
    struct Shown {
        QString text;
        ui::Buttons buttons;
    };
    std::vector<Shown> shown;
    std::deque<ui::Answer> answers;  // for questions; empty gives No / Cancel
    int busyDepth = 0;
    bool wasBusy = false;

    ui::Answer show(const QString& text, ui::Buttons buttons, ui::Icon) override {
        shown.push_back({text, buttons});
        if (buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (answers.empty())
            return buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Cancel;
        const ui::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override {}
    void setBusy(bool busy) override {
        // Balanced calls end at 0 and one setBusy(false) too many leaves -1, while wasBusy stays
        // true once set.
        busyDepth += busy ? 1 : -1;
        wasBusy = wasBusy || busy;
    }
    void yield() override {}
    std::unique_ptr<ui::Progress> openProgress(const ui::ProgressOptions&) override { return {}; }

    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (const Shown& s : shown) out.push_back(s.text);
        return out;
    }
};

}  // namespace ta::analysis::testing

#pragma once
// Messages for the benchmarks that measure memory: every question answered yes (ok), as
// ScriptedMessages answers by default, and nothing kept. ScriptedMessages keeps every box,
// yield and progress text for the tests to read, which grows with a long run (two texts and a
// yield per race of a pass) and would be counted as the measured work's own; the program's
// progress window keeps only the text it shows.

#include "platform/ui/messages.h"

#include <memory>

namespace ta::bench {

class UnrecordedMessages : public ui::Messages {
public:
    ui::Answer show(const QString&, ui::Buttons buttons = ui::Buttons::Ok,
                    ui::Icon = ui::Icon::None) override {
        return buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    void beep() override {}
    void setBusy(bool) override {}
    void yield() override {}
    std::unique_ptr<ui::Progress> openProgress(const ui::ProgressOptions&) override {
        return std::make_unique<Progress>();
    }

private:
    class Progress : public ui::Progress {
    public:
        void setText(const QString&) override {}
        void setRange(int, int) override {}
        void setValue(int) override {}
        bool cancelled() const override { return false; }
        void close() override {}
    };
};

}  // namespace ta::bench

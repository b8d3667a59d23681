/*
 * Puts a ForwardingMessages in front of a ScriptedMessages and reads the inner object's records to
 * see what came through. Answers travel the other way, from the inner queue back to the caller.
 * The second test does the same through a subclass that overrides show() alone.
 */
#include "platform/ui/forwarding_messages.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

#include "../text/qstring_print.h"

using namespace ta::ui;

namespace {

// Changes one thing, as the wrappers of the windows do: a mark before every question.
class MarkingMessages : public ForwardingMessages {
public:
    using ForwardingMessages::ForwardingMessages;
    // The ask helpers of the base class end up in this override, so a question is counted
    // whichever way it is asked.
    Answer show(const QString& text, Buttons buttons, Icon icon) override {
        if (buttons != Buttons::Ok) ++marks;
        return ForwardingMessages::show(text, buttons, icon);
    }
    int marks = 0;
};

}  // namespace

TEST(ForwardingMessages, PassesEveryCallOnInItsOrder) {
    ScriptedMessages inner;
    // The scripted default is yes, so a false result shows that this queued answer came back.
    inner.queueAnswer(Answer::No);
    ForwardingMessages m(inner);
    EXPECT_FALSE(m.askYesNo(QStringLiteral("削除してよろしいですか？")));
    m.beep();
    m.setBusy(true);
    m.yield();
    m.setBusy(false);
    {
        // Nothing calls close(): leaving the block destroys the window, and that logs
        // progress-close.
        auto progress = m.openProgress({QStringLiteral("実行中"), QString(), true, false});
        progress->setText(QStringLiteral("a.lzh"));
    }
    EXPECT_EQ(
        inner.log(),
        QStringList({QStringLiteral("show:削除してよろしいですか？"), QStringLiteral("beep"),
                     QStringLiteral("busy:on"), QStringLiteral("yield"), QStringLiteral("busy:off"),
                     QStringLiteral("progress:実行中"), QStringLiteral("progress-text:a.lzh"),
                     QStringLiteral("progress-close")}));
    EXPECT_EQ(inner.shown()[0].icon, Icon::Question);
    EXPECT_EQ(inner.shown()[0].buttons, Buttons::YesNo);
}

TEST(ForwardingMessages, AWrapperChangesOnlyWhatItOverrides) {
    ScriptedMessages inner;
    MarkingMessages m(inner);
    m.info(QStringLiteral("err"));
    EXPECT_TRUE(m.askOkCancel(QStringLiteral("最適化しますか？")));
    m.beep();
    EXPECT_EQ(m.marks, 1);
    EXPECT_EQ(inner.texts(),
              QStringList({QStringLiteral("err"), QStringLiteral("最適化しますか？")}));
    EXPECT_EQ(inner.beeps(), 1);
}

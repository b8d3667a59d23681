/*
 * Pins how ScriptedMessages plays the user. Answers queued beforehand are taken by questions in
 * turn, and a default serves once the queue is empty, while boxes, beeps, pointer changes and
 * yields are recorded as they happen. A progress window writes into a record that the messages
 * object hands out through lastProgress(); the record outlives the window, and a test can write to
 * it to cancel a running operation.
 */
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

#include "../text/qstring_print.h"

using namespace ta::ui;

TEST(ScriptedMessages, RecordsEveryBoxWithItsButtonsAndAnswer) {
    ScriptedMessages m;
    // Queued before a box with only OK, which must leave it for the question that follows.
    m.queueAnswer(Answer::No);
    m.info(QStringLiteral("対象データはありません"));
    EXPECT_FALSE(m.askYesNo(QStringLiteral("削除してよろしいですか？")));
    ASSERT_EQ(m.shown().size(), 2u);
    EXPECT_EQ(m.shown()[0].text, QStringLiteral("対象データはありません"));
    EXPECT_EQ(m.shown()[0].buttons, Buttons::Ok);
    EXPECT_EQ(m.shown()[0].answer, Answer::Ok);
    EXPECT_EQ(m.shown()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(m.shown()[1].icon, Icon::Question);
    EXPECT_EQ(m.shown()[1].answer, Answer::No);
    EXPECT_EQ(m.texts(), QStringList({QStringLiteral("対象データはありません"),
                                      QStringLiteral("削除してよろしいですか？")}));
}

TEST(ScriptedMessages, PlainBoxesTakeNoAnswerFromTheQueue) {
    ScriptedMessages m;
    m.queueAnswer(Answer::No);
    EXPECT_EQ(m.show(QStringLiteral("err")), Answer::Ok);
    // The OK box left the queue alone; the question below takes the count from 1 to 0.
    EXPECT_EQ(m.pendingAnswers(), 1);
    EXPECT_EQ(m.show(QStringLiteral("q"), Buttons::YesNo), Answer::No);
    EXPECT_EQ(m.pendingAnswers(), 0);
}

TEST(ScriptedMessages, AnswersComeInOrderThenTheDefault) {
    ScriptedMessages m;
    m.queueAnswer(Answer::Yes);
    m.queueAnswer(Answer::No);
    EXPECT_TRUE(m.askYesNo(QStringLiteral("1")));
    EXPECT_FALSE(m.askYesNo(QStringLiteral("2")));
    EXPECT_EQ(m.defaultAnswersGiven(), 0);
    EXPECT_TRUE(m.askYesNo(QStringLiteral("3")));  // initial default: yes
    m.setDefaultAnswer(Answer::No);
    EXPECT_FALSE(m.askYesNo(QStringLiteral("4")));
    // The default No counts as Cancel on these buttons, so the result is false here too.
    EXPECT_FALSE(m.askOkCancel(QStringLiteral("5")));
    // Questions 3, 4 and 5 found the queue empty; the two that took queued answers are not
    // counted.
    EXPECT_EQ(m.defaultAnswersGiven(), 3);
}

TEST(ScriptedMessages, AnAnswerCountsByItsSenseOnOtherButtons) {
    ScriptedMessages m;
    m.queueAnswer(Answer::Yes);
    m.queueAnswer(Answer::No);
    m.queueAnswer(Answer::Cancel);
    // A queued answer is turned into the one of the same sense that the box has: Yes becomes Ok
    // and No becomes Cancel here, and Cancel becomes No on the yes/no box below.
    EXPECT_EQ(m.show(QStringLiteral("a"), Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(m.show(QStringLiteral("b"), Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(m.show(QStringLiteral("c"), Buttons::YesNo), Answer::No);
}

TEST(ScriptedMessages, LogsBeepsCursorAndYieldsInOrder) {
    ScriptedMessages m;
    {
        // The guard sets busy when built and clears it when destroyed, so the block's end puts
        // busy:off last in the log.
        BusyCursor busy(m);
        EXPECT_TRUE(m.busy());
        m.beep();
        m.yield();
    }
    EXPECT_FALSE(m.busy());
    EXPECT_EQ(m.beeps(), 1);
    EXPECT_EQ(m.yields(), 1);
    EXPECT_EQ(m.log(), QStringList({"busy:on", "beep", "yield", "busy:off"}));
}

TEST(ScriptedProgress, RecordsWhatTheWindowShowed) {
    ScriptedMessages m;
    {
        auto p = m.openProgress({QStringLiteral("取込中"), QStringLiteral("準備"), true, true});
        p->setRange(0, 3);
        p->setText(QStringLiteral("QRV_DEN1.QD2"));
        p->setValue(1);
        p->setValue(2);
        EXPECT_FALSE(p->cancelled());
    }  // destroyed without close(): counts as closed
    // The window is gone by now, but its record can still be read.
    const auto r = m.lastProgress();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->options.caption, QStringLiteral("取込中"));
    EXPECT_TRUE(r->options.thirdFromTop);
    EXPECT_EQ(r->maximum, 3);
    // The opening text 準備 is not among these: it is kept with the options, and only setText() adds
    // here.
    EXPECT_EQ(r->texts, QStringList({QStringLiteral("QRV_DEN1.QD2")}));
    EXPECT_EQ(r->values, std::vector<int>({1, 2}));
    // Counts the calls of cancelled(), of which there was one.
    EXPECT_EQ(r->checks, 1);
    EXPECT_TRUE(r->closed);
    // Setting the range or a value leaves no line in the log.
    EXPECT_EQ(m.log(),
              QStringList({QStringLiteral("progress:取込中"),
                           QStringLiteral("progress-text:QRV_DEN1.QD2"), "progress-close"}));
}

TEST(ScriptedProgress, CancelTurnsTrueAfterTheScriptedNumberOfChecks) {
    ScriptedMessages m;
    // The number is how many checks still answer false, so with 2 the third is the first to answer
    // true.
    m.cancelNextProgressAfter(2);
    auto p = m.openProgress({QStringLiteral("解析"), {}, true, false});
    EXPECT_FALSE(p->cancelled());
    EXPECT_FALSE(p->cancelled());
    EXPECT_TRUE(p->cancelled());
    EXPECT_TRUE(p->cancelled());  // stays cancelled
    // The script was used up: the next window is not cancelled.
    auto next = m.openProgress({QStringLiteral("解析"), {}, true, false});
    EXPECT_FALSE(next->cancelled());
}

TEST(ScriptedProgress, TheScriptWaitsForACancellableWindow) {
    ScriptedMessages m;
    // With 0 the first check is already true. The wait window cannot be cancelled, so it leaves
    // the script for the next window that can.
    m.cancelNextProgressAfter(0);
    auto wait = m.openProgress({QStringLiteral("しばらくお待ち下さい"), {}, false, false});
    EXPECT_FALSE(wait->cancelled());
    auto progress = m.openProgress({QStringLiteral("取込中"), {}, true, false});
    EXPECT_TRUE(progress->cancelled());
}

TEST(ScriptedProgress, ATestCanPress中断WhileTheOperationYields) {
    ScriptedMessages m;
    auto p = m.openProgress({QStringLiteral("取込中"), {}, true, false});
    int yields = 0;
    // Runs inside m.yield(). On the third call it sets the flag in the record, and the loop sees
    // it at its next check, so done stops at 3. The limit of 10 ends the loop if the flag is not
    // seen.
    m.setOnYield([&] {
        if (++yields == 3) m.lastProgress()->cancelled = true;
    });
    int done = 0;
    while (!p->cancelled() && done < 10) {
        ++done;
        m.yield();
    }
    EXPECT_EQ(done, 3);
    p->close();
    // A second close is allowed and logs nothing more.
    p->close();
    EXPECT_EQ(m.log().count(QStringLiteral("progress-close")), 1);
}

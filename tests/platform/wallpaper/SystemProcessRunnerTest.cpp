/*
 * Runs real programs through SystemProcessRunner to pin down how arguments are passed, how each
 * way a program can end is reported, and whether a time-out stops the program.
 */
#include "wallpaper/SystemProcessRunner.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using platform::ProcessOutcome;
using platform::SystemProcessRunner;

TEST(SystemProcessRunner, ArgumentsArriveAsTheyAreWithoutAShell) {
    // printf reuses the %s| format for each of the seven arguments, so the empty last one adds a
    // bare bar; $HOME, * and ; arrive unchanged, which shows no shell expanded them.
    const ProcessOutcome outcome =
        SystemProcessRunner().Run("printf", {"%s|", "a b", "'c'", "$HOME", "*", "x;y", ""}, 5000);
    EXPECT_EQ(outcome.end, ProcessOutcome::End::Finished);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.output, "a b|'c'|$HOME|*|x;y||");
}

TEST(SystemProcessRunner, SaysHowTheProgramEnded) {
    struct Case {
        const char* what;
        QString program;
        QStringList arguments;
        ProcessOutcome::End end;
        int exitCode;
        QByteArray errorOutput;
    };
    // Only a normal finish carries a real exit status. A crash (the shell signals itself), a bare
    // name missing from PATH and an absolute path to nothing all report -1, and NotFound and
    // FailedToStart tell the last two apart.
    const Case cases[] = {
        {"an exit status",
         "sh",
         {"-c", "echo said >&2; exit 3"},
         ProcessOutcome::End::Finished,
         3,
         "said\n"},
        {"a crash", "sh", {"-c", "kill -SEGV $$"}, ProcessOutcome::End::Crashed, -1, ""},
        {"a name not in PATH", "tilevista-no-such-tool", {}, ProcessOutcome::End::NotFound, -1, ""},
        {"a path to nothing", "/nonexistent/tool", {}, ProcessOutcome::End::FailedToStart, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessOutcome outcome = SystemProcessRunner().Run(c.program, c.arguments, 5000);
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.errorOutput, c.errorOutput);
    }
}

TEST(SystemProcessRunner, AProgramThatOutlastsTheTimeOutIsStopped) {
    QElapsedTimer waited;
    waited.start();
    const ProcessOutcome outcome = SystemProcessRunner().Run("sleep", {"30"}, 300);
    EXPECT_EQ(outcome.end, ProcessOutcome::End::TimedOut);
    // Five seconds leaves room for stopping the process while staying far below the thirty the
    // sleep asks for.
    EXPECT_LT(waited.elapsed(), 5000);
}

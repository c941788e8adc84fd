#include "InstanceChannel.h"
#include "TempProfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

using platform::ChannelFailure;
using platform::HeldElsewhere;
using platform::InstanceChannel;

namespace {
const QString TestClass = QStringLiteral("TilevistaChannelTestClass");
}

// The three outcomes of a claim, told apart: the class is ours, a live holder has it, or the
// runtime folder cannot hold it (with the folder and the reason).
TEST(InstanceChannel, AClaimTellsAHeldClassFromAnUnusableFolder) {
    TempProfile profile;
    auto first = InstanceChannel::Claim(TestClass);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceChannel>>(first));
    EXPECT_TRUE(std::holds_alternative<HeldElsewhere>(InstanceChannel::Claim(TestClass)));
    first = HeldElsewhere{};  // gives the class up
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<InstanceChannel>>(
        InstanceChannel::Claim(TestClass)));

    const QString blocker = profile.Root() + QStringLiteral("/a file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_RUNTIME_DIR", (blocker + QStringLiteral("/run")).toUtf8());
    const auto refused = InstanceChannel::Claim(TestClass);
    const auto* failure = std::get_if<ChannelFailure>(&refused);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->folder, blocker + QStringLiteral("/run"));
    EXPECT_EQ(failure->reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
}

// A handler may act through a nested event loop, as a modal settings window runs one: its own
// sender waits until it returns, and the messages of other senders are answered meanwhile.
TEST(InstanceChannel, AHandlerInANestedLoopKeepsItsSenderWaitingButNotTheOthers) {
    TempProfile profile;
    auto claimed = InstanceChannel::Claim(TestClass);
    auto& channel = std::get<std::unique_ptr<InstanceChannel>>(claimed);
    ASSERT_FALSE(channel->Listen().has_value());
    std::atomic<bool> otherAnswered = false;
    std::atomic<bool> firstAnswered = false;
    bool firstWaitedForTheOther = false;
    channel->SetHandler([&](const platform::CopyDataMessage& message) {
        if (message.dwData == 41) {
            QEventLoop modal;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (otherAnswered) modal.quit();
            });
            poll.start(10);
            QTimer::singleShot(5000, &modal, &QEventLoop::quit);
            modal.exec();
            firstWaitedForTheOther = otherAnswered && !firstAnswered;
        }
        return message.dwData + 1;
    });
    std::optional<quint32> first, other;
    std::thread firstSender([&] {
        first = InstanceChannel::Send(TestClass, {41, QByteArray("x")}, 2000, std::nullopt);
        firstAnswered = true;
    });
    std::thread otherSender([&] {
        QThread::msleep(200);  // while the first is in its nested loop
        other = InstanceChannel::Send(TestClass, {7, QByteArray("y")}, 2000, 5000);
        otherAnswered = true;
    });
    QDeadlineTimer deadline(10000);
    while (!(firstAnswered && otherAnswered) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    firstSender.join();
    otherSender.join();
    EXPECT_EQ(first, 42u);
    EXPECT_EQ(other, 8u);
    EXPECT_TRUE(firstWaitedForTheOther);
}

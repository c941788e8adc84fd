#include "InstanceChannel.h"
#include "TempProfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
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
    auto first = InstanceChannel::claim(TestClass);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceChannel>>(first));
    EXPECT_TRUE(std::holds_alternative<HeldElsewhere>(InstanceChannel::claim(TestClass)));
    first = HeldElsewhere{};  // gives the class up
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<InstanceChannel>>(
        InstanceChannel::claim(TestClass)));

    const QString blocker = profile.root() + QStringLiteral("/a file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_RUNTIME_DIR", (blocker + QStringLiteral("/run")).toUtf8());
    const auto refused = InstanceChannel::claim(TestClass);
    const auto* failure = std::get_if<ChannelFailure>(&refused);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->folder, blocker + QStringLiteral("/run"));
    EXPECT_EQ(failure->reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
}

// A handler answers first and then acts: the sender has its answer while the action (here a
// nested event loop, as a modal window runs) is still under way.
TEST(InstanceChannel, TheSenderIsAnsweredBeforeTheHandlerActs) {
    TempProfile profile;
    auto claimed = InstanceChannel::claim(TestClass);
    auto& channel = std::get<std::unique_ptr<InstanceChannel>>(claimed);
    ASSERT_FALSE(channel->listen().has_value());
    std::atomic<bool> answered = false;
    bool answeredWhileActing = false;
    channel->setHandler([&](const platform::CopyDataMessage& message) {
        return InstanceChannel::Answer{message.dwData + 1, [&] {
                                           QEventLoop acting;
                                           QTimer poll;
                                           QObject::connect(&poll, &QTimer::timeout, [&] {
                                               if (answered) acting.quit();
                                           });
                                           poll.start(10);
                                           QTimer::singleShot(5000, &acting, &QEventLoop::quit);
                                           acting.exec();
                                           answeredWhileActing = answered;
                                       }};
    });
    std::optional<quint32> answer;
    std::thread sender([&] {
        answer = InstanceChannel::send(TestClass, {41, QByteArray("x")}, 2000, 5000);
        answered = true;
    });
    QDeadlineTimer deadline(10000);
    while (!answered && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    sender.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, 42u);
    EXPECT_TRUE(answeredWhileActing);
}

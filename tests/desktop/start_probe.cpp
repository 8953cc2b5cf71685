// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Loaded into the real program with LD_PRELOAD: each time a Qt application starts in the
// process it writes a line with the process id and the platform Qt chose, and once the first
// top-level window has been exposed and painted another, with the number of child processes it
// has then (zombies included) and of its open sockets and pipes, and ends the process. A program
// that starts again in place (exec) writes two start lines under one process id.

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

// Every thread's children, as the kernel lists them: reaped ones are gone.
int Children()
{
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream list(task.path() / "children");
        for (std::string pid; list >> pid;)
            ++count;
    }
    return count;
}

// How many open file descriptors are sockets, and how many pipes.
std::pair<int, int> Descriptors()
{
    int sockets = 0;
    int pipes = 0;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(fd.path(), unreadable).string();
        sockets += target.starts_with("socket:") ? 1 : 0;
        pipes += target.starts_with("pipe:") ? 1 : 0;
    }
    return {sockets, pipes};
}

void Line(const char* what)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto [sockets, pipes] = Descriptors();
    std::fprintf(
        stderr, "\nlorvane-%s pid=%d platform=%s children=%d sockets=%d pipes=%d ns=%lld\n", what,
        static_cast<int>(getpid()), qPrintable(QGuiApplication::platformName()), Children(),
        sockets, pipes, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

class StartProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isExposed()) {
                seen_ = true;
                // The expose is painted while this event is handled; report once that is done.
                QTimer::singleShot(0, this, [] {
                    Line("painted");
                    std::_Exit(0);
                });
            }
        }
        return false;
    }

private:
    bool seen_ = false;
};

void InstallStartProbe()
{
    Line("started");
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new StartProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallStartProbe)

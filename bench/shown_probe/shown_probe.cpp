// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Loaded into a Qt program with LD_PRELOAD: once the first top-level window has been exposed and
// painted, it prints the monotonic clock, the window's size and the process's threads to stderr
// and ends the process, so a script can time launch to shown without any hook in the program.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class ShownProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isExposed()) {
                seen = true;
                // The expose is painted while this event is handled; report once that is done.
                const QSize size = window->size();
                QTimer::singleShot(0, this, [size] { Report(size); });
            }
        }
        return false;
    }

private:
    static int Threads()
    {
        int n = 0;
        if (DIR* dir = opendir("/proc/self/task")) {
            while (const dirent* e = readdir(dir))
                n += e->d_name[0] != '.' ? 1 : 0;
            closedir(dir);
        }
        return n;
    }
    static void Report(QSize size)
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "\nlorvane-shown ns=%lld width=%d height=%d threads=%d\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, size.width(),
                     size.height(), Threads());
        std::fflush(stderr);
        std::_Exit(0);
    }
    bool seen = false;
};

void InstallShownProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ShownProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallShownProbe)

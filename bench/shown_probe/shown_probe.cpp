// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Loaded into a Qt program with LD_PRELOAD: once the first top-level window has been exposed and
// painted, it prints the monotonic clock, the window's size and the process's threads to stderr
// and ends the process, so a script can time launch to shown without any hook in the program.
// On X11 it also gives when the server mapped that window (map_ns, 0 where it saw no map).

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The server's own MapNotify of one window. Installed once the window is about to be shown,
// after any filter the program installed with the window, so it is asked first and sees the map
// even where the program holds it back from Qt.
class MapProbe final : public QAbstractNativeEventFilter {
public:
    explicit MapProbe(std::uint32_t window) : window_(window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override
    {
        // An X event is 32 bytes: the type in the first, a MapNotify's window at offset 8.
        const auto* bytes = static_cast<const unsigned char*>(message);
        constexpr unsigned char mapNotify = 19; // not synthetic: the high bit clear
        if (mapped == 0 && type == "xcb_generic_event_t" && bytes[0] == mapNotify) {
            std::uint32_t window = 0;
            std::memcpy(&window, bytes + 8, sizeof(window));
            if (window == window_)
                mapped = Now();
        }
        return false;
    }
    long long mapped = 0;

private:
    std::uint32_t window_;
};

MapProbe* mapProbe = nullptr;

class ShownProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (mapProbe == nullptr && event->type() == QEvent::Show &&
            QCoreApplication::instance()->inherits("QGuiApplication")) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isTopLevel()) {
                mapProbe = new MapProbe(static_cast<std::uint32_t>(window->winId()));
                QCoreApplication::instance()->installNativeEventFilter(mapProbe);
            }
        }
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
        std::fprintf(stderr, "\nlorvane-shown ns=%lld width=%d height=%d threads=%d map_ns=%lld\n",
                     Now(), size.width(), size.height(), Threads(),
                     mapProbe != nullptr ? mapProbe->mapped : 0LL);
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

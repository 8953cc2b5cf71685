// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The trial connections made before the toolkit starts, against displays of the test's own that
// answer as the row says: what the Wayland registry tells (the decoration manager among hundreds
// of globals, read in several pieces, or missing), and displays that never answer, hang up, talk
// without end or send nonsense. Each call must return, with the answer the row gives, and leave
// nothing behind: no descriptor of its own open, and no child of its own, running or unreaped.

#include "display_probe.h"
#include "try_wait.h"

#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lorvane;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Talk = std::function<void(int client)>;

// Short, so that the rows that wait it out are quick; a local display answers in far less.
constexpr std::chrono::milliseconds Bound{300};
// For the rows that end by the peer's doing, as soon as it acts: long enough for a loaded
// machine, so that the answer, not the bound, decides them.
constexpr std::chrono::milliseconds AnsweredBound{30000};

void Put32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool Send(int client, const Bytes& bytes)
{
    return send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

// The bound for what the probe leaves to finish after it returns (the child's exit, reaped on a
// thread): generous, so that only something never done fails.
constexpr int LeftBehindMs = 60000;

// The descriptors the process holds open, the listing's own among them.
int OpenDescriptors()
{
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator at("/proc/self/fd", error), end; !error && at != end;
         at.increment(error))
        ++count;
    return error ? -1 : count;
}

// The processes whose parent is this one, zombies among them (read from /proc, so that no wait
// here reaps what the probe should).
std::vector<pid_t> Children()
{
    std::vector<pid_t> children;
    std::error_code error;
    for (std::filesystem::directory_iterator at("/proc", error), end; !error && at != end;
         at.increment(error)) {
        const std::string name = at->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(at->path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const std::size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream rest(line.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == getpid())
            children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

// Whether a file whose name holds `name` is mapped into this process.
bool Mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos)
            return true;
    }
    return false;
}

// A listening socket of the test's own; each client in turn is answered as `talk` says, then
// held until it hangs up.
class FakeDisplay {
public:
    FakeDisplay(const sockaddr_un& address, socklen_t length, Talk talk)
        : listener_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the sockets API's own cast
        const auto* any = reinterpret_cast<const sockaddr*>(&address);
        bound_ = bind(listener_, any, length) == 0 && listen(listener_, 4) == 0;
        thread_ = std::thread([this, talk = std::move(talk)] {
            for (int client = -1;
                 (client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                talk(client);
                std::array<char, 4096> sink{};
                while (read(client, sink.data(), sink.size()) > 0) {
                }
                close(client);
            }
        });
    }
    ~FakeDisplay()
    {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;
    FakeDisplay(FakeDisplay&&) = delete;
    FakeDisplay& operator=(FakeDisplay&&) = delete;
    [[nodiscard]] bool Bound() const { return bound_; }

private:
    int listener_;
    bool bound_ = false;
    std::thread thread_;
};

// The new ids of the client's wl_display.get_registry and wl_display.sync.
bool ReadRequests(int client, std::uint32_t& registry, std::uint32_t& callback)
{
    Bytes in;
    registry = callback = 0;
    std::array<std::uint8_t, 4096> chunk{};
    while (registry == 0 || callback == 0) {
        const ssize_t n = read(client, chunk.data(), chunk.size());
        if (n <= 0)
            return false;
        in.insert(in.end(), chunk.begin(), chunk.begin() + n);
        while (in.size() >= 8) {
            std::array<std::uint32_t, 3> words{};
            std::memcpy(words.data(), in.data(), std::min<std::size_t>(in.size(), 12));
            const std::size_t size = words[1] >> 16;
            if (size < 8 || in.size() < size)
                break;
            if (words[0] == 1 && (words[1] & 0xffff) == 1)
                registry = words[2];
            if (words[0] == 1 && (words[1] & 0xffff) == 0)
                callback = words[2];
            in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(size));
        }
    }
    return true;
}

Bytes Global(std::uint32_t registry, std::uint32_t name, const std::string& interface)
{
    Bytes body;
    Put32(body, name);
    Put32(body, static_cast<std::uint32_t>(interface.size() + 1));
    body.insert(body.end(), interface.begin(), interface.end());
    body.resize(body.size() + 4 - interface.size() % 4, 0); // the NUL and the padding
    Put32(body, 1);
    Bytes message;
    Put32(message, registry);
    Put32(message, static_cast<std::uint32_t>((8 + body.size()) << 16));
    message.insert(message.end(), body.begin(), body.end());
    return message;
}

// Hundreds of globals, far more than one read takes, `last` at the end, then the sync's answer.
Talk Registry(std::string last)
{
    return [last = std::move(last)](int client) {
        std::uint32_t registry = 0;
        std::uint32_t callback = 0;
        if (!ReadRequests(client, registry, callback))
            return;
        Bytes all;
        for (std::uint32_t name = 1; name <= 600; ++name) {
            const Bytes one = Global(registry, name, "wl_output_" + std::to_string(name));
            all.insert(all.end(), one.begin(), one.end());
        }
        const Bytes one = Global(registry, 601, last);
        all.insert(all.end(), one.begin(), one.end());
        Put32(all, callback);
        Put32(all, 12U << 16);
        Put32(all, 1);
        Send(client, all);
    };
}

// A few globals, the decoration manager among them, and the sync's answer, five bytes at a time,
// each piece once the client has read the one before: most reads bring no whole message.
void Trickle(int client)
{
    std::uint32_t registry = 0;
    std::uint32_t callback = 0;
    if (!ReadRequests(client, registry, callback))
        return;
    Bytes all = Global(registry, 1, "wl_compositor");
    for (const Bytes& more :
         {Global(registry, 2, "zxdg_decoration_manager_v1"), Global(registry, 3, "wl_shm")})
        all.insert(all.end(), more.begin(), more.end());
    Put32(all, callback);
    Put32(all, 12U << 16);
    Put32(all, 1);
    for (std::size_t at = 0; at < all.size(); at += 5) {
        const auto end = all.begin() + static_cast<std::ptrdiff_t>(std::min(at + 5, all.size()));
        if (!Send(client, Bytes(all.begin() + static_cast<std::ptrdiff_t>(at), end)))
            return;
        // What the client has not read yet stays counted in the queue.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        for (int queued = 1; queued > 0 && std::chrono::steady_clock::now() < deadline;) {
            if (ioctl(client, SIOCOUTQ, &queued) != 0)
                return;
            std::this_thread::yield();
        }
    }
}

void Silent(int /*client*/)
{
}

void HangUp(int client)
{
    shutdown(client, SHUT_RDWR);
}

void Flood(int client)
{
    std::uint32_t registry = 0;
    std::uint32_t callback = 0;
    if (!ReadRequests(client, registry, callback))
        return;
    for (std::uint32_t name = 1; Send(client, Global(registry, name, "wl_seat")); ++name) {
    }
}

// A global whose interface name runs past the end of its message, then the sync's answer.
void Nonsense(int client)
{
    std::uint32_t registry = 0;
    std::uint32_t callback = 0;
    if (!ReadRequests(client, registry, callback))
        return;
    Bytes bad;
    Put32(bad, registry);
    Put32(bad, 20U << 16);
    Put32(bad, 1);
    Put32(bad, 4000);
    bad.insert(bad.end(), {'w', 'l', '_', 'x'});
    Put32(bad, callback);
    Put32(bad, 12U << 16);
    Put32(bad, 1);
    Send(client, bad);
}

// The X connection setup's answer, little-endian as the client asks on this machine: success
// with no screens, or failure with a reason.
void XSetup(int client, bool accept)
{
    std::array<std::uint8_t, 4096> request{};
    if (read(client, request.data(), request.size()) < 12)
        return;
    Bytes reply{static_cast<std::uint8_t>(accept ? 1 : 0),
                static_cast<std::uint8_t>(accept ? 0 : 8),
                11,
                0,
                0,
                0,
                8,
                0};
    if (accept) {
        Put32(reply, 0);        // release
        Put32(reply, 0x200000); // resource id base
        Put32(reply, 0x1fffff); // resource id mask
        Put32(reply, 0);        // motion buffer size
        reply.insert(reply.end(), {0, 0, 0xff, 0xff, 0, 0, 0, 0, 32, 32, 8, 255, 0, 0, 0, 0});
    } else {
        reply[6] = 2;
        reply.insert(reply.end(), {'r', 'e', 'f', 'u', 's', 'e', 'd', '\n'});
    }
    Send(client, reply);
}

} // namespace

Q_DECLARE_METATYPE(Talk)
Q_DECLARE_METATYPE(lorvane::WaylandAnswer)

class DisplayProbeTest : public QObject {
    Q_OBJECT

private slots:
    void wayland_data();
    void wayland();
    void x11_data();
    void x11();
};

void DisplayProbeTest::wayland_data()
{
    QTest::addColumn<Talk>("talk");
    QTest::addColumn<lorvane::WaylandAnswer>("answer");
    // Whether the row ends only at the bound, the peer never done.
    QTest::addColumn<bool>("waitedOut");
    // The client library by another name than the program's; empty, the program's own.
    QTest::addColumn<QByteArray>("library");
    QTest::newRow("no compositor") << Talk() << WaylandAnswer::Unreachable << false << QByteArray();
    QTest::newRow("the decoration manager after 600 other globals")
        << Registry("zxdg_decoration_manager_v1") << WaylandAnswer::DrawsTitleBars << false
        << QByteArray();
    QTest::newRow("600 globals, no decoration manager")
        << Registry("wl_seat") << WaylandAnswer::LeavesTitleBars << false << QByteArray();
    QTest::newRow("a name that only begins as the manager's")
        << Registry("zxdg_decoration_manager_v10") << WaylandAnswer::LeavesTitleBars << false
        << QByteArray();
    QTest::newRow("the registry a few bytes at a time")
        << Talk(Trickle) << WaylandAnswer::DrawsTitleBars << false << QByteArray();
    QTest::newRow("never answers")
        << Talk(Silent) << WaylandAnswer::NoAnswer << true << QByteArray();
    QTest::newRow("hangs up") << Talk(HangUp) << WaylandAnswer::NoAnswer << false << QByteArray();
    QTest::newRow("globals without end")
        << Talk(Flood) << WaylandAnswer::NoAnswer << true << QByteArray();
    QTest::newRow("a global past its message's end")
        << Talk(Nonsense) << WaylandAnswer::NoAnswer << false << QByteArray();
    // A compositor that would decorate, and no client library to ask it with: the answer of a
    // build without one, so that Qt chooses as it would.
    QTest::newRow("the client library not installed")
        << Registry("zxdg_decoration_manager_v1") << WaylandAnswer::Unasked << false
        << QByteArray("libwayland-client.so.999");
    QTest::newRow("a library with all the client's calls but one")
        << Registry("zxdg_decoration_manager_v1") << WaylandAnswer::Unasked << false
        << QByteArray(LORVANE_PARTIAL_CLIENT);
    QTest::newRow("a library without the client's calls")
        << Registry("zxdg_decoration_manager_v1") << WaylandAnswer::Unasked << false
        << QByteArray("libz.so.1");
}

void DisplayProbeTest::wayland()
{
    QFETCH(Talk, talk);
    QFETCH(lorvane::WaylandAnswer, answer);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    qunsetenv("WAYLAND_SOCKET");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(runtime.filePath("wayland-test"));
    QVERIFY(static_cast<std::size_t>(path.size()) < sizeof address.sun_path);
    std::memcpy(&address.sun_path[0], path.constData(), static_cast<std::size_t>(path.size()));
    const int descriptors = OpenDescriptors();
    QVERIFY(descriptors > 0);
    std::unique_ptr<FakeDisplay> display;
    if (talk) {
        display = std::make_unique<FakeDisplay>(address, sizeof address, talk);
        QVERIFY(display->Bound());
    }
    QFETCH(bool, waitedOut);
    QFETCH(QByteArray, library);
    const std::chrono::milliseconds bound = waitedOut ? Bound : AnsweredBound;
    QCOMPARE(library.isEmpty() ? AskWaylandCompositor(bound)
                               : AskWaylandCompositor(bound, library.constData()),
             answer);
    // Loaded for the question alone: nothing of the client library stays mapped after it.
    QVERIFY2(!Mapped("libwayland-client"), "the client library is still mapped");
    // The fake display ends once the probe has hung up.
    display.reset();
    QCOMPARE(OpenDescriptors(), descriptors);
}

void DisplayProbeTest::x11_data()
{
    QTest::addColumn<Talk>("talk");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("waitedOut");
    QTest::newRow("no server") << Talk() << false << false;
    QTest::newRow("lets the client in") << Talk([](int c) { XSetup(c, true); }) << true << false;
    QTest::newRow("refuses") << Talk([](int c) { XSetup(c, false); }) << false << false;
    QTest::newRow("never answers") << Talk(Silent) << false << true;
    QTest::newRow("hangs up") << Talk(HangUp) << false << false;
}

void DisplayProbeTest::x11()
{
    QFETCH(Talk, talk);
    QFETCH(bool, accepted);
    QFETCH(bool, waitedOut);
    // A free display number in the abstract namespace, which libxcb tries first, with no socket
    // file beside it: bound here, it is the test's alone for the row.
    QVERIFY(Children().empty());
    const int descriptors = OpenDescriptors();
    QVERIFY(descriptors > 0);
    for (int number = 6000; number < 7000; ++number) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        if (access(name.c_str(), F_OK) == 0)
            continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(&address.sun_path[1], name.data(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        auto display = std::make_unique<FakeDisplay>(address, length, talk ? talk : Talk(HangUp));
        if (!display->Bound())
            continue;
        if (!talk)
            display.reset();
        qputenv("DISPLAY", QByteArray(":") + QByteArray::number(number));
        QCOMPARE(XServerAccepts(waitedOut ? Bound : AnsweredBound), accepted);
        // The trial child, answered or ended at the bound, is reaped behind the call's back.
        LORVANE_TRY_VERIFY(Children().empty(), LeftBehindMs);
        // The fake display ends once the child's connection is gone.
        display.reset();
        QCOMPARE(OpenDescriptors(), descriptors);
        return;
    }
    QFAIL("no free display number");
}

QTEST_GUILESS_MAIN(DisplayProbeTest)
#include "display_probe_test.moc"

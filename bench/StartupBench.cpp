// The real program against a bare Qt Widgets program, each started on a display of our own
// (Xvfb, a private D-Bus session and keyring, 1000 stored accounts): time from exec to the
// 392 x 560 window mapped, memory (PSS) 10 s after start with the panel open, CPU time and
// wakeups over the next 30 s with the codes ticking (ours unlocked through the test PAM stack),
// and the memory at the end of those 30 s, when ours holds every account's secret. The unique
// (USS), resident and anonymous sizes follow each PSS, which moves with what else runs on the
// machine.
// Then the idle cost on a desktop with a window manager and a tray (openbox, xfce4-panel): ours
// unlocked with 1000 and with no accounts, its panel open and then closed, against KeePassXC with
// a database open on the same desktop, each over 30 s: wakeups (voluntary context switches of
// every thread; the involuntary ones are printed beside them) and CPU time.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int panelWidth = 392;
constexpr int panelHeight = 560;

void fail(const std::string& message) {
    std::cerr << "StartupBench: " << message << '\n';
    std::exit(1);
}

// Xvfb, a session bus with an unlocked keyring, and private home and data folders; as a desktop,
// also a window manager and a panel with a tray.
class BenchSession {
public:
    enum class Kind { bare, desktop };

    explicit BenchSession(Kind kind = Kind::bare) {
        if (!sandbox_.isValid()) fail("no temporary folder");
        for (const char* folder : {"home", "data", "config", "cache", "runtime", "pam.d"})
            QDir(sandbox_.path()).mkpath(folder);
        chmod(path("runtime").toLocal8Bit().constData(), 0700);
        startDisplay();
        startBus();
        environment_.insert(QStringLiteral("HOME"), path("home"));
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment_.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        startKeyring();
        if (kind == Kind::desktop) startDesktop();
    }
    ~BenchSession() {
        for (QProcess* process : {&panel_, &windowManager_, &bus_, &display_}) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }

    QString path(const char* name) const { return QDir(sandbox_.path()).filePath(QString::fromLatin1(name)); }
    const QProcessEnvironment& environment() const { return environment_; }
    // A window manager focuses each new window itself, its client inside the frame we see.
    bool hasWindowManager() const { return windowManager_.state() != QProcess::NotRunning; }
    QString display() const { return display_name_; }

    int run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(program, arguments);
        if (!input.isEmpty()) process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(120000);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // PAM answers through pam_wrapper and pam_matrix with the password "correct horse".
    QProcessEnvironment unlockableEnvironment() const {
        const QString multiarch = QStringLiteral(QUORBIT_MULTIARCH);
        std::ofstream(path("pam.d").toStdString() + "/quorbit")
            << "auth required /usr/lib/" << multiarch.toStdString() << "/pam_wrapper/pam_matrix.so\n"
            << "account required /usr/lib/" << multiarch.toStdString() << "/pam_wrapper/pam_matrix.so\n";
        std::ofstream(path("passdb").toStdString())
            << qEnvironmentVariable("USER", QStringLiteral("root")).toStdString() << ":correct horse:quorbit\n";
        QProcessEnvironment environment = environment_;
        environment.insert(QStringLiteral("LD_PRELOAD"),
                           QStringLiteral("/usr/lib/%1/libpam_wrapper.so").arg(multiarch));
        environment.insert(QStringLiteral("PAM_WRAPPER"), QStringLiteral("1"));
        environment.insert(QStringLiteral("UID_WRAPPER_DISABLE_DEEPBIND"), QStringLiteral("1"));
        environment.insert(QStringLiteral("PAM_WRAPPER_SERVICE_DIR"), path("pam.d"));
        environment.insert(QStringLiteral("PAM_MATRIX_PASSWD"), path("passdb"));
        return environment;
    }

private:
    void startDisplay() {
        for (int number = 140 + getpid() % 200; number < 600; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) continue;
            display_name_ = QStringLiteral(":%1").arg(number);
            display_.start(QStringLiteral("Xvfb"),
                           {display_name_, QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            for (int tries = 0; tries < 100; ++tries) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                    environment_.insert(QStringLiteral("DISPLAY"), display_name_);
                    return;
                }
                std::this_thread::sleep_for(50ms);
            }
            fail("Xvfb did not start");
        }
        fail("no free display number");
    }

    void startBus() {
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!bus_.waitForReadyRead(10000)) fail("no D-Bus session");
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(bus_.readLine()).trimmed());
    }

    // The tray is there once the panel has registered as the StatusNotifierItem host.
    void startDesktop() {
        windowManager_.setProcessEnvironment(environment_);
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        const QString channel = path("config") + QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml");
        QDir().mkpath(channel);
        QFile layout(QStringLiteral(QUORBIT_XFCE_PANEL_LAYOUT));
        if (!layout.open(QIODevice::ReadOnly)) fail("no panel layout");
        QFile written(channel + QStringLiteral("/xfce4-panel.xml"));
        if (!written.open(QIODevice::WriteOnly)) fail("cannot write the panel layout");
        written.write(layout.readAll().replace("@HEIGHT@", "30"));
        written.close();
        panel_.setProcessEnvironment(environment_);
        panel_.start(QStringLiteral("xfce4-panel"), {QStringLiteral("--disable-wm-check")});
        if (!busAnswers({QStringLiteral("--dest=org.kde.StatusNotifierWatcher"),
                         QStringLiteral("/StatusNotifierWatcher"),
                         QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                         QStringLiteral("string:org.kde.StatusNotifierWatcher"),
                         QStringLiteral("string:IsStatusNotifierHostRegistered")},
                        "boolean true", 300))
            fail("xfce4-panel registered no tray host");
    }

    // Asks the session bus every 100 ms until the reply holds `expected`, at most `tries` times.
    bool busAnswers(const QStringList& call, const char* expected, int tries) const {
        for (int attempt = 0; attempt < tries; ++attempt) {
            QProcess probe;
            probe.setProcessEnvironment(environment_);
            probe.start(QStringLiteral("dbus-send"),
                        QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply")} + call);
            probe.waitForFinished();
            if (probe.readAllStandardOutput().contains(expected)) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    void startKeyring() {
        run(QStringLiteral("gnome-keyring-daemon"),
            {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")}, "quorbit-bench");
        run(QStringLiteral("gnome-keyring-daemon"),
            {QStringLiteral("--start"), QStringLiteral("--components=secrets")});
        if (!busAnswers({QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                         QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                         QStringLiteral("string:org.freedesktop.secrets")},
                        "true", 100))
            fail("the keyring did not start");
    }

    QTemporaryDir sandbox_;
    QProcess display_;
    QProcess bus_;
    QProcess windowManager_;
    QProcess panel_;
    QString display_name_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// Watches the display for windows being mapped.
class MapWatcher {
public:
    explicit MapWatcher(const QString& display) : connection_(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {
        if (xcb_connection_has_error(connection_)) fail("cannot reach the display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatcher() { xcb_disconnect(connection_); }

    // The next top-level window mapped (of the given size, when one is given).
    std::optional<xcb_window_t> nextMapped(std::chrono::milliseconds timeout,
                                           std::optional<QSize> size = std::nullopt) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&descriptor, 1, 5);
                continue;
            }
            std::optional<xcb_window_t> mapped;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root_ && (!size || hasSize(map->window, *size))) mapped = map->window;
            }
            free(event);
            if (mapped) return mapped;
        }
        return std::nullopt;
    }

    bool isViewable(xcb_window_t window) {
        for (int tries = 0; tries < 50; ++tries) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            if (!viewable) return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    void focus(xcb_window_t window) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

private:
    bool hasSize(xcb_window_t window, QSize size) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        const bool matches = geometry && geometry->width == size.width() && geometry->height == size.height();
        free(geometry);
        return matches;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
};

class Program {
public:
    Program(const QString& path, const QProcessEnvironment& environment, MapWatcher& watcher) {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        started_ = Clock::now();
        process_.start(path, {});
        if (!process_.waitForStarted()) fail("cannot start " + path.toStdString());
        window_ = watcher.nextMapped(30s, QSize(panelWidth, panelHeight));
        if (!window_) fail(path.toStdString() + " mapped no 392 x 560 window");
        mapTime_ = Clock::now() - started_;
    }
    ~Program() {
        process_.terminate();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished();
    }

    xcb_window_t window() const { return *window_; }
    double mapSeconds() const { return std::chrono::duration<double>(mapTime_).count(); }
    Clock::time_point started() const { return started_; }
    qint64 pid() const { return process_.processId(); }

    // PSS divides each shared page among the processes that map it, so it moves with whatever
    // else on the machine maps the same libraries; the resident and anonymous sizes do not. The
    // unique size (USS, the pages no other process maps) is what ending the process would free.
    struct Memory {
        double pssKiB = 0;
        double ussKiB = 0;
        double rssKiB = 0;
        double anonymousKiB = 0;
    };
    Memory memory() const {
        std::ifstream rollup("/proc/" + std::to_string(pid()) + "/smaps_rollup");
        Memory memory;
        for (std::string line; std::getline(rollup, line);) {
            if (line.rfind("Pss:", 0) == 0) memory.pssKiB = std::stod(line.substr(4));
            if (line.rfind("Rss:", 0) == 0) memory.rssKiB = std::stod(line.substr(4));
            if (line.rfind("Anonymous:", 0) == 0) memory.anonymousKiB = std::stod(line.substr(10));
            if (line.rfind("Private_Clean:", 0) == 0) memory.ussKiB += std::stod(line.substr(14));
            if (line.rfind("Private_Dirty:", 0) == 0) memory.ussKiB += std::stod(line.substr(14));
        }
        if (memory.pssKiB == 0) fail("no PSS for the process");
        return memory;
    }

private:
    QProcess process_;
    Clock::time_point started_;
    std::optional<xcb_window_t> window_;
    Clock::duration mapTime_{};
};

// Time on a CPU of each thread, in seconds, from the scheduler's nanoseconds: the clock
// ticks of /proc/<pid>/stat count 10 ms each, too coarse for a program idling at 1 ms a second.
std::map<std::string, double> threadCpuSeconds(qint64 pid) {
    std::map<std::string, double> seconds;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream schedstat((tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat")).toStdString());
        double nanoseconds = 0;
        if (schedstat >> nanoseconds) seconds[task.toStdString()] = nanoseconds / 1e9;
    }
    return seconds;
}

// Voluntary context switches (the thread slept and was woken) and involuntary ones (it was
// preempted) of each thread, by thread id, with the thread's name.
struct Switches {
    std::string name;
    long voluntary = 0;
    long involuntary = 0;
};
std::map<std::string, Switches> threadSwitches(qint64 pid) {
    std::map<std::string, Switches> switches;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const std::string folder = (tasks + QLatin1Char('/') + task).toStdString();
        Switches& thread = switches[task.toStdString()];
        std::getline(std::ifstream(folder + "/comm"), thread.name);
        std::ifstream status(folder + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) thread.voluntary = std::stol(line.substr(24));
            if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) thread.involuntary = std::stol(line.substr(27));
        }
    }
    return switches;
}

// A click on the lock screen's Unlock button asks for the owner's password and then for the
// keyring notice (the first unlock of a run shows it, with or without accounts); where there are
// accounts, the copy shortcut then puts a code on the clipboard: from then on the codes tick.
void unlock(const BenchSession& session, MapWatcher& watcher, xcb_window_t panel, bool withAccounts = true) {
    // The panel lays itself out after it is mapped, later on a busy machine: a click that found
    // no button yet is made again.
    std::optional<xcb_window_t> prompt;
    for (int click = 0; click < 3 && !prompt; ++click) {
        std::this_thread::sleep_for(2s);
        session.run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(panel),
                     QStringLiteral("196"), QStringLiteral("351"), QStringLiteral("click"), QStringLiteral("1")});
        prompt = watcher.nextMapped(10s);
    }
    if (!prompt) fail("no password prompt");
    if (!session.hasWindowManager()) watcher.focus(*prompt);
    std::this_thread::sleep_for(200ms);
    session.run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("correct horse")});
    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    const auto notice = watcher.nextMapped(30s);
    if (!notice) fail("no keyring notice");
    if (!session.hasWindowManager()) watcher.focus(*notice);
    std::this_thread::sleep_for(200ms);
    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    if (!withAccounts) {
        std::this_thread::sleep_for(2s);
        return;
    }
    std::this_thread::sleep_for(500ms);
    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+c")});
    const QRegularExpression code(QStringLiteral("^[0-9]{6}$"));
    for (int tries = 0; tries < 300; ++tries) {
        QProcess clipboard;
        clipboard.setProcessEnvironment(session.environment());
        clipboard.start(QStringLiteral("xclip"),
                        {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        clipboard.waitForFinished();
        if (code.match(QString::fromUtf8(clipboard.readAllStandardOutput()).trimmed()).hasMatch()) return;
        std::this_thread::sleep_for(100ms);
    }
    fail("the vault did not unlock");
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Usage {
    Program::Memory memory;
    double cpuSeconds;
    double wakeups;
    Program::Memory settledMemory;
};

// Wakeups of each thread over the idle time, so that the one that wakes can be named.
double countWakeups(const char* programName, const std::map<std::string, Switches>& before,
                    const std::map<std::string, Switches>& after) {
    double wakeups = 0;
    for (const auto& [thread, switches] : after) {
        const auto earlier = before.find(thread);
        const Switches start = earlier == before.end() ? Switches{} : earlier->second;
        wakeups += static_cast<double>(switches.voluntary - start.voluntary);
        std::cout << "  " << programName << " thread " << thread << " (" << switches.name << "): woken "
                  << switches.voluntary - start.voluntary << ", preempted " << switches.involuntary - start.involuntary
                  << '\n';
    }
    return wakeups;
}

// A thread that ended meanwhile takes its share of the time along; one that started counts whole.
double cpuSince(qint64 pid, const std::map<std::string, double>& before) {
    double cpu = 0;
    for (const auto& [thread, seconds] : threadCpuSeconds(pid)) {
        const auto earlier = before.find(thread);
        cpu += seconds - (earlier == before.end() ? 0 : earlier->second);
    }
    return cpu;
}

// Memory 10 s after the start, as the program stands then; `thenDo` runs after that (ours unlocks)
// and the idle time is measured once it has settled.
template <typename ThenDo>
Usage steadyUsage(Program& program, const char* programName, ThenDo thenDo) {
    std::this_thread::sleep_until(program.started() + 10s);
    const Program::Memory memory = program.memory();
    thenDo();
    std::this_thread::sleep_for(2s);
    const std::map<std::string, double> before = threadCpuSeconds(program.pid());
    const auto switchesBefore = threadSwitches(program.pid());
    std::this_thread::sleep_for(30s);
    const auto switchesAfter = threadSwitches(program.pid());
    const double cpu = cpuSince(program.pid(), before);
    return {memory, cpu, countWakeups(programName, switchesBefore, switchesAfter), program.memory()};
}

struct IdleCost {
    double cpuSeconds = 0;
    long voluntary = 0;
    long involuntary = 0;
    // A wakeup is a thread woken from sleep; a preemption says how busy the machine is, not the program.
    double wakeups() const { return static_cast<double>(voluntary); }
};

// 30 s with nothing done to the program; each thread's share is printed, so that the one that
// wakes can be named.
IdleCost idleCost(qint64 pid, const std::string& name) {
    std::this_thread::sleep_for(2s);  // what the last step started settles
    const std::map<std::string, double> cpuBefore = threadCpuSeconds(pid);
    const auto before = threadSwitches(pid);
    std::this_thread::sleep_for(30s);
    const auto after = threadSwitches(pid);
    IdleCost cost{cpuSince(pid, cpuBefore)};
    for (const auto& [thread, switches] : after) {
        const auto earlier = before.find(thread);
        const Switches start = earlier == before.end() ? Switches{} : earlier->second;
        cost.voluntary += switches.voluntary - start.voluntary;
        cost.involuntary += switches.involuntary - start.involuntary;
    }
    std::cout << "  " << name << ": woken " << cost.voluntary << ", preempted " << cost.involuntary << ", CPU "
              << cost.cpuSeconds * 1000 << " ms\n";
    return cost;
}

struct PanelIdle {
    IdleCost open;
    IdleCost closed;
};

// Ours on the desktop, unlocked, first with the panel open, then after Escape closed it.
PanelIdle quorbitIdle(const BenchSession& desktop, MapWatcher& watcher, int accounts) {
    if (desktop.run(QStringLiteral(QUORBIT_STORED_VAULT), {QString::number(accounts)}) != 0)
        fail("cannot store the accounts");
    Program program(QStringLiteral(QUORBIT_PROGRAM), desktop.unlockableEnvironment(), watcher);
    unlock(desktop, watcher, program.window(), accounts > 0);
    const std::string name = "quorbit, " + std::to_string(accounts) + " accounts, panel ";
    PanelIdle idle;
    idle.open = idleCost(program.pid(), name + "open");
    // A click on the header makes the panel the active window for the key, also where no dialog did.
    desktop.run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(program.window()),
                 QStringLiteral("300"), QStringLiteral("20"), QStringLiteral("click"), QStringLiteral("1")});
    std::this_thread::sleep_for(500ms);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    if (watcher.isViewable(program.window())) fail("Escape did not close the panel");
    idle.closed = idleCost(program.pid(), name + "closed");
    return idle;
}

// KeePassXC with a new database open in its window on the same desktop; it does not serve the
// keyring there.
IdleCost keePassXCIdle(const BenchSession& desktop) {
    const QString database = desktop.path("home") + QStringLiteral("/reference.kdbx");
    if (desktop.run(QStringLiteral("keepassxc-cli"), {QStringLiteral("db-create"), QStringLiteral("-p"), database},
                    "reference\nreference\n") != 0)
        fail("keepassxc-cli made no database");
    const QString settings = desktop.path("config") + QStringLiteral("/keepassxc");
    QDir().mkpath(settings);
    std::ofstream(settings.toStdString() + "/keepassxc.ini")
        << "[General]\nConfigVersion=2\nSingleInstance=false\n[GUI]\nCheckForUpdates=false\n";
    QProcess keepassxc;
    keepassxc.setProcessEnvironment(desktop.environment());
    keepassxc.setProcessChannelMode(QProcess::ForwardedChannels);
    keepassxc.start(QStringLiteral("keepassxc"), {QStringLiteral("--pw-stdin"), database});
    if (!keepassxc.waitForStarted()) fail("cannot start keepassxc");
    keepassxc.write("reference\n");
    keepassxc.closeWriteChannel();
    // The window shows the open database.
    if (keepassxc.waitForFinished(10000)) fail("keepassxc ended at start");
    const IdleCost idle = idleCost(keepassxc.processId(), "keepassxc, database open");
    keepassxc.terminate();
    if (!keepassxc.waitForFinished(10000)) keepassxc.kill();
    keepassxc.waitForFinished();
    return idle;
}

void printIdle(const std::string& name, const IdleCost& ours) {
    std::cout << name << ": Quorbit " << ours.wakeups() << " wakeups (" << ours.involuntary << " preempted), "
              << ours.cpuSeconds * 1000 << " ms CPU\n";
}

void printRatio(const char* name, double ours, double reference, const char* unit, double target,
                const char* referenceName = "bare Qt") {
    std::cout << name << ": Quorbit " << ours << ' ' << unit << ", " << referenceName << ' ' << reference << ' ' << unit
              << '\n';
    std::cout << "ratio " << name << ": " << ours / reference << " (target <= " << target << ")\n";
}

std::string describeMemory(const Program::Memory& memory) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "PSS " << memory.pssKiB / 1024 << " MiB, USS " << memory.ussKiB / 1024
         << " MiB, resident " << memory.rssKiB / 1024 << " MiB, anonymous " << memory.anonymousKiB / 1024 << " MiB";
    return text.str();
}

void printMemory(const char* name, const Program::Memory& ours, const Program::Memory& reference) {
    std::cout << name << ": Quorbit " << describeMemory(ours) << "; bare Qt " << describeMemory(reference) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchSession session;
    if (session.run(QStringLiteral(QUORBIT_STORED_VAULT), {QStringLiteral("1000")}) != 0)
        fail("cannot store the accounts");
    MapWatcher watcher(session.display());
    const QString quorbit = QStringLiteral(QUORBIT_PROGRAM);
    const QString bare = QStringLiteral(QUORBIT_BARE_WINDOW);
    const QProcessEnvironment environment = session.unlockableEnvironment();

    std::vector<double> quorbitMaps, bareMaps;
    for (int round = 0; round < 5; ++round) {
        bareMaps.push_back(Program(bare, environment, watcher).mapSeconds());
        quorbitMaps.push_back(Program(quorbit, environment, watcher).mapSeconds());
    }

    Usage bareUsage{};
    {
        Program program(bare, environment, watcher);
        bareUsage = steadyUsage(program, "bare", [] {});
    }
    Usage quorbitUsage{};
    {
        Program program(quorbit, environment, watcher);
        quorbitUsage = steadyUsage(program, "quorbit", [&] { unlock(session, watcher, program.window()); });
    }

    printRatio("startup-map-time", median(quorbitMaps) * 1000, median(bareMaps) * 1000, "ms", 1.5);
    printRatio("startup-pss-10s", quorbitUsage.memory.pssKiB / 1024, bareUsage.memory.pssKiB / 1024, "MiB", 1.5);
    printMemory("startup-memory-10s", quorbitUsage.memory, bareUsage.memory);
    printRatio("startup-cpu-30s", quorbitUsage.cpuSeconds, bareUsage.cpuSeconds, "s", 3);
    printRatio("startup-wakeups-30s", quorbitUsage.wakeups, bareUsage.wakeups, "wakeups", 3);
    printRatio("unlocked-1000-pss", quorbitUsage.settledMemory.pssKiB / 1024, bareUsage.settledMemory.pssKiB / 1024,
               "MiB", 2.6);
    printMemory("unlocked-1000-memory", quorbitUsage.settledMemory, bareUsage.settledMemory);

    std::cout << "idle on a desktop with a tray, 30 s each:\n";
    BenchSession desktop(BenchSession::Kind::desktop);
    MapWatcher desktopWatcher(desktop.display());
    const IdleCost reference = keePassXCIdle(desktop);
    const PanelIdle thousand = quorbitIdle(desktop, desktopWatcher, 1000);
    const PanelIdle none = quorbitIdle(desktop, desktopWatcher, 0);
    std::cout << "idle-keepassxc: " << reference.wakeups() << " wakeups (" << reference.involuntary << " preempted), "
              << reference.cpuSeconds * 1000 << " ms CPU\n";
    printIdle("idle-1000-panel-closed", thousand.closed);
    printIdle("idle-0-panel-open", none.open);
    printIdle("idle-0-panel-closed", none.closed);
    // Once a second for the countdown, and no more: about 100 wakeups in 30 s where KeePassXC has 180.
    printRatio("idle-1000-panel-open-wakeups", thousand.open.wakeups(), reference.wakeups(), "wakeups", 0.6,
               "KeePassXC");
    printRatio("idle-1000-panel-open-cpu", thousand.open.cpuSeconds * 1000, reference.cpuSeconds * 1000, "ms", 1,
               "KeePassXC");
    return 0;
}

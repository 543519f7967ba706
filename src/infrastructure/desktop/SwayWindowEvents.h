#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace quorbit {

// Sway's word that it has shown a window, from a subscription to its window events over its IPC
// socket ($SWAYSOCK). Sway centres a floating window as it shows it, which may be well after
// the window was mapped: a window meant to be elsewhere is moved once this word comes. Without
// the socket nothing is reported.
class SwayWindowEvents final : public QObject {
    Q_OBJECT

public:
    explicit SwayWindowEvents(const QString& socketPath = qEnvironmentVariable("SWAYSOCK"), QObject* parent = nullptr);
    ~SwayWindowEvents() override;
    SwayWindowEvents(const SwayWindowEvents&) = delete;
    SwayWindowEvents& operator=(const SwayWindowEvents&) = delete;

    bool listening() const { return fd_ >= 0; }

    // The X11 windows that the whole messages at the start of `unread` say were shown; those
    // messages are taken from it, a message still arriving stays. Bytes that are no message of
    // sway's are all dropped.
    static std::vector<std::uint32_t> shownWindows(QByteArray& unread);

signals:
    void windowShown(std::uint32_t x11Window);

private:
    bool subscribe(const QString& socketPath);
    void readAvailable();
    void stopListening();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray unread_;
};

}  // namespace quorbit

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

namespace quorbit {

// Places an X11 window of ours on sway, which centres every floating Xwayland window again
// whenever the window asks to move: the same move asked of sway over its IPC socket
// ($SWAYSOCK) holds. Sway tells Xwayland nothing of the room its bars take either: the areas
// of its visible workspaces are that room's complement. Elsewhere there is no socket and
// nothing is done.
class SwayWindowPlacement {
public:
    explicit SwayWindowPlacement(QString socketPath = qEnvironmentVariable("SWAYSOCK"));

    bool available() const { return !socketPath_.isEmpty(); }
    // Moves the window's top-left corner to `point` (layout coordinates). False when sway
    // could not be asked or refused.
    bool move(std::uint32_t x11Window, const QPoint& point) const;
    // The usable areas (layout coordinates) of the workspaces shown on the outputs; none
    // when sway could not be asked.
    std::optional<std::vector<QRect>> visibleWorkspaceAreas() const;

    // The command, and the IPC message that runs it.
    static QByteArray moveCommand(std::uint32_t x11Window, const QPoint& point);
    static QByteArray runCommandMessage(const QByteArray& command);
    static QByteArray message(std::uint32_t type, const QByteArray& payload);
    static std::vector<QRect> visibleAreas(const QByteArray& workspacesJson);

private:
    // Sends one message and returns sway's answer.
    std::optional<QByteArray> ask(std::uint32_t type, const QByteArray& payload) const;

    QString socketPath_;
};

}  // namespace quorbit

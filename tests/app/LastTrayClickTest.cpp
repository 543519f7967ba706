#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/LastTrayClick.h"

namespace quorbit {
namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// The last click says where the user's tray is: it is theirs alone, like every other file, also
// where an earlier version left it readable by everybody.
TEST(LastTrayClick, IsKeptOwnerOnlyInAnOwnerOnlyFolder) {
    QTemporaryDir state;
    const QString folder = state.filePath(QStringLiteral("Quorbit"));
    const QString file = folder + QStringLiteral("/tray.ini");

    LastTrayClick(file).save({10, 20});
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(LastTrayClick(file).load(), QPoint(10, 20));

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    LastTrayClick(file).save({30, 40});
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(LastTrayClick(file).load(), QPoint(30, 40));
}

}  // namespace
}  // namespace quorbit

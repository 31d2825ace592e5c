#pragma once

#include <QDir>
#include <QProcess>
#include <QString>

namespace fondara {

/// Unpacks a zip package, such as a letter, into a folder made anew, by CMake's own unpacker
/// (`cmake`, the program given), so that the test does not read it with the code under test.
inline bool unpackArchive(const QString& cmake, const QString& package, const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess unzip;
    unzip.setWorkingDirectory(folder);
    unzip.start(cmake, {"-E", "tar", "xf", package});
    return unzip.waitForFinished() && unzip.exitCode() == 0;
}

} // namespace fondara

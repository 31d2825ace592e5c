#pragma once

#include <QFile>

#include <optional>

namespace fondara::desktop {

/// Whether a link at the file's own name is followed. Where the program itself never makes one,
/// a link is somebody else's doing and is refused.
enum class Link { Refused, Followed };

/// A file in a folder that every clerk of the group may write, so that whatever lies at its name
/// may have been placed there by somebody else. It is opened first, without waiting for a writer
/// of a named pipe, and then judged by what was opened: only a regular file within the size that
/// its job allows is read. A look at the path before the opening could be answered by one file
/// and the opening by another.
class PlacedFile
{
public:
    enum class Problem {
        None,
        Missing,   ///< nothing has that name
        NotAFile,  ///< a named pipe, a device, a folder, or a link where none is followed
        TooLarge,  ///< more bytes than `largest`
        Unreadable ///< the system refused to open or read it
    };

    PlacedFile(const QString& file, qint64 largest, Link link = Link::Refused);

    Problem problem() const { return m_problem; }
    bool isOpen() const { return m_problem == Problem::None; }
    /// The notice for the clerk, naming the file; empty when it is open.
    QString notice() const;

    /// The opened file, for a reader that reads it in pieces, such as a picture's decoder.
    QIODevice& device() { return m_file; }
    /// All of it; empty, with problem() set, when it turns out to be larger than `largest` after
    /// all because it grew after it was opened.
    QByteArray readAll();

private:
    void open(Link link);

    QString m_path;
    qint64 m_largest;
    QFile m_file;
    Problem m_problem = Problem::None;
    QString m_reason;
};

/// The notice of a file that is there but no regular file, the same for every reader.
QString notAFileNotice(const QString& file);

} // namespace fondara::desktop

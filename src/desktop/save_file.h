#pragma once

#include <QTemporaryFile>

#include <optional>

namespace fondara::desktop {

/// Writes a file through a temporary name beside it that is made new and exclusively, so that
/// nothing that somebody placed at a name known in advance, a link or a named pipe, is written
/// through or into. commit() then puts it in the place of the file: a link at that name is
/// replaced as a link, never followed. Until then, and when that fails, the file is as it was,
/// and the temporary file goes when this ends.
class SaveFile
{
public:
    enum class Over { Existing, Nothing };

    explicit SaveFile(QString target);

    const QString& fileName() const { return m_target; }
    bool open();
    QIODevice& device() { return m_part; }
    QString errorString() const { return m_part.errorString(); }

    /// Nothing when the file is in place; else why not. With Over::Nothing an existing file
    /// keeps its place, and the commit fails. The file gets the mode of the regular file that it
    /// replaces, or that of a new file.
    std::optional<QString> commit(Over over = Over::Existing);

private:
    QString m_target;
    QTemporaryFile m_part;
};

} // namespace fondara::desktop

#pragma once

#include "framework/controls/control.h"

namespace fondara {

/// Points the file paths in a column to the chosen drive, wherever the file is found there.
class ContFileSeek : public ControlOf<ContFileSeek, QWidget>
{
public:
    /// `drives` are mount points; by default those of this computer.
    ContFileSeek(const QString& name, Cursor& rows, const Column<QString>& cFileField,
                 QStringList drives = {});

private:
    void attached() override;
    QString driveOf(const QString& path) const;
    void seek();

    Cursor& m_rows;
    const Column<QString>& m_field;
    QStringList m_drives;
    QString m_drive;
};

} // namespace fondara

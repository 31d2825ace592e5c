#pragma once

#include <QString>

#include <array>

namespace fondara {

/// The ten folders of a workstation, with their numbers in the paths table.
enum class Folder {
    Data = 1,
    Client,
    Local,
    Reports,
    Archive,
    Import,
    Export,
    Transfer,
    Reserve1,
    Reserve2,
};

inline constexpr std::array allFolders{
    Folder::Data,   Folder::Client, Folder::Local,    Folder::Reports,  Folder::Archive,
    Folder::Import, Folder::Export, Folder::Transfer, Folder::Reserve1, Folder::Reserve2,
};

/// Where `folder` is unless the paths table says otherwise; ends with a separator. Only the local
/// folder depends on the workstation's number.
QString defaultFolder(Folder folder, const QString& programFolder, int workstation = 1);

} // namespace fondara

#pragma once

#include <QString>

#include <stdexcept>

namespace fondara {

/// A store could not do what it was asked. Nothing of the failed transaction was written.
class StoreError : public std::runtime_error
{
public:
    enum class Kind {
        Missing,
        Foreign,
        TooNew,
        TooOld,
        NetworkFolder,
        Unreachable,
        ConnectionLost,
        CommitUnknown, ///< the one exception: the connection broke while committing
        LocksLost,
        Busy,
        DiskFull,
        ReadOnly,
        Damaged,
        Duplicate,
        Other,
        CannotOpen, ///< for another reason than the rights; last, as the error log numbers them
    };

    StoreError(Kind kind, const QString& detail, const QString& where = {});

    Kind kind() const { return m_kind; }

    /// A sentence for the clerk. what() adds the detail.
    QString summary() const;
    /// The place, or the engine's own words.
    const QString& detail() const { return m_detail; }
    /// The store whose engine failed, to be named in a message; empty when it is not known.
    const QString& where() const { return m_where; }

private:
    Kind m_kind;
    QString m_detail;
    QString m_where;
};

} // namespace fondara

#pragma once

#include <QString>

namespace fondara {

/// The key of a tree node has ten characters: level and record id, as "4_00000123", and from
/// level 10 on as "1000000123".
inline QString treeKey(int level, int id)
{
    return QString::number(level).leftJustified(2, u'_')
           + QString::number(id).rightJustified(8, u'0');
}

inline int levelOfKey(const QString& key)
{
    return key.left(2).remove(u'_').toInt();
}

inline int idOfKey(const QString& key)
{
    return key.mid(2, 8).toInt();
}

/// One node of a tree, as its tree table holds it.
struct TreeNode
{
    QString parent; ///< "0" at the top
    QString key;
    QString text;
    QString icon = {};

    bool operator==(const TreeNode&) const = default;
};

} // namespace fondara

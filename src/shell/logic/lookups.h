#pragma once

// From an id to the text that stands for it. Each is one query: for many rows, join in SQL or
// take titlesOf().

#include "store/store.h"

#include <QHash>

namespace fondara {

enum class Strukturebene;

/// `titel` of a row of any table or view that has one; "" when there is none.
QString getLibTitel(Store& data, const Relation& library, int id);
/// Likewise, but "???" when there is none.
QString getTitel(Store& data, int id, const Relation& view);
/// `column` of every row of its table, trimmed, by key.
QHash<int, QString> titlesOf(Store& data, const Column<QString>& column);

enum class LevelCaption { Long = 1, Short = 2 };
/// "???: " for a level without a row.
QString getEbeneName(Store& data, Strukturebene level, LevelCaption which = LevelCaption::Short);

/// The clerk's name, or "??".
QString getSBName(Store& data, int clerkId);
/// First name and surname, or "???".
QString getUserName(Store& data, int userId);
/// The same for all users, by key.
QHash<int, QString> userNames(Store& data);
/// The surname, or "".
QString getAngmUser(Store& data, int userId);
/// The title of the user's access level, or "???".
QString getULevelText(Store& data, int userId);

/// The letter address `addressId`, or else the first one linked to the record; "" for none.
QString getAnschrift(Store& data, Strukturebene level, int recordId, int addressId = 0);
/// An address in one line; "" for none.
QString getTreeAdresse(Store& data, int addressId);
QString getTreeAdresse(const Row& address);

/// The text of a node of a tree table, or "???".
QString getTreeText(Store& store, const QString& key, const Table& tree);

/// The condition of a saved filter set on the rows of `view`. Without such a set it holds for
/// every row; one that is damaged is refused.
Result<Predicate> getTabFilter(Store& data, const Relation& view, int filterId);

/// Both texts with " - " between them, or only one where it contains the other; "????" for none.
QString getKomplString(const QString& first, const QString& second);

/// "A" to "E" for the building categories 1 to 5, else a blank.
QString getGebKat(int category);

} // namespace fondara

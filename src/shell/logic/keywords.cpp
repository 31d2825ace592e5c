#include "shell/logic/keywords.h"

#include "archive/tables/archive.h"
#include "archive/tables/keywords.h"
#include "projects/tables/filter_sets.h"

namespace fondara {

using db::images;
using db::imgsw;
using db::sysfilter;

namespace {

/// A table whose rows hold keywords.
struct Holder
{
    const Table& table;
    const Column<QString>& keys;
    const Column<QString>& texts;
};

Holder imageRows()
{
    return {images, images.sw, images.swliste};
}

Holder filterRows()
{
    return {sysfilter, sysfilter.sw1, sysfilter.swliste1};
}

Predicate holding(const Column<QString>& column, const QString& part)
{
    return matches(column, part, TextMatch::Anywhere);
}

/// Puts `now` in the place of `before` in the rows that match; an empty `now` removes it.
void replaceIn(Store& data, const Holder& holder, const Predicate& rows, const TreeNode& before,
               const TreeNode& now)
{
    const QString text = now.key.isEmpty() ? QString() : bracketed(now.text);
    for (auto [id, keys, texts] : data.list(from(holder.table).where(rows),
                                            holder.table.keyColumn(), holder.keys, holder.texts)) {
        data.update(holder.table, id,
                    {{holder.keys, keys.replace(before.key, now.key).trimmed()},
                     {holder.texts, texts.replace(bracketed(before.text), text)}});
    }
}

TreeNode insertNode(Store& data, const QString& parent, int level, const QString& text)
{
    return data.transaction([&] {
        const int id = data.insert(imgsw, {{imgsw.parent, parent}, {imgsw.text, text}});
        data.update(imgsw, id, {{imgsw.key, treeKey(level, id)}});
        return TreeNode{parent, treeKey(level, id), text};
    });
}

} // namespace

QString bracketed(const QString& text)
{
    return '<' + text.trimmed() + '>';
}

std::vector<TreeNode> readKeywords(Store& data)
{
    if (!data.any(imgsw)) {
        data.transaction([&] {
            if (!data.any(imgsw))
                insertNode(data, "0", 0, "Stichwörter");
        });
    }
    std::vector<Row> rows = data.rows(imgsw);
    sortRows(rows, {bytewise(imgsw.parent), imgsw.text});
    std::vector<TreeNode> nodes;
    for (const Row& row : rows)
        nodes.push_back({row[imgsw.parent], row[imgsw.key], row[imgsw.text]});
    return nodes;
}

std::vector<int> imagesWithKeyword(Store& data, const QString& key)
{
    return data.values(from(images).where(holding(images.sw, key)), images.lfdnr);
}

void setKeyword(Store& data, const std::vector<int>& ids, const TreeNode& keyword, bool isSet)
{
    const Predicate has = holding(images.sw, keyword.key);
    const QString text = keyword.text.isEmpty() ? QString() : bracketed(keyword.text);
    data.transaction([&] {
        if (!isSet)
            return replaceIn(data, imageRows(), in(images.lfdnr, ids) && has, keyword, {});
        data.update(images, in(images.lfdnr, ids) && !has,
                    {{images.sw, concat({images.sw, keyword.key})},
                     {images.swliste, concat({images.swliste, text})}});
    });
}

TreeNode addKeyword(Store& data, const QString& parent, const QString& text)
{
    return insertNode(data, parent, levelOfKey(parent) + 1, text);
}

void retitleKeyword(Store& data, const TreeNode& keyword, const QString& text)
{
    data.transaction([&] {
        data.update(imgsw, imgsw.key == keyword.key, {{imgsw.text, text}});
        if (levelOfKey(keyword.key) < keywordLevel)
            return;
        const TreeNode now{keyword.parent, keyword.key, text};
        replaceIn(data, imageRows(), holding(images.sw, keyword.key), keyword, now);
        replaceIn(data, filterRows(), holding(sysfilter.swliste1, bracketed(keyword.text)), keyword,
                  now);
    });
}

Outcome mayDeleteKeyword(Store& data, const QString& key)
{
    if (levelOfKey(key) == 0)
        return refuse("Dieser Eintrag darf nicht gelöscht werden!");
    if (data.any(imgsw, imgsw.parent == key))
        return refuse(
            "Löschen ist nicht möglich, da Untegruppen zu diesem Eintrag vorhanden sind!");
    return {};
}

Outcome deleteKeyword(Store& data, const TreeNode& keyword)
{
    return data.transaction([&]() -> Outcome {
        if (Outcome free = mayDeleteKeyword(data, keyword.key); !free)
            return free;
        data.remove(imgsw, imgsw.key == keyword.key);
        for (const Holder& holder : {imageRows(), filterRows()})
            replaceIn(data, holder, holding(holder.keys, keyword.key), keyword, {});
        return {};
    });
}

} // namespace fondara

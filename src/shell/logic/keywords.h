#pragma once

// The keywords of images. An image holds their keys one after another in `sw`, and their texts,
// each in angle brackets, in `swliste`; a filter set likewise in `sw1` and `swliste1`.

#include "base/tree_key.h"
#include "store/store.h"

namespace fondara {

inline constexpr int keywordLevel = 2; ///< below the top entry and the groups

QString bracketed(const QString& text);

/// By parent and text. A directory without rows gets its top entry.
std::vector<TreeNode> readKeywords(Store& data);
std::vector<int> imagesWithKeyword(Store& data, const QString& key);

/// Gives the keyword to these images, or takes it from them. Without a text only `sw` changes.
void setKeyword(Store& data, const std::vector<int>& images, const TreeNode& keyword, bool isSet);

/// One level below `parent`.
TreeNode addKeyword(Store& data, const QString& parent, const QString& text);
/// A keyword's new text also goes into every image and filter set; a group's does not.
void retitleKeyword(Store& data, const TreeNode& keyword, const QString& text);

Outcome mayDeleteKeyword(Store& data, const QString& key);
/// Also takes it from every image and filter set.
Outcome deleteKeyword(Store& data, const TreeNode& keyword);

} // namespace fondara

#pragma once

#include "shell/ui/menu_builder.h"

namespace fondara {

/// The entry that opens a registered window, and is named after it. It is offered to those who hold
/// `right` while that window is not open.
Action opening(Desk& desk, const QString& window, const QString& text, Right right,
               const Arguments& arguments = {}, const QString& statusTip = {});

void addExtras(Desk& desk, MenuBuilder menu);

} // namespace fondara

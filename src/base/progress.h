#pragma once

#include <QString>

#include <functional>

namespace fondara {

/// Told which step a long piece of work begins. The text is not yet translated.
using Progress = std::function<void(const QString& step)>;

} // namespace fondara

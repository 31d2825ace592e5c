#pragma once

#include <QTimer>

#include <functional>

namespace fondara {

class BaseForm;

/// Ticks once a second from start() on, as long as its form is open. A tick runs as a command and
/// never inside another one. After a fault the timer stops, or the box would come every second.
class FormTimer : public QTimer
{
public:
    FormTimer(BaseForm& form, std::function<void()> tick);
};

} // namespace fondara

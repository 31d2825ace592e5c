/*
 * Hands the tick to the desk as a command and decides after each timeout whether to go on.
 */
#include "framework/form_timer.h"

#include "framework/base_form.h"

namespace fondara {

FormTimer::FormTimer(BaseForm& form, std::function<void()> tick) : QTimer(&form)
{
    setInterval(1000);
    connect(this, &QTimer::timeout, this, [this, &form, tick = std::move(tick)] {
        // While the desk is busy this tick is dropped, not made up for, and the timer keeps
        // running.
        if (form.isClosed() || (!form.desk().isBusy() && !form.desk().run(tick)))
            stop();
    });
}

} // namespace fondara

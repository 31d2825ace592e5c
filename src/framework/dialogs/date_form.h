#pragma once

#include "framework/base_form.h"

class QCalendarWidget;

namespace fondara {

/// The calendar. It is opened with a date and with whether one is to be chosen, and hands back
/// the chosen date, or null.
class DateForm : public BaseForm
{
public:
    static constexpr bool isAside = true;

    DateForm(Desk& desk, const Arguments& arguments);

private:
    void showToday();
    void accept();

    QCalendarWidget* m_calendar;
};

} // namespace fondara

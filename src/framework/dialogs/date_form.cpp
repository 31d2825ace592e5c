#include "framework/dialogs/date_form.h"

#include "base/clock.h"
#include "framework/controls/buttons.h"
#include "framework/layout.h"
#include "framework/style.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>

namespace fondara {

DateForm::DateForm(Desk& desk, const Arguments& arguments)
    : BaseForm(desk, "getdate", arguments.get(1, false) ? "Datum auswählen:" : "Kalender")
    , m_calendar(new QCalendarWidget)
{
    lModal = isCentred = true;
    hasCloseBox = keepsLayout = isLogged = false;
    uRetVal = {};
    setMinimumSize(361, 271);
    designedSize = {380, 290};

    m_calendar->setObjectName("calendar");
    m_calendar->setLocale(QLocale::German);
    // Its own entry box, which any typed letter brings up, is never freed if the form closes on it.
    m_calendar->setDateEditEnabled(false);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setSelectedDate(arguments.get(0, Clock::today()));
    // The arrows are dark, and would vanish on the bar's usual highlight colour.
    if (auto* bar = m_calendar->findChild<QWidget*>("qt_calendar_navigationbar")) {
        QPalette light = bar->palette();
        light.setColor(QPalette::Highlight, colours::line);
        light.setColor(QPalette::HighlightedText, colours::text);
        bar->setPalette(light);
    }
    QTextCharFormat today;
    today.setFontWeight(QFont::Bold);
    today.setBackground(colours::focus);
    m_calendar->setDateTextFormat(Clock::today(), today);
    connect(m_calendar, &QCalendarWidget::activated, this,
            [this] { command([this] { accept(); }); });

    VBox{
        weighted(1, *m_calendar),
        HBox{button("cmdHeute", "heute", [this] { showToday(); }), stretch,
             button("cmdCancel", "Abbrechen", [this] { finish({}); }),
             button("cmdOK", "OK", [this] { accept(); }).asDefault()},
    }
        .attachTo(this);
}

void DateForm::showToday()
{
    m_calendar->setSelectedDate(Clock::today());
    focus(*m_calendar); // so that Enter takes the date
}

void DateForm::accept()
{
    finish(m_calendar->selectedDate());
}

} // namespace fondara

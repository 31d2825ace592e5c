#pragma once

#include "financing/tables/financing_views.h"
#include "support/sample_project.h"
#include "support/window_test.h"

namespace fondara {

/// A test of the forms that work on the sample project, opened as the main project window does.
class ProjectWindowTest : public WindowTest
{
protected:
    void startOnSample(const QString& user = {})
    {
        start(user);
        sample.select(ui.app());
    }
    /// Reads the view anew and stands on that row.
    void standOn(const View& view, int key)
    {
        ui.run([&] { ASSERT_TRUE(ui.app().reopenView(view).locateKey(key)); });
    }
    template<class T>
    T stored(const Column<T>& column, int key)
    {
        return store->find(static_cast<const Table&>(column.relation()), key).value()[column];
    }
    void save() { ui.toolbar("cmd_save"); }
    void close() { ui.toolbar("cmd_cancel"); }

    static inline const QString incomplete = "Ihre Angaben sind nicht vollständig!";
    SampleProject sample{*store};
};

} // namespace fondara
